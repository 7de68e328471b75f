/*
 * Runs both reports of a wrong pin over the possible sources of the id that #2 names: the pending
 * login first, then the current account, and -1 if there is neither.
 */
#include <gtest/gtest.h>

#include "output/incorrect_pin_msg_1.h"
#include "output/incorrect_pin_msg_2.h"
#include "tests/output/OutputTest.h"

class IncorrectPinMsgTest : public OutputTest {};

TEST_F(IncorrectPinMsgTest, NamesWhosePinWasWrongAndForgetsThePin) {
  incorrect_pin_msg_1 one;
  incorrect_pin_msg_2 two;
  const struct {
    const char* what;
    incorrect_pin_msg_a* strategy;
    // Only -1 means that no login is pending. With 0 the text names id 0 even though account 42 is
    // current.
    int tempId;
    bool current;  // a login from the file has no current account while its pin is checked
    const char* output;
  } cases[] = {
      {"#1", &one, 77, false, "The user pin that was entered was not found.\n"},
      {"#2 login from the file", &two, 77, false, "The user pin that was entered was not found (id: 77).\n"},
      {"#2 login with id 0", &two, 0, true, "The user pin that was entered was not found (id: 0).\n"},
      {"#2 pin re-entered when logged in", &two, -1, true, "The user pin that was entered was not found (id: 42).\n"},
      {"#2 neither a login id nor a current account", &two, -1, false,
       "The user pin that was entered was not found (id: -1).\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    arrange({100, true, false, false, c.tempId, 5});
    // Has to be set for each case, since arrange leaves the current account as the case before
    // left it. Both arrange and snapshot look the account up by ID, so they also work while it is
    // null.
    _data.setCurrentAccountInfo(c.current ? _data.getAccountInfo(ID) : nullptr);
    EXPECT_FALSE(c.strategy->incorrect_pin_msg(&_data));
    EXPECT_EQ(c.output, _console.output());
    EXPECT_EQ((Snapshot{100, true, false, false, c.tempId, -1}), snapshot());
  }
}
