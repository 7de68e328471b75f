// Windows only: our text at a console. The test's process has one only at a console of wine's
// (windows.pin_at_console); run with pipes for its standard streams it finds none, and skips.
#include <gtest/gtest.h>
#include <windows.h>

#include <sstream>
#include <string>

#include "data/SystemText.h"
#include "ui/ConsoleOutput.h"

namespace {

class ConsoleOutputWindowsTest : public testing::Test {
 protected:
  void SetUp() override {
    _screen = ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
    DWORD mode = 0;
    if (_screen == INVALID_HANDLE_VALUE || !::GetConsoleMode(_screen, &mode)) {
      GTEST_SKIP() << "no console: " << lastSystemError();
    }
  }
  void TearDown() override {
    if (_screen != INVALID_HANDLE_VALUE) ::CloseHandle(_screen);
  }
  void show(const std::wstring& text_) const {
    DWORD written = 0;
    EXPECT_TRUE(::WriteConsoleW(_screen, text_.data(), static_cast<DWORD>(text_.size()), &written, nullptr));
  }
  COORD cursor() const {
    CONSOLE_SCREEN_BUFFER_INFO information{};
    EXPECT_TRUE(::GetConsoleScreenBufferInfo(_screen, &information)) << lastSystemError();
    return information.dwCursorPosition;
  }
  // What the screen shows from at_ on, count_ characters.
  std::wstring shownAt(COORD at_, DWORD count_) const {
    std::wstring shown(count_, L'\0');
    DWORD read = 0;
    EXPECT_TRUE(::ReadConsoleOutputCharacterW(_screen, shown.data(), count_, at_, &read)) << lastSystemError();
    shown.resize(read);
    return shown;
  }

  HANDLE _screen = INVALID_HANDLE_VALUE;
};

// Text that no line end or flush has sent yet when the output ends (the last prompt of a session that a signal
// ends) still reaches the console, and none of it goes into the stream's own buffer.
TEST_F(ConsoleOutputWindowsTest, TextStillHeldWhenTheOutputEndsReachesTheConsole) {
  show(L"\r");
  const COORD at = cursor();
  std::ostringstream stream;
  {
    const ConsoleOutput output(stream, _screen);
    stream << "held, \xC3\xA9";  // é in UTF-8
    EXPECT_EQ(at.X, cursor().X) << "written before the output ended";
  }
  EXPECT_EQ(L"held, \u00E9", shownAt(at, 7));
  EXPECT_EQ("", stream.str());
  show(L"\r\n");
}

}  // namespace
