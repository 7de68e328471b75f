#include "ui/HiddenEntry.h"

#include <windows.h>

#include "ui/ConsoleInput.h"

struct HiddenEntry::Terminal {
  HANDLE input = nullptr;  // while the echo is off
  DWORD mode = 0;          // the console's input mode as we found it
};

HiddenEntry::HiddenEntry(std::istream& stream_) : _terminal(std::make_unique<Terminal>()) {
  const auto* console = dynamic_cast<const ConsoleInput*>(stream_.rdbuf());
  if (console == nullptr) return;
  const HANDLE input = console->handle();
  DWORD mode = 0;
  // Not a console, or one that shows nothing already.
  if (!::GetConsoleMode(input, &mode) || (mode & ENABLE_ECHO_INPUT) == 0) return;
  if (!::SetConsoleMode(input, mode & ~static_cast<DWORD>(ENABLE_ECHO_INPUT))) return;
  _terminal->input = input;
  _terminal->mode = mode;
}

HiddenEntry::~HiddenEntry() {
  if (_terminal->input != nullptr) ::SetConsoleMode(_terminal->input, _terminal->mode);
}

// The echo goes to the console's screen, whatever standard output is: so does the line end. We write it through a
// standard stream that is that screen, and open the screen itself only where neither is.
void HiddenEntry::endLine() const {
  if (_terminal->input == nullptr) return;
  DWORD written = 0;
  for (const DWORD stream : {STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
    const HANDLE output = ::GetStdHandle(stream);
    DWORD mode = 0;
    if (output != INVALID_HANDLE_VALUE && output != nullptr && ::GetConsoleMode(output, &mode)) {
      ::WriteConsoleW(output, L"\r\n", 2, &written, nullptr);
      return;
    }
  }
  const HANDLE screen = ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
  if (screen == INVALID_HANDLE_VALUE) return;
  ::WriteConsoleW(screen, L"\r\n", 2, &written, nullptr);
  ::CloseHandle(screen);
}
