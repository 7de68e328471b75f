// Windows only: the console's input through an anonymous pipe, which the thread of ConsoleInput reads when asked, and
// Ctrl-C pressed while it waits.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <csignal>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "data/SystemText.h"
#include "tests/support/ErrorCapture.h"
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

}  // namespace
