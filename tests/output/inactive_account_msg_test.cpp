/*
 * Runs both refusals for an inactive account, expecting false, the strategy's own wording and an
 * unchanged state; only #2 names the account.
 */
#include <gtest/gtest.h>

#include "output/inactive_account_msg_1.h"
#include "output/inactive_account_msg_2.h"
#include "tests/output/OutputTest.h"

class InactiveAccountMsgTest : public OutputTest {};

TEST_F(InactiveAccountMsgTest, RefusesAndChangesNothing) {
  inactive_account_msg_1 one;
  inactive_account_msg_2 two;
  const struct {
    const char* what;
    inactive_account_msg_a* strategy;
    const char* output;
  } cases[] = {
      {"#1", &one, "The transaction operation was not performed.  The current user account is inactive.\n"},
      {"#2", &two, "The transaction failed because the current user account is inactive (id: 42).\n"},
  };
  // The pending pin of 5 and the cleared flush flag are part of the comparison, so a refusal may
  // neither end the login nor mark the account.
  const Snapshot before{100, false, false, false, -1, 5};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    arrange(before);
    EXPECT_FALSE(c.strategy->inactive_account_msg(&_data));
    EXPECT_EQ(c.output, _console.output());
    EXPECT_EQ(before, snapshot());
  }
}
