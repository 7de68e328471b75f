/*
 * Runs both menu strategies on an active and an inactive account, then compares the printed menu
 * and the whole state left behind.
 */
#include <gtest/gtest.h>

#include "output/display_menu_1.h"
#include "output/display_menu_2.h"
#include "tests/output/OutputTest.h"
#include "tests/support/DialogueText.h"

class DisplayMenuTest : public OutputTest {};

TEST_F(DisplayMenuTest, OffersWhatSuitsTheAccountAndForgetsThePin) {
  display_menu_1 one;
  display_menu_2 two;
  const struct {
    const char* what;
    display_menu_a* strategy;
    bool active;
    const char* fourth;
  } cases[] = {
      {"#1 active", &one, true, "4) Deactivate Account"},
      {"#1 inactive", &one, false, "4) Activate Account"},
      {"#2 active", &two, true, "4) Activate / Deactivate Account"},
      {"#2 inactive", &two, false, "4) Activate / Deactivate Account"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    arrange({100, c.active, false, false, 77, 5});
    EXPECT_TRUE(c.strategy->display_menu(&_data));
    EXPECT_EQ(accountMenuWith(c.fourth), _console.output());
    // Only tempPin changes, from 5 to -1; tempId keeps 77, which differs from the account's own ID
    // of 42, so overwriting it would show.
    EXPECT_EQ((Snapshot{100, c.active, false, false, 77, -1}), snapshot());
  }
}
