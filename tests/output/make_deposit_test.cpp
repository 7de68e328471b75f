/*
 * Runs both deposit strategies around the minimum balance and compares the new balance, the
 * overdrawn flag and the text; only #2 reports that an account is still overdrawn.
 */
#include <gtest/gtest.h>

#include "output/make_deposit_1.h"
#include "output/make_deposit_2.h"
#include "tests/output/OutputTest.h"

class MakeDepositTest : public OutputTest {};

TEST_F(MakeDepositTest, AddsTheAmountAndEndsAnOverdraftAtTheMinimum) {
  make_deposit_1 one;
  make_deposit_2 two;
  const char* const stillOverdrawn = "This \"deposit\" transaction leaves the account overdrawn.\n\n";
  const struct {
    const char* what;
    make_deposit_a* strategy;
    int minBalance;
    int balance;
    bool wasOverdrawn;
    int d;
    int newBalance;
    // The flag ends once the minimum is reached: 85 + 15 = 100 clears it, 85 + 10 = 95 does not. A
    // deposit does not set it either, so 50 + 10 = 60 stays false and silent.
    bool isOverdrawn;
    const char* output;
  } cases[] = {
      {"#1 back to the minimum", &one, 0, -45, true, 45, 0, false, ""},
      {"#1 still below, silently", &one, 0, -45, true, 20, -25, true, ""},
      {"#2 exactly the minimum", &two, 100, 85, true, 15, 100, false, ""},
      {"#2 still below", &two, 100, 85, true, 10, 95, true, stillOverdrawn},
      {"#2 below but never overdrawn", &two, 100, 50, false, 10, 60, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Replaces the minimum from the fixture's constructor, as the #2 cases need 100 instead of 0.
    settle(c.minBalance, 25, 3);
    _data.setD(c.d);
    arrange({c.balance, true, c.wasOverdrawn, false, -1, 5});
    EXPECT_TRUE(c.strategy->make_deposit(&_data));
    EXPECT_EQ(c.output, _console.output());
    EXPECT_EQ((Snapshot{c.newBalance, true, c.isOverdrawn, true, -1, 5}), snapshot());
  }
}
