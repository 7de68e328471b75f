/*
 * Checks how typed text becomes lines and numbers. The conversion tests call their function
 * directly, while the readLine tests set up a ConsoleCapture first and read from it. Successive
 * reads share one input, so an expected line also shows where the previous call stopped.
 */
#include "ui/String_Utilities.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/ConsoleCapture.h"

// Refused text gives -1. The limit is on the value, not on the digit count: the row of zeros
// before 42 is longer than the refused row of nines.
TEST(StringUtilitiesTest, StrToIntTakesOnlyAnOptionallySignedRowOfDigitsThatFitsAnInt) {
  struct Case {
    const char* text;
    int value;
  };
  // The lowest int is written as a subtraction because 2147483648 alone does not fit an int.
  const Case cases[] = {
      {"0", 0},
      {"007", 7},
      {"+5", 5},
      {"-5", -5},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", -1},
      {"-2147483649", -1},
      {"99999999999999999999", -1},
      {"00000000000000000000042", 42},
      {"", -1},
      {"+", -1},
      {"-", -1},
      {"+-5", -1},
      {" 5", -1},
      {"5 ", -1},
      {"5a", -1},
      {"1.5", -1},
      {"0x10", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    EXPECT_EQ(c.value, strToInt(c.text));
  }
  // The literal is split because "\05" would be one octal escape; the length 3 keeps what follows
  // the NUL.
  EXPECT_EQ(-1, strToInt(std::string("5\0"
                                     "5",
                                     3)));  // a NUL ends what a C string shows, not the text
}

// Only the form counts here, so true does not promise that strToInt can give the number.
TEST(StringUtilitiesTest, IsIntegerAcceptsLongRowsThatStrToIntRejects) {
  EXPECT_TRUE(isInteger("99999999999999999999"));
  EXPECT_TRUE(isInteger("-0"));
  EXPECT_FALSE(isInteger(""));
  EXPECT_FALSE(isInteger("-"));
  EXPECT_FALSE(isInteger("1-"));
}

TEST(StringUtilitiesTest, SetBooleanIsTrueOnlyAboveZero) {
  EXPECT_FALSE(setBoolean(-1));
  EXPECT_FALSE(setBoolean(0));
  EXPECT_TRUE(setBoolean(2));
}

// A room of 4 keeps three characters, so "abcdef" gives "abc" and "def" is dropped.
TEST(StringUtilitiesTest, ReadLineKeepsWhatFitsAndDropsTheRestOfTheLine) {
  ConsoleCapture console("abcdef\nxyz\nabc\n\n");
  std::string line;
  ASSERT_TRUE(readLine(line, 4));
  EXPECT_EQ("abc", line);
  ASSERT_TRUE(readLine(line, 4));  // the rest of the long line never reaches this read
  EXPECT_EQ("xyz", line);
  ASSERT_TRUE(readLine(line, 4));  // exactly what fits
  EXPECT_EQ("abc", line);
  ASSERT_TRUE(readLine(line, 4));
  EXPECT_EQ("", line);
}

TEST(StringUtilitiesTest, ReadLineRemovesEveryCarriageReturn) {
  struct Case {
    const char* input;
    int room;
    const char* line;
  };
  const Case cases[] = {
      {"12\r\n", 1000, "12"},
      {"12\r\r\n", 1000, "12"},
      {"\r1\r2\n", 1000, "12"},
      {"ab\r\rcd\n", 4, "ab"},  // cut to "ab\r" first, then cleaned
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    ConsoleCapture console(c.input);
    std::string line;
    ASSERT_TRUE(readLine(line, c.room));
    EXPECT_EQ(c.line, line);
  }
}

TEST(StringUtilitiesTest, ReadLineReportsTheEndOfInputAtOnceOnEveryLaterCall) {
  ConsoleCapture console("12 \nlast");
  std::string line;
  ASSERT_TRUE(readLine(line, 1000));
  EXPECT_EQ("12 ", line);             // spaces stay as typed
  ASSERT_TRUE(readLine(line, 1000));  // a last line without its line end is still a line
  EXPECT_EQ("last", line);
  for (int call = 0; call < 3; ++call) {
    // Old text shows that a failed read empties the line.
    line = "stale";
    EXPECT_FALSE(readLine(line, 1000));
    EXPECT_EQ("", line);
  }
}
