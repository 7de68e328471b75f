// Windows only: a pin read at a console. The console's input mode loses ENABLE_ECHO_INPUT while the pin is read, and
// gets it back after the line and after a Ctrl-C; nothing else of the mode changes, and input that is no console,
// or a stream that reads something else, is left alone.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <csignal>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include "data/SystemText.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/ui/PressConsoleKey_windows.h"
#include "ui/ConsoleInput.h"
#include "ui/HiddenEntry.h"
#include "ui/SignalWatch.h"
#include "ui/String_Utilities.h"

namespace {

// The console of the test's process, in line mode with its echo on, and put back as it was afterwards. A test run
// with pipes for its standard streams has none, and skips; windows.pin_at_console runs these at wine's console.
class HiddenEntryWindowsTest : public testing::Test {
 protected:
  void SetUp() override {
    _console = ::CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, 0, nullptr);
    if (_console == INVALID_HANDLE_VALUE || !::GetConsoleMode(_console, &_found)) {
      GTEST_SKIP() << "no console: " << lastSystemError();
    }
    _echoing = _found | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT;
    ASSERT_TRUE(::SetConsoleMode(_console, _echoing));
  }
  void TearDown() override {
    if (_console == INVALID_HANDLE_VALUE) return;
    ::SetConsoleMode(_console, _found);
    ::CloseHandle(_console);
    std::cin.clear();
  }
  DWORD mode() const {
    DWORD now = 0;
    EXPECT_TRUE(::GetConsoleMode(_console, &now));
    return now;
  }

  HANDLE _console = INVALID_HANDLE_VALUE;
  DWORD _found = 0;
  DWORD _echoing = 0;
};

TEST_F(HiddenEntryWindowsTest, TheEchoIsOffWhileItLivesAndBackAfter) {
  SignalWatch signals;
  const ConsoleInput input(std::cin, _console, signals);
  {
    const HiddenEntry hidden(std::cin);
    EXPECT_EQ(_echoing & ~static_cast<DWORD>(ENABLE_ECHO_INPUT), mode());
  }
  EXPECT_EQ(_echoing, mode());
}

TEST_F(HiddenEntryWindowsTest, CtrlCAtAPinPutsTheEchoBack) {
  SignalWatch signals;
  const ConsoleInput input(std::cin, _console, signals);
  bool hidden = false;  // the echo was off while the pin was asked for
  std::thread presser([this, &hidden] {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!(hidden = (mode() & ENABLE_ECHO_INPUT) == 0) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    pressConsoleKey(CTRL_C_EVENT);
  });
  std::string line;
  const bool read = readHiddenLine("Enter user pin: ", line, 1000);
  presser.join();
  EXPECT_TRUE(hidden);
  EXPECT_FALSE(read);
  EXPECT_EQ(SIGINT, signals.caught());
  EXPECT_EQ(_echoing, mode());
}

TEST_F(HiddenEntryWindowsTest, AStreamThatReadsNoConsoleLeavesTheConsoleAlone) {
  const ConsoleCapture console("1234\n");  // std::cin reads a string, not the console
  std::string line;
  ASSERT_TRUE(readHiddenLine("Enter user pin: ", line, 1000));
  EXPECT_EQ("1234", line);
  EXPECT_EQ("Enter user pin: ", console.output());
  EXPECT_EQ(_echoing, mode());
}

}  // namespace
