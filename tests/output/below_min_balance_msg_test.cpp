/*
 * Runs both refusals of a withdrawal on an overdrawn account, expecting false, the strategy's own
 * wording and an unchanged state.
 */
#include <gtest/gtest.h>

#include "output/below_min_balance_msg_1.h"
#include "output/below_min_balance_msg_2.h"
#include "tests/output/OutputTest.h"

class BelowMinBalanceMsgTest : public OutputTest {};

TEST_F(BelowMinBalanceMsgTest, RefusesTheWithdrawalAndChangesNothing) {
  below_min_balance_msg_1 one;
  below_min_balance_msg_2 two;
  const struct {
    const char* what;
    below_min_balance_msg_a* strategy;
    const char* output;
  } cases[] = {
      {"#1", &one,
       "The \"withdraw\" operation could not be performed.  The current user account balance is overdrawn.\n"},
      {"#2", &two, "The \"withdraw\" operation failed because the current user account balance is overdrawn.\n"},
  };
  // -45 lies under the fixture's minimum of 0, which agrees with the overdrawn flag. The flush
  // flag starts false and the pin at 5, so marking the account or forgetting the pin would be
  // noticed.
  const Snapshot before{-45, true, true, false, -1, 5};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    arrange(before);
    EXPECT_FALSE(c.strategy->below_min_balance_msg(&_data));
    EXPECT_EQ(c.output, _console.output());
    EXPECT_EQ(before, snapshot());
  }
}
