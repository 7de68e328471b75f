/*
 * Checks the message for too many failed pins and what it leaves in the data. The cases vary the
 * temporary login id, the current account and the maximum, because the text of #2 is built from
 * them while that of #1 is fixed.
 */
#include <gtest/gtest.h>

#include "output/too_many_attempts_msg_1.h"
#include "output/too_many_attempts_msg_2.h"
#include "tests/output/OutputTest.h"

class TooManyAttemptsMsgTest : public OutputTest {};

// The temporary id survives: it stays until the next login.
TEST_F(TooManyAttemptsMsgTest, NamesTheAccountAndTheMaximumInForceAndForgetsOnlyThePin) {
  too_many_attempts_msg_1 one;
  too_many_attempts_msg_2 two;
  const struct {
    const char* what;
    too_many_attempts_msg_a* strategy;
    int tempId;
    bool current;
    int maxAttempts;
    const char* output;
  } cases[] = {
      {"#1", &one, 77, true, 3, "The user exceeded the max number of \"pin attempts\".\n"},
      {"#2 login id, maximum 3", &two, 77, true, 3,
       "The user exceeded max number of \"pin attempts\" (id: 77, maxAttempts: 3 ).\n"},
      {"#2 current account, maximum 5", &two, -1, true, 5,
       "The user exceeded max number of \"pin attempts\" (id: 42, maxAttempts: 5 ).\n"},
      {"#2 neither a login id nor a current account", &two, -1, false, 3,
       "The user exceeded max number of \"pin attempts\" (id: -1, maxAttempts: 3 ).\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    settle(0, 25, c.maxAttempts);
    arrange({100, true, false, false, c.tempId, 5});
    // Set after arrange, so that the case decides whether there is a current account. #2 prefers
    // the temporary id: 77 is shown although account 42 is current; with -1 it shows 42, and with
    // neither it shows -1.
    _data.setCurrentAccountInfo(c.current ? _data.getAccountInfo(ID) : nullptr);
    // Unlike the prompt, this strategy returns false when it has done its work.
    EXPECT_FALSE(c.strategy->too_many_attempts_msg(&_data));
    EXPECT_EQ(c.output, _console.output());
    EXPECT_EQ((Snapshot{100, true, false, false, c.tempId, -1}), snapshot());
  }
}
