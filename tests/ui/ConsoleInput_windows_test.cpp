// Windows only: the console's input through an anonymous pipe, which the thread of ConsoleInput reads when asked, and
// Ctrl-C pressed while it waits; and through a pipe that the system takes for a console.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "data/SystemText.h"
#include "tests/support/ErrorCapture.h"
#include "tests/support/ReplacedCall_windows.h"
#include "tests/ui/PressConsoleKey_windows.h"
#include "ui/ConsoleInput.h"
#include "ui/ConsoleRead_windows.h"
#include "ui/SignalWatch.h"
#include "ui/String_Utilities.h"

namespace {

// An anonymous pipe: the test types into its write end, and the console reads the other.
struct AnonymousPipe {
  AnonymousPipe() {
    if (!::CreatePipe(&readEnd, &writeEnd, nullptr, 0)) ADD_FAILURE() << "CreatePipe: " << lastSystemError();
  }
  ~AnonymousPipe() {
    closeWriteEnd();
    if (readEnd != nullptr) ::CloseHandle(readEnd);
  }
  AnonymousPipe(const AnonymousPipe&) = delete;
  AnonymousPipe& operator=(const AnonymousPipe&) = delete;

  void closeWriteEnd() {
    if (writeEnd != nullptr) ::CloseHandle(writeEnd);
    writeEnd = nullptr;
  }

  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
};

// How many handles of this process are open: wine answers GetProcessHandleCount with 0, so we ask of each handle
// value, of the first few thousand, whether it is one.
int openHandles() {
  int open = 0;
  for (ULONG_PTR value = 4; value < 16384; value += 4) {
    DWORD flags = 0;
    if (::GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) ++open;
  }
  return open;
}

// std::cin reads a handle of the test's through a ConsoleInput, with the session's signals watched.
class ConsoleInputWindowsTest : public testing::Test {
 protected:
  ~ConsoleInputWindowsTest() override {
    _input.reset();
    std::cin.clear();
  }

  void readFrom(HANDLE input_) { _input.emplace(std::cin, input_, _signals); }
  // Presses event_ while a read of the pipe waits for input; the read fails, and so does the input.
  void pressWhileAReadWaits(DWORD event_) {
    readFrom(_pipe.readEnd);
    std::thread presser([event_] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      pressConsoleKey(event_);
    });
    std::string line;
    EXPECT_FALSE(readLine(line, 1000));
    presser.join();
    EXPECT_TRUE(std::cin.bad());
  }
  void type(const std::string& text_) {
    DWORD put = 0;
    ASSERT_TRUE(::WriteFile(_pipe.writeEnd, text_.data(), static_cast<DWORD>(text_.size()), &put, nullptr));
    ASSERT_EQ(text_.size(), put);
  }

  AnonymousPipe _pipe;
  SignalWatch _signals;
  std::optional<ConsoleInput> _input;
};

TEST_F(ConsoleInputWindowsTest, LinesEndedByLfOrCrLfArriveAsTypedUntilTheWriteEndCloses) {
  readFrom(_pipe.readEnd);
  type("12\r\n\n3");
  std::string line;
  ASSERT_TRUE(readLine(line, 1000));
  EXPECT_EQ("12", line);
  ASSERT_TRUE(readLine(line, 1000));
  EXPECT_EQ("", line);
  type("4\r\nlast");  // the rest of a line, in a read of its own
  _pipe.closeWriteEnd();
  ASSERT_TRUE(readLine(line, 1000));
  EXPECT_EQ("34", line);
  ASSERT_TRUE(readLine(line, 1000));  // the end of input ends the last line
  EXPECT_EQ("last", line);
  EXPECT_FALSE(readLine(line, 1000));
  EXPECT_FALSE(std::cin.bad());
  EXPECT_EQ(0, _signals.caught());
}

TEST_F(ConsoleInputWindowsTest, AHandleThatCannotBeReadEndsTheInputAndTellsWhyOnce) {
  const ErrorCapture errors;
  // The write end of a pipe cannot be read: what the system says of it, as the program hears it.
  char byte = 0;
  DWORD got = 0;
  ASSERT_FALSE(::ReadFile(_pipe.writeEnd, &byte, 1, &got, nullptr));
  const std::string reason = lastSystemError();
  readFrom(_pipe.writeEnd);
  std::string line;
  EXPECT_FALSE(readLine(line, 1000));
  EXPECT_FALSE(readLine(line, 1000));
  EXPECT_EQ("bank: cannot read standard input: " + reason + "\n", errors.text());
}

// The read that the console asked for still waits when Ctrl-C ends the input. The console goes at once, and takes
// that read with it: a byte typed afterwards is left for whoever reads the input next.
TEST_F(ConsoleInputWindowsTest, CtrlCEndsAWaitingReadAndTheConsoleGoesAtOnceWithoutLeavingTheReadBehind) {
  pressWhileAReadWaits(CTRL_C_EVENT);
  EXPECT_EQ(SIGINT, _signals.caught());

  const auto start = std::chrono::steady_clock::now();
  _input.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  type("x");
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // time for a read left behind to take it
  DWORD waiting = 0;
  ASSERT_TRUE(::PeekNamedPipe(_pipe.readEnd, nullptr, 0, nullptr, &waiting, nullptr));
  EXPECT_EQ(1u, waiting);
}

// A console ends its input with no byte, for a line that begins with Ctrl-Z, as wine's console never shows; a line
// that Ctrl-C cut short gives no byte too, and then the signal ends the session.
TEST(ConsoleReadWindowsTest, NoByteFromAConsoleEndsTheInputUnlessASignalWasCaught) {
  struct Case {
    const char* what;
    bool console;
    DWORD got;
    DWORD error;
    bool caught;
    ReadMeaning meaning;
  };
  const Case cases[] = {
      {"bytes", true, 3, ERROR_SUCCESS, false, ReadMeaning::bytes},
      {"bytes of a pipe", false, 3, ERROR_SUCCESS, false, ReadMeaning::bytes},
      {"Ctrl-Z then Enter", true, 0, ERROR_SUCCESS, false, ReadMeaning::ended},
      {"a line that Ctrl-C cut short", true, 0, ERROR_SUCCESS, true, ReadMeaning::again},
      {"a console read cancelled", true, 0, ERROR_OPERATION_ABORTED, false, ReadMeaning::again},
      {"the end of a file", false, 0, ERROR_SUCCESS, false, ReadMeaning::ended},
      {"a pipe whose writer has gone", false, 0, ERROR_BROKEN_PIPE, false, ReadMeaning::ended},
      {"a pipe that cannot be read", false, 0, ERROR_ACCESS_DENIED, false, ReadMeaning::failed},
      {"a console that cannot be read", true, 0, ERROR_INVALID_HANDLE, false, ReadMeaning::failed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(static_cast<int>(c.meaning), static_cast<int>(meaningOfRead(c.console, c.got, c.error, c.caught)));
  }
}

TEST_F(ConsoleInputWindowsTest, CtrlBreakIsCaughtAsSigbreak) {
  pressWhileAReadWaits(CTRL_BREAK_EVENT);
  EXPECT_EQ(SIGBREAK, _signals.caught());
}

// The console's events and the thread that reads for it go with it: a session that makes one leaves no handle behind.
TEST_F(ConsoleInputWindowsTest, TheConsoleLeavesNoHandleOpenWhenItGoes) {
  const int before = openHandles();
  readFrom(_pipe.readEnd);
  type("12\n");
  std::string line;
  ASSERT_TRUE(readLine(line, 1000));
  _input.reset();
  EXPECT_EQ(before, openHandles());
}

// What the system answers for the handle that we make it take for a console's.
HANDLE consoleStandIn = nullptr;
std::atomic<int> consoleEmptyReads{0};  // reads still to give no byte
std::function<void()> beforeConsoleEmptyRead;

BOOL WINAPI consoleModeOfStandIn(HANDLE handle_, LPDWORD mode_) {
  if (handle_ == consoleStandIn) {
    *mode_ = ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT;
    return TRUE;
  }
  return ReplacedCall::original<decltype(::GetConsoleMode)>("GetConsoleMode")(handle_, mode_);
}

BOOL WINAPI readOfStandIn(HANDLE file_, LPVOID bytes_, DWORD count_, LPDWORD got_, LPOVERLAPPED overlapped_) {
  if (file_ == consoleStandIn && consoleEmptyReads > 0) {
    --consoleEmptyReads;
    if (beforeConsoleEmptyRead) beforeConsoleEmptyRead();
    *got_ = 0;
    return TRUE;
  }
  return ReplacedCall::original<decltype(::ReadFile)>("ReadFile")(file_, bytes_, count_, got_, overlapped_);
}

// For its lifetime the system takes the read end of a pipe for a console in line mode: GetConsoleMode says so, and
// the next emptyReads_ reads give no byte, each once before_ has run, as a console's read does for a line that begins
// with Ctrl-Z, or that Ctrl-C cut short, which wine's console never gives. The other reads read the pipe.
class ConsoleStandIn {
 public:
  ConsoleStandIn(HANDLE input_, int emptyReads_, std::function<void()> before_ = {}) {
    consoleStandIn = input_;
    consoleEmptyReads = emptyReads_;
    beforeConsoleEmptyRead = std::move(before_);
  }
  ~ConsoleStandIn() {
    consoleStandIn = nullptr;
    consoleEmptyReads = 0;
  }
  ConsoleStandIn(const ConsoleStandIn&) = delete;
  ConsoleStandIn& operator=(const ConsoleStandIn&) = delete;

 private:
  const ReplacedCall _mode{"GetConsoleMode", consoleModeOfStandIn};
  const ReplacedCall _read{"ReadFile", readOfStandIn};
};

// A console read of no byte: a line that begins with Ctrl-Z ends the input, and a line that Ctrl-C cut short leaves
// the end of the session to the signal, also where Windows starts the Ctrl-C's handler only a moment after the read.
// Either way the console reads no further: what was typed after stays for whoever reads the input next.
TEST(ConsoleStandInWindowsTest, NoByteFromAConsoleEndsTheInputOrLeavesItToTheSignal) {
  struct Case {
    const char* what;
    int pressedAfter;  // Ctrl-C, this many milliseconds after the read; -1: none
    int caught;
  };
  const Case cases[] = {
      {"Ctrl-Z then Enter", -1, 0},
      {"a line that Ctrl-C cut short, its handler run by then", 0, SIGINT},
      {"a line that Ctrl-C cut short, its handler started 10 ms later", 10, SIGINT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AnonymousPipe pipe;
    SignalWatch signals;
    std::thread presser;
    const ConsoleStandIn console(pipe.readEnd, 1, [&presser, &c] {
      if (c.pressedAfter == 0) pressConsoleKey(CTRL_C_EVENT);
      if (c.pressedAfter > 0) {
        presser = std::thread([&c] {
          std::this_thread::sleep_for(std::chrono::milliseconds(c.pressedAfter));
          pressConsoleKey(CTRL_C_EVENT);
        });
      }
    });
    DWORD put = 0;
    ASSERT_TRUE(::WriteFile(pipe.writeEnd, "next\n", 5, &put, nullptr));
    {
      const ConsoleInput input(std::cin, pipe.readEnd, signals);
      std::string line;
      EXPECT_FALSE(readLine(line, 1000)) << line;
      EXPECT_EQ(c.caught != 0, std::cin.bad());
    }
    if (presser.joinable()) presser.join();
    std::cin.clear();
    EXPECT_EQ(c.caught, signals.caught());
    DWORD waiting = 0;
    ASSERT_TRUE(::PeekNamedPipe(pipe.readEnd, nullptr, 0, nullptr, &waiting, nullptr));
    EXPECT_EQ(5u, waiting);
  }
}

// Only a read of no byte waits for a Ctrl-C's handler: each line typed at a console, with the signals watched, is
// taken the moment it comes.
TEST(ConsoleStandInWindowsTest, LinesTypedAtAConsoleAreTakenAtOnce) {
  AnonymousPipe pipe;
  SignalWatch signals;
  const ConsoleStandIn console(pipe.readEnd, 0);
  ASSERT_TRUE(signals.isWatching()) << signals.error();
  {
    const ConsoleInput input(std::cin, pipe.readEnd, signals);
    constexpr int lines = 8;
    const auto start = std::chrono::steady_clock::now();
    for (int typed = 0; typed < lines; ++typed) {
      const std::string text = std::to_string(typed) + "\r\n";
      DWORD put = 0;
      ASSERT_TRUE(::WriteFile(pipe.writeEnd, text.data(), static_cast<DWORD>(text.size()), &put, nullptr));
      std::string line;
      ASSERT_TRUE(readLine(line, 1000));
      EXPECT_EQ(std::to_string(typed), line);
    }
    // A wait for a handler takes 250 ms.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(125 * lines));
  }
  std::cin.clear();
}

}  // namespace
