/*
 * Runs both deactivation strategies on an active and an inactive account and compares the
 * confirmation, the result and the state left behind.
 */
#include <gtest/gtest.h>

#include "output/deactivate_msg_1.h"
#include "output/deactivate_msg_2.h"
#include "tests/output/OutputTest.h"

class DeactivateMsgTest : public OutputTest {};

TEST_F(DeactivateMsgTest, DeactivatesConfirmsAndMarksTheAccount) {
  deactivate_msg_1 one;
  deactivate_msg_2 two;
  const struct {
    const char* what;
    deactivate_msg_a* strategy;
    bool wasActive;
    const char* output;
  } cases[] = {
      {"#1", &one, true, "The user account is deactivated. - id: 42\n"},
      {"#1 already inactive, at login", &one, false, "The user account is deactivated. - id: 42\n"},
      {"#2", &two, true, "Account deactivated (id: 42)\n"},
      {"#2 already inactive, at login", &two, false, "Account deactivated (id: 42)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    arrange({100, c.wasActive, false, false, -1, 5});
    EXPECT_TRUE(c.strategy->deactivate_msg(&_data));
    EXPECT_EQ(c.output, _console.output());
    // The account is marked for the file and the pin dropped even if it was inactive before, as
    // happens at login; the balance of 100 is left alone.
    EXPECT_EQ((Snapshot{100, false, false, true, -1, -1}), snapshot());
  }
}
