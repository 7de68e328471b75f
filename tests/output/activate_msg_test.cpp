/*
 * Runs both activation strategies on an active and an inactive account and compares the
 * confirmation, the result and the state left behind.
 */
#include <gtest/gtest.h>

#include "output/activate_msg_1.h"
#include "output/activate_msg_2.h"
#include "tests/output/OutputTest.h"

class ActivateMsgTest : public OutputTest {};

TEST_F(ActivateMsgTest, ActivatesConfirmsAndMarksTheAccount) {
  activate_msg_1 one;
  activate_msg_2 two;
  const struct {
    const char* what;
    activate_msg_a* strategy;
    bool wasActive;
    const char* output;
  } cases[] = {
      {"#1", &one, false, "The user account is activated. - id: 42\n"},
      {"#1 already active", &one, true, "The user account is activated. - id: 42\n"},
      {"#2", &two, false, "User account activated (id: 42)\n"},
      {"#2 already active", &two, true, "User account activated (id: 42)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    arrange({-45, c.wasActive, true, false, -1, 5});
    EXPECT_TRUE(c.strategy->activate_msg(&_data));
    EXPECT_EQ(c.output, _console.output());
    // Even an account that was already active is marked for the file. The pin goes from 5 to -1,
    // while the balance of -45 and the overdrawn flag stay.
    EXPECT_EQ((Snapshot{-45, true, true, true, -1, -1}), snapshot());
  }
}
