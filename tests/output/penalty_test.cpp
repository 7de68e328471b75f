/*
 * Checks the penalty strategies, first alone on a negative balance, then straight after a
 * withdrawal. Each case sets the store's numbers, arranges the account, runs the strategies and
 * compares console text and state.
 */
#include <gtest/gtest.h>

#include "output/make_withdraw_1.h"
#include "output/make_withdraw_2.h"
#include "output/penalty_1.h"
#include "output/penalty_2.h"
#include "tests/output/OutputTest.h"

class PenaltyTest : public OutputTest {};

// The penalty marks the account as well: it changes the account even where no withdrawal came before it.
TEST_F(PenaltyTest, ChargesThePenaltyAndSetsTheOverdraft) {
  penalty_1 one;
  penalty_2 two;
  const struct {
    const char* what;
    penalty_a* strategy;
    int penalty;
    // Both starting values must end as true, so a strategy that relies on an earlier step to set
    // the flag fails.
    bool wasOverdrawn;
    const char* output;
  } cases[] = {
      {"#1", &one, 25, true, ""},
      {"#1 flag not yet set", &one, 25, false, ""},
      {"#2", &two, 5, true, "overdraw penalty charged: 5\n"},
      {"#2 flag not yet set", &two, 5, false, "overdraw penalty charged: 5\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    settle(0, c.penalty, 3);
    arrange({-20, true, c.wasOverdrawn, false, -1, 5});
    EXPECT_TRUE(c.strategy->penalty(&_data));
    EXPECT_EQ(c.output, _console.output());
    // With a penalty of 25, -20 becomes -45; with 5 it becomes -25.
    EXPECT_EQ((Snapshot{-20 - c.penalty, true, true, true, -1, 5}), snapshot());
  }
}

// What a withdrawal below the minimum does: the withdrawal, then the penalty.
TEST_F(PenaltyTest, FollowsAWithdrawalBelowTheMinimum) {
  make_withdraw_1 withdraw1;
  penalty_1 penalty1;
  make_withdraw_2 withdraw2;
  penalty_2 penalty2;
  const struct {
    const char* what;
    make_withdraw_a* withdraw;
    penalty_a* penalty;
    // In #1, 10 - 30 = -20 is below 0, and the penalty of 25 gives -45. In #2, 120 - 30 = 90 is
    // below 100, and 5 more gives 85, overdrawn though positive.
    int minBalance, overdrawPenalty, balance, newBalance;
    const char* output;
  } cases[] = {
      {"#1", &withdraw1, &penalty1, 0, 25, 10, -45, ""},
      {"#2", &withdraw2, &penalty2, 100, 5, 120, 85,
       "This \"withdraw\" transaction makes the account overdrawn.\n"
       "overdraw penalty charged: 5\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    settle(c.minBalance, c.overdrawPenalty, 3);
    _data.setW(30);
    arrange({c.balance, true, false, false, -1, 5});
    EXPECT_TRUE(c.withdraw->make_withdraw(&_data));
    EXPECT_TRUE(c.penalty->penalty(&_data));
    // Compared once after both calls, so the withdrawal's line must come before the penalty's.
    EXPECT_EQ(c.output, _console.output());
    EXPECT_EQ((Snapshot{c.newBalance, true, true, true, -1, 5}), snapshot());
  }
}
