// POSIX only: the signals that end a session, the actions we found and put back, and the pipe their handler writes.
#include "ui/SignalWatch.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <iostream>
#include <string>

#include "tests/ui/TypedInput_posix.h"
#include "tests/ui/TypedTerminal_posix.h"
#include "ui/ConsoleInput.h"

namespace {

// Runs body_ in a child process of its own, where signals may end it; gives its wait status.
int inChild(const std::function<void()>& body_) {
  const pid_t child = ::fork();
  if (child == 0) {
    body_();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

// Also where the caller has blocked the signal by then, as a program does around work that a signal must not cut.
TEST(SignalWatchTest, CaughtSignalEndsTheProgramByThatSignalOnlyWhenAsked) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    for (const bool blocked : {false, true}) {
      SCOPED_TRACE(std::string(strsignal(signal)) + (blocked ? ", blocked" : ""));
      const int status = inChild([signal, blocked] {
        SignalWatch signals;
        ::raise(signal);  // only noted: we go on
        if (signals.caught() != signal) ::_exit(1);
        sigset_t only;
        sigemptyset(&only);
        sigaddset(&only, signal);
        if (blocked && ::sigprocmask(SIG_BLOCK, &only, nullptr) != 0) ::_exit(3);
        signals.endByCaughtSignal();
        ::_exit(2);
      });
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "wait status " << status;
    }
  }
  EXPECT_EQ(0, inChild([] {
              SignalWatch signals;
              signals.endByCaughtSignal();  // nothing caught: returns
            }));
}

// A handler that a program had before the session: it ends the program with a status of its own.
void exitWithSignalNumber(int signal_) {
  ::_exit(40 + signal_);
}

// Once the session's pipe is gone, each signal does again what it did before the pipe was made: its default action,
// which ends the program by the signal, or the handler that was there. We set the action first, as a shell may
// start the tests with some signals ignored.
TEST(SignalWatchDeathTest, ActionsFoundAtTheStartAreBackOnceThePipeIsGone) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    EXPECT_EXIT(
        {
          ::signal(signal, SIG_DFL);
          { const SignalWatch signals; }
          ::raise(signal);
          ::_exit(0);
        },
        ::testing::KilledBySignal(signal), "");
    EXPECT_EXIT(
        {
          ::signal(signal, exitWithSignalNumber);
          { const SignalWatch signals; }
          ::raise(signal);
          ::_exit(0);
        },
        ::testing::ExitedWithCode(40 + signal), "");
  }
}

// Whether the signal pipe has a byte to read now.
bool wakes(const SignalWatch& signals_) {
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(signals_.handle(), &readable);
  timeval now{0, 0};
  return ::select(signals_.handle() + 1, &readable, nullptr, nullptr, &now) == 1;
}

// Ctrl-Z, then fg, for a session at a terminal: the continue wakes a wait on the pipe, and is told once, yet ends
// nothing, and the pipe is quiet again once it is told, but for a signal that was caught meanwhile. A session that
// reads no terminal does not watch continues at all. Once the watch is gone, SIGCONT's action is the one we found.
TEST(SignalWatchTest, AContinueAtATerminalWakesTheWaitOnceAndEndsNothing) {
  const TypedTerminal terminal;
  const TypedInput piped;
  struct Case {
    const char* what;
    int input;
    bool watched;
  };
  const Case cases[] = {{"a terminal", terminal.terminal, true}, {"a pipe", piped.ends[0], false}};
  struct sigaction before {};
  ASSERT_EQ(0, ::sigaction(SIGCONT, nullptr, &before));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      const SignalWatch signals(c.input);
      ASSERT_TRUE(signals.isWatching());
      int seen = signals.continues();
      ::raise(SIGCONT);
      EXPECT_EQ(c.watched, wakes(signals));
      EXPECT_EQ(c.watched, signals.continuedSince(seen));
      EXPECT_EQ(0, signals.caught());
      EXPECT_FALSE(wakes(signals)) << "the continue left the pipe readable";
      EXPECT_FALSE(signals.continuedSince(seen)) << "the continue was told twice";
      ::raise(SIGCONT);
      ::raise(SIGTERM);
      EXPECT_EQ(c.watched, signals.continuedSince(seen));
      EXPECT_TRUE(wakes(signals)) << "the caught signal's byte went with the continue's";
      EXPECT_EQ(SIGTERM, signals.caught());
    }
    struct sigaction after {};
    ASSERT_EQ(0, ::sigaction(SIGCONT, nullptr, &after));
    EXPECT_EQ(before.sa_handler, after.sa_handler);
  }
}

// nohup, or a job started in the background, leaves these ignored on purpose.
TEST(SignalWatchTest, SignalIgnoredAtTheStartStaysIgnored) {
  EXPECT_EQ(0, inChild([] {
              ::signal(SIGHUP, SIG_IGN);
              SignalWatch signals;
              ::raise(SIGHUP);
              if (signals.caught() != 0) ::_exit(1);
            }));
}

// With standard input closed, a new pipe would take its number, and the console would wait on it for ever.
TEST(SignalWatchTest, PipeNeverTakesTheNumberOfAClosedStandardStream) {
  EXPECT_EQ(0, inChild([] {
              ::close(STDIN_FILENO);
              const SignalWatch signals;
              if (!signals.isWatching() || signals.handle() <= STDERR_FILENO) ::_exit(1);
              if (::fcntl(STDIN_FILENO, F_GETFD) != -1) ::_exit(2);  // still closed, not a pipe end left behind
            }));
}

// With no descriptor left for the pipe, we watch for no signal, and what goes with us is ours alone: the caller's
// descriptors, the standard streams first, stay open.
TEST(SignalWatchTest, PipeThatCouldNotBeMadeClosesNoDescriptorWhenItGoes) {
  const int status = inChild([] {
    // A limit of 3 leaves no number free once the standard streams hold theirs.
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
      if (::fcntl(fd, F_GETFD) == -1 && ::open("/dev/null", O_RDWR) != fd) ::_exit(3);
    }
    const rlimit three{3, 3};
    if (::setrlimit(RLIMIT_NOFILE, &three) != 0) ::_exit(4);
    {
      const SignalWatch signals;
      if (signals.isWatching() || signals.error() != std::strerror(EMFILE)) ::_exit(1);
    }
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
      if (::fcntl(fd, F_GETFD) == -1) ::_exit(10 + fd);
    }
  });
  ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status;
  EXPECT_EQ(0, WEXITSTATUS(status)) << "1: the pipe was made after all; 10 + n: descriptor n was closed";
}

// The console waits with select, which watches no descriptor from FD_SETSIZE on. A program started with every number
// below it taken tells that it cannot watch for signals, as when it cannot make its pipe, and its console still reads
// an input that has such a number, without waiting on it.
TEST(SignalWatchTest, PipePastWhatSelectWatchesIsToldAndTheConsoleStillReads) {
  rlimit limit{};
  ASSERT_EQ(0, ::getrlimit(RLIMIT_NOFILE, &limit));
  if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < FD_SETSIZE + 8) GTEST_SKIP() << "too few descriptors";
  const int status = inChild([limit] {
    const rlimit enough{FD_SETSIZE + 8, limit.rlim_max};
    if (::setrlimit(RLIMIT_NOFILE, &enough) != 0) ::_exit(14);
    for (int fd = ::dup(STDERR_FILENO); fd < FD_SETSIZE - 1; fd = ::dup(STDERR_FILENO)) {
      if (fd < 0) ::_exit(15);
    }
    {
      const SignalWatch signals;
      const std::string told = " is out of select's reach (FD_SETSIZE " + std::to_string(FD_SETSIZE) + ")";
      if (signals.isWatching() || signals.error().rfind("descriptor ", 0) != 0 ||
          signals.error().find(told) == std::string::npos) {
        std::cerr << signals.error() << std::endl;
        ::_exit(11);
      }
    }
    if (::fcntl(FD_SETSIZE, F_GETFD) != -1) ::_exit(12);  // the pipe is gone
    const TypedInput typed;
    const SignalWatch signals;
    if (typed.ends[0] < FD_SETSIZE || ::write(typed.ends[1], "7\n", 2) != 2) ::_exit(16);
    const ConsoleInput input(std::cin, typed.ends[0], signals);
    std::string line;
    if (!std::getline(std::cin, line) || line != "7") ::_exit(13);
  });
  ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status;
  EXPECT_EQ(0, WEXITSTATUS(status)) << "11: watching, or told otherwise; 12: the pipe left open; 13: the line not read";
}

}  // namespace
