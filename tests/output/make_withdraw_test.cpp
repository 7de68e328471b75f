/*
 * Runs both withdrawal strategies over a table of balances, then checks the console text and the
 * account. In a case, settle fixes the minimum, setW the amount and arrange the starting account;
 * the strategy changes the shared _data, which snapshot reads back.
 */
#include <gtest/gtest.h>

#include "output/make_withdraw_1.h"
#include "output/make_withdraw_2.h"
#include "tests/output/OutputTest.h"

class MakeWithdrawTest : public OutputTest {};

TEST_F(MakeWithdrawTest, TakesTheAmountAndStartsAnOverdraftOnlyBelowTheMinimum) {
  make_withdraw_1 one;
  make_withdraw_2 two;
  const char* const overdrawn = "This \"withdraw\" transaction makes the account overdrawn.\n";
  const struct {
    const char* what;
    make_withdraw_a* strategy;
    int minBalance;
    int balance;
    bool wasOverdrawn;
    int w;
    int newBalance;
    bool isOverdrawn;
    const char* output;
  } cases[] = {
      {"#1 above the minimum", &one, 0, 100, false, 30, 70, false, ""},
      {"#1 below the minimum, silently", &one, 0, 10, false, 30, -20, true, ""},
      {"#2 above the minimum", &two, 100, 200, false, 30, 170, false, ""},
      {"#2 exactly the minimum", &two, 100, 130, false, 30, 100, false, ""},
      {"#2 below the minimum", &two, 100, 120, false, 30, 90, true, overdrawn},
      {"#2 a set flag stays set", &two, 0, 500, true, 30, 470, true, overdrawn},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    settle(c.minBalance, 25, 3);
    _data.setW(c.w);
    arrange({c.balance, true, c.wasOverdrawn, false, -1, 5});
    EXPECT_TRUE(c.strategy->make_withdraw(&_data));
    EXPECT_EQ(c.output, _console.output());
    // The minimum itself is no overdraft: 130 - 30 = 100 leaves the flag clear, 120 - 30 = 90 sets
    // it. The penalty of 25 stays untaken, so 10 - 30 ends at -20.
    EXPECT_EQ((Snapshot{c.newBalance, true, c.isOverdrawn, true, -1, 5}), snapshot());
  }
}
