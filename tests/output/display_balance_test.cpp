/*
 * Runs both balance displays with a positive and a negative balance, expecting true, the exact
 * line and an unchanged state.
 */
#include <gtest/gtest.h>

#include "output/display_balance_1.h"
#include "output/display_balance_2.h"
#include "tests/output/OutputTest.h"

class DisplayBalanceTest : public OutputTest {};

TEST_F(DisplayBalanceTest, ShowsTheBalanceAndChangesNothing) {
  display_balance_1 one;
  display_balance_2 two;
  const struct {
    const char* what;
    display_balance_a* strategy;
    int balance;
    const char* output;
  } cases[] = {
      {"#1", &one, 150, "Current account balance: 150\n"},
      {"#1 overdrawn", &one, -45, "Current account balance: -45\n"},
      {"#2", &two, 150, "Current account balance(id: 42): 150\n"},
      {"#2 overdrawn", &two, -45, "Current account balance(id: 42): -45\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The flag follows the fixture's minimum of 0: 150 gives false and -45 gives true. The pin
    // stays at 5 here, whereas showing the menu resets it.
    const Snapshot before{c.balance, true, c.balance < 0, false, -1, 5};
    arrange(before);
    EXPECT_TRUE(c.strategy->display_balance(&_data));
    EXPECT_EQ(c.output, _console.output());
    EXPECT_EQ(before, snapshot());
  }
}
