/*
 * Checks that both pin prompts print their own text and leave the account data as it was. One
 * snapshot serves as the starting state and as the expected result.
 */
#include <gtest/gtest.h>

#include "output/prompt_for_pin_1.h"
#include "output/prompt_for_pin_2.h"
#include "tests/output/OutputTest.h"

class PromptForPinTest : public OutputTest {};

TEST_F(PromptForPinTest, LeavesTheLineOpenForThePinAndChangesNothing) {
  prompt_for_pin_1 one;
  prompt_for_pin_2 two;
  const struct {
    const char* what;
    prompt_for_pin_a* strategy;
    const char* output;
  } cases[] = {
      {"#1 from the message table", &one, "Enter user pin"},
      {"#2", &two, "Enter pin"},
  };
  const Snapshot before{100, true, false, false, ID, 5};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    arrange(before);
    EXPECT_TRUE(c.strategy->prompt_for_pin(&_data));
    // The expected text has no newline at its end, so the pin is typed on the prompt's line.
    EXPECT_EQ(c.output, _console.output());
    EXPECT_EQ(before, snapshot());
  }
}
