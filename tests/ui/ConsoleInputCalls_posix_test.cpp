// POSIX only: how the console takes a failed read(2) of its standard input. The failures come from the read that
// tests/data/SystemCalls defines, which is why this file is part of bank_file_calls_tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>

#include "tests/data/SystemCalls.h"
#include "tests/support/ErrorCapture.h"
#include "tests/ui/TypedInput_posix.h"
#include "ui/ConsoleInput.h"
#include "ui/SignalWatch.h"
#include "ui/String_Utilities.h"

// A read that a signal interrupted, or that found nothing yet on a descriptor that does not block, is no failure of
// the console: we read again, the line arrives, and nothing is told.
TEST(ConsoleInputPosixCallsTest, AReadInterruptedOrFindingNothingYetIsMadeAgain) {
  for (const int error : {EAGAIN, EINTR}) {
    SCOPED_TRACE(std::strerror(error));
    const ErrorCapture errors;
    const TypedInput typed;
    const SignalWatch signals;
    {
      const ConsoleInput input(std::cin, typed.ends[0], signals);
      ASSERT_EQ(6, ::write(typed.ends[1], "12\n34\n", 6));
      const SystemCalls::Recording recording;
      SystemCalls::fail("read", error);
      std::string line;
      EXPECT_TRUE(readLine(line, 1000));
      EXPECT_EQ("12", line);
      EXPECT_EQ(0, SystemCalls::failuresLeft("read")) << "the console's read never failed";
      EXPECT_TRUE(readLine(line, 1000));
      EXPECT_EQ("34", line);
    }
    std::cin.clear();
    EXPECT_EQ("", errors.text());
  }
}
