/*
 * Runs both reports of an unknown id, expecting false, with the id named by #2 only and then reset
 * to -1.
 */
#include <gtest/gtest.h>

#include "output/incorrect_id_msg_1.h"
#include "output/incorrect_id_msg_2.h"
#include "tests/output/OutputTest.h"

class IncorrectIdMsgTest : public OutputTest {};

TEST_F(IncorrectIdMsgTest, ReportsTheIdAndForgetsIt) {
  incorrect_id_msg_1 one;
  incorrect_id_msg_2 two;
  // The two #2 rows share one strategy object: 78 after 77 shows that the id is read anew on each
  // call and not kept from the first login.
  const struct {
    const char* what;
    incorrect_id_msg_a* strategy;
    int tempId;
    const char* output;
  } cases[] = {
      {"#1", &one, 77, "The user id was invalid.\n"},
      {"#2 first login", &two, 77, "The user id that was entered was not found (incorrect id: 77).\n"},
      {"#2 next login", &two, 78, "The user id that was entered was not found (incorrect id: 78).\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    arrange({100, true, false, false, c.tempId, 5});
    EXPECT_FALSE(c.strategy->incorrect_id_msg(&_data));
    EXPECT_EQ(c.output, _console.output());
    // The pin stays at 5; only the id is forgotten.
    EXPECT_EQ((Snapshot{100, true, false, false, -1, 5}), snapshot());
  }
}
