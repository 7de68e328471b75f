// Windows only: a pin read at a console. The console's input mode loses ENABLE_ECHO_INPUT while the pin is read, and
// gets it back after the line and after a Ctrl-C; nothing else of the mode changes, and input that is no console,
// or a stream that reads something else, is left alone. The pin's line end reaches the console's screen.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <csignal>
#include <cwchar>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include "data/SystemText.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempFolder.h"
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

// The console's screen, and where its cursor is.
class Screen {
 public:
  Screen()
      : _handle(::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr)) {}
  ~Screen() {
    if (_handle != INVALID_HANDLE_VALUE) ::CloseHandle(_handle);
  }
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  HANDLE handle() const { return _handle; }
  void show(const wchar_t* text_) const {
    DWORD written = 0;
    EXPECT_TRUE(::WriteConsoleW(_handle, text_, static_cast<DWORD>(std::wcslen(text_)), &written, nullptr));
  }
  SHORT cursorColumn() const {
    CONSOLE_SCREEN_BUFFER_INFO information{};
    EXPECT_TRUE(::GetConsoleScreenBufferInfo(_handle, &information)) << lastSystemError();
    return information.dwCursorPosition.X;
  }

 private:
  HANDLE _handle;
};

// Standard output and standard error as the test sets them, and as they were again afterwards.
class StandardHandles {
 public:
  StandardHandles(HANDLE output_, HANDLE error_)
      : _output(::GetStdHandle(STD_OUTPUT_HANDLE)), _error(::GetStdHandle(STD_ERROR_HANDLE)) {
    ::SetStdHandle(STD_OUTPUT_HANDLE, output_);
    ::SetStdHandle(STD_ERROR_HANDLE, error_);
  }
  ~StandardHandles() {
    ::SetStdHandle(STD_OUTPUT_HANDLE, _output);
    ::SetStdHandle(STD_ERROR_HANDLE, _error);
  }
  StandardHandles(const StandardHandles&) = delete;
  StandardHandles& operator=(const StandardHandles&) = delete;

 private:
  HANDLE _output;
  HANDLE _error;
};

// The pin's line end goes where its echo would have gone, to the console's screen, through whichever standard stream
// is that screen or, where neither is, to the screen itself; never into a file that a standard stream is.
TEST_F(HiddenEntryWindowsTest, ThePinsLineEndReachesTheScreenWhicheverStandardStreamIsIt) {
  const Screen screen;
  ASSERT_NE(INVALID_HANDLE_VALUE, screen.handle()) << lastSystemError();
  const TempFolder folder;
  const std::filesystem::path filePath = folder.path() / "output";
  const HANDLE file = ::CreateFileW(filePath.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, file) << lastSystemError();
  struct Case {
    const char* what;
    bool outputIsScreen;
    bool errorIsScreen;
  };
  const Case cases[] = {
      {"standard output the screen, standard error a file", true, false},
      {"standard output a file, standard error the screen", false, true},
      {"both in a file", false, false},
  };
  SignalWatch signals;
  const ConsoleInput input(std::cin, _console, signals);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    screen.show(L"Enter user pin: ");
    EXPECT_GT(screen.cursorColumn(), 0);
    {
      const StandardHandles standard(c.outputIsScreen ? screen.handle() : file,
                                     c.errorIsScreen ? screen.handle() : file);
      const HiddenEntry hidden(std::cin);
      hidden.endLine();
    }
    EXPECT_EQ(0, screen.cursorColumn()) << "the line was not ended";
    if (screen.cursorColumn() != 0) screen.show(L"\r\n");
  }
  ::CloseHandle(file);
  EXPECT_EQ(0u, std::filesystem::file_size(filePath));
}

}  // namespace
