// POSIX only: std::cin reads a pipe through the console, and signals raised while it waits end the input.
#include "ui/ConsoleInput.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

#include "tests/ui/TypedInput_posix.h"
#include "tests/ui/TypedTerminal_posix.h"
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

// On a thread of its own, with SIGTERM open to it whatever the test's thread blocks: wakes the wait after a moment, and
// unless the wait is over within three seconds, ends it another way, so that a wait that misses the first wake fails
// the test instead of hanging it.
class WakeLater {
 public:
  WakeLater(std::function<void()> wake_, std::function<void()> otherWay_)
      : _thread([this, wake = std::move(wake_), otherWay = std::move(otherWay_)] {
          sigset_t term;
          sigemptyset(&term);
          sigaddset(&term, SIGTERM);
          ::pthread_sigmask(SIG_UNBLOCK, &term, nullptr);
          std::this_thread::sleep_for(milliseconds(50));
          wake();
          std::unique_lock<std::mutex> lock(_mutex);
          if (!_woken.wait_for(lock, std::chrono::seconds(3), [this] { return _over; })) otherWay();
        }) {}
  ~WakeLater() {
    {
      const std::lock_guard<std::mutex> lock(_mutex);
      _over = true;
    }
    _woken.notify_one();
    _thread.join();
  }
  WakeLater(const WakeLater&) = delete;
  WakeLater& operator=(const WakeLater&) = delete;

 private:
  std::mutex _mutex;
  std::condition_variable _woken;
  bool _over = false;
  std::thread _thread;  // last: it uses the others
};

// Standard input may be on any descriptor, below the signal pipe's or above it. The wait watches both, and wakes for
// whichever turns readable: for a line, and for a signal whose handler ran on another thread, where it does not cut
// our wait short (which POSIX leaves to each system anyway).
TEST(ConsoleInputWaitTest, TheWaitWakesForInputAndForTheSignalPipeWhicheverDescriptorIsHigher) {
  struct Case {
    const char* what;
    bool inputAbove;  // the input's descriptor is above the signal pipe's
    bool lineWakes;   // else a signal
  };
  const Case cases[] = {
      {"input above the signal pipe, a line typed", true, true},
      {"signal pipe above the input, a signal handled on another thread", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TypedInput typed;  // before the signal pipe: below it
    SignalWatch signals;
    const int input = c.inputAbove ? ::fcntl(typed.ends[0], F_DUPFD_CLOEXEC, signals.handle() + 1) : typed.ends[0];
    ASSERT_EQ(c.inputAbove, input > signals.handle());
    sigset_t term, before;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    ASSERT_EQ(0, ::pthread_sigmask(SIG_BLOCK, &term, &before));  // a signal reaches us through the pipe alone
    const auto typeLine = [&typed] { ASSERT_EQ(3, ::write(typed.ends[1], "12\n", 3)); };
    const auto signal = [] { ::kill(::getpid(), SIGTERM); };
    std::string line;
    bool read = false;
    Clock::duration waited{};
    {
      const ConsoleInput console(std::cin, input, signals);
      const Clock::time_point start = Clock::now();
      const WakeLater waker(c.lineWakes ? std::function<void()>(typeLine) : signal,
                            c.lineWakes ? std::function<void()>(signal) : typeLine);
      read = readLine(line, 1000);
      waited = Clock::now() - start;
    }
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    std::cin.clear();
    if (c.inputAbove) ::close(input);
    EXPECT_EQ(c.lineWakes, read);
    EXPECT_EQ(c.lineWakes ? "12" : "", line);
    EXPECT_EQ(c.lineWakes ? 0 : SIGTERM, signals.caught());
    EXPECT_LT(waited, std::chrono::seconds(2));
  }
}

// Ctrl-Z, then fg, at a terminal: a continue while we wait for a line shows the prompt again, once, and the wait goes
// on for the line; one that came before the wait found no prompt of ours to show again. Neither ends the input. The
// continue's handler runs on another thread, as the system may choose, where it does not cut our wait short.
TEST(ConsoleInputWaitTest, AContinueWhileWeWaitShowsThePromptAgainAndTheWaitGoesOn) {
  struct Case {
    const char* what;
    bool beforeTheWait;
    int shownAgain;
  };
  const Case cases[] = {{"continued while we wait", false, 1}, {"continued before the wait", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TypedTerminal typed;
    SignalWatch signals(typed.terminal);
    if (c.beforeTheWait) ::raise(SIGCONT);  // handled here, before raise returns
    sigset_t continues, before;
    sigemptyset(&continues);
    sigaddset(&continues, SIGCONT);
    ASSERT_EQ(0, ::pthread_sigmask(SIG_BLOCK, &continues, &before));  // a continue reaches us through the pipe alone
    int shownAgain = 0;
    std::string line;
    bool read = false;
    {
      ConsoleInput console(std::cin, typed.terminal, signals);
      console.setContinuedAction([&shownAgain] { ++shownAgain; });
      std::thread other([&c, &typed, &continues] {
        ::pthread_sigmask(SIG_UNBLOCK, &continues, nullptr);
        std::this_thread::sleep_for(milliseconds(50));
        if (!c.beforeTheWait) ::kill(::getpid(), SIGCONT);
        std::this_thread::sleep_for(milliseconds(50));
        typed.type("12\n");
      });
      read = readLine(line, 1000);
      other.join();
    }
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    std::cin.clear();
    EXPECT_TRUE(read);
    EXPECT_EQ("12", line);
    EXPECT_EQ(c.shownAgain, shownAgain);
    EXPECT_EQ(0, signals.caught());
  }
}

}  // namespace
