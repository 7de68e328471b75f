/*
 * Turns the system's wide text into UTF-8 and back, and puts its errors into words. Both
 * conversions call the system twice, once for the size and once for the text. The error functions
 * read the thread's last error, so they have to come right after the call that failed.
 */
#include "data/SystemText.h"

#include <windows.h>

#include <string_view>
#include <system_error>

#include "data/LocalMemory_windows.h"
#include "data/SystemPath_windows.h"
#include "data/WideText_windows.h"

std::string utf8Text(std::wstring_view wide_) {
  // The system's call takes a length of 0 for an error, so empty text never reaches it.
  if (wide_.empty()) return {};
  const int wideSize = static_cast<int>(wide_.size());
  // As we pass the length, the size counts no closing null, and the string gets exactly the bytes
  // of the text. A size of 0 is a failure and gives empty text.
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide_.data(), wideSize, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide_.data(), wideSize, text.data(), size, nullptr, nullptr);
  return text;
}

std::wstring wideText(std::string_view text_) {
  if (text_.empty()) return {};
  const int textSize = static_cast<int>(text_.size());
  const int size = ::MultiByteToWideChar(CP_UTF8, 0, text_.data(), textSize, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text_.data(), textSize, wide.data(), size);
  return wide;
}

std::string lastSystemError() {
  // Read before anything else, as the calls below may set an error of their own.
  const DWORD error = ::GetLastError();
  // The system makes the buffer for the message, and writes its address where the text would go.
  LocalMemory<wchar_t> text;
  const DWORD length =
      ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(text.out()), 0, nullptr);
  // When FormatMessageW fails, there may be no buffer; the text is then empty and the number
  // stands in for it below.
  std::string message = utf8Text({text.get(), text.get() == nullptr ? 0 : length});
  // The system's messages end in a full stop and a line end.
  while (!message.empty() && std::string_view(" .\r\n").find(message.back()) != std::string_view::npos) {
    // "Access is denied." with its line end becomes "Access is denied"; a message of nothing but
    // these characters ends up empty.
    message.pop_back();
  }
  // For error 5 without a message, this gives "error 5".
  return message.empty() ? "error " + std::to_string(error) : message;
}

bool lastErrorWasClosedPipe() {
  const DWORD error = ::GetLastError();
  // Windows has two errors for a pipe whose other end is gone: one for a pipe that has ended, one
  // for a pipe that is being closed.
  return error == ERROR_BROKEN_PIPE || error == ERROR_NO_DATA;
}

std::string pathText(const std::filesystem::path& path_) {
  return utf8Text(path_.native());
}

std::filesystem::path shownFullPath(const std::filesystem::path& path_) {
  if (startsWithTwoSeparators(path_.native())) return path_;
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(path_, error);
  return error ? path_ : full;
}

// The environment reaches us in UTF-8 (AccountFolder::ofThisProcess), never in the code page.
std::filesystem::path pathOf(const std::string& text_) {
  return wideText(text_);
}
