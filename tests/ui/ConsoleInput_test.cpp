// POSIX only: std::cin reads a pipe through the console, and signals raised while it waits end the input.
#include "ui/ConsoleInput.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <string>
#include <thread>

#include "tests/ui/TypedInput_posix.h"
#include "ui/SignalWatch.h"
#include "ui/String_Utilities.h"

namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// std::cin reads a pipe of ours through a ConsoleInput, with the session's signals watched.
class ConsoleInputTest : public ::testing::Test {
 protected:
  ~ConsoleInputTest() override { std::cin.clear(); }

  void type(const std::string& text_) {
    ASSERT_EQ(static_cast<ssize_t>(text_.size()), ::write(_pipe.ends[1], text_.data(), text_.size()));
  }
  void endInput() {
    ::close(_pipe.ends[1]);
    _pipe.ends[1] = -1;
  }
  // Sends signal_ to us from another thread after delay_, while we wait.
  static std::thread signalLater(int signal_, milliseconds delay_) {
    return std::thread([=] {
      std::this_thread::sleep_for(delay_);
      ::kill(::getpid(), signal_);
    });
  }

  TypedInput _pipe;  // made before the input that reads it
  SignalWatch _signals;
  const ConsoleInput _input{std::cin, _pipe.ends[0], _signals};
};

TEST_F(ConsoleInputTest, LinesArriveAsTypedUntilTheEndOfInput) {
  type("12\r\n\nlast");
  endInput();
  std::string line;
  ASSERT_TRUE(readLine(line, 1000));
  EXPECT_EQ("12", line);
  ASSERT_TRUE(readLine(line, 1000));
  EXPECT_EQ("", line);
  ASSERT_TRUE(readLine(line, 1000));  // the end of input ends the last line
  EXPECT_EQ("last", line);
  EXPECT_FALSE(readLine(line, 1000));
  EXPECT_EQ(0, _signals.caught());
}

TEST_F(ConsoleInputTest, SignalWinsOverALineThatHasAlreadyArrived) {
  type("2\n50\n");
  std::string line;
  ASSERT_TRUE(readLine(line, 1000));
  EXPECT_EQ("2", line);
  ::raise(SIGINT);  // our handler only notes it
  EXPECT_FALSE(readLine(line, 1000));
  EXPECT_EQ("", line);
  EXPECT_EQ(SIGINT, _signals.caught());
  EXPECT_FALSE(readLine(line, 1000)) << "the input stays ended";
}

TEST_F(ConsoleInputTest, SignalBeforeTheWaitEndsItAtOnce) {
  ::raise(SIGTERM);
  std::string line;
  EXPECT_FALSE(readLine(line, 1000));
  EXPECT_EQ(SIGTERM, _signals.caught());
}

TEST_F(ConsoleInputTest, SignalDuringTheWaitEndsIt) {
  std::thread signaller = signalLater(SIGTERM, milliseconds(50));
  const Clock::time_point start = Clock::now();
  std::string line;
  EXPECT_FALSE(readLine(line, 1000));
  EXPECT_LT(Clock::now() - start, milliseconds(1000));
  EXPECT_EQ(SIGTERM, _signals.caught());
  signaller.join();
}

// The user typed 5 and, instead of Enter, Ctrl-C: the 5 is no line.
TEST_F(ConsoleInputTest, LineCutShortBySignalIsNoLine) {
  type("5");
  std::thread signaller = signalLater(SIGHUP, milliseconds(50));
  std::string line;
  EXPECT_FALSE(readLine(line, 1000));
  EXPECT_EQ("", line);
  EXPECT_EQ(SIGHUP, _signals.caught());
  signaller.join();
}

}  // namespace
