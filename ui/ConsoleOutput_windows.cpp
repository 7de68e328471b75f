#include "ui/ConsoleOutput.h"

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <streambuf>
#include <string>
#include <string_view>

#include "data/WideText_windows.h"

namespace {

// How many bytes of text_ end in a whole UTF-8 character: a character cut short by the end of a write waits for the
// rest of it.
std::size_t wholeCharacters(const std::string& text_) {
  const std::size_t size = text_.size();
  for (std::size_t back = 1; back <= std::min<std::size_t>(size, 4); ++back) {
    const auto byte = static_cast<unsigned char>(text_[size - back]);
    if ((byte & 0xC0) == 0x80) continue;  // inside a character
    const std::size_t length = byte < 0x80 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return length > back ? size - back : size;
  }
  return size;
}

}  // namespace

// Our text, kept until a line end (or a flush) and then written to the console in UTF-16, with the CR LF that the C
// runtime puts before each line end of a file in text mode, as before.
struct ConsoleOutput::Console : std::streambuf {
  Console(std::ostream& stream_, HANDLE console_) : stream(stream_), console(console_), previous(stream_.rdbuf(this)) {}

  int_type overflow(int_type c_) override {
    if (traits_type::eq_int_type(c_, traits_type::eof())) return traits_type::not_eof(c_);
    text += traits_type::to_char_type(c_);
    return c_;
  }

  std::streamsize xsputn(const char* bytes_, std::streamsize count_) override {
    text.append(bytes_, static_cast<std::size_t>(count_));
    return count_;
  }

  int sync() override { return write(wholeCharacters(text)) ? 0 : -1; }

  // The first count_ bytes of text go, written or not: a console that refused them would refuse them again.
  bool write(std::size_t count_) {
    std::wstring wide;
    for (const wchar_t c : wideText(std::string_view(text).substr(0, count_))) {
      if (c == L'\n') wide += L'\r';
      wide += c;
    }
    text.erase(0, count_);
    for (std::size_t done = 0; done < wide.size();) {
      DWORD put = 0;
      const auto chunk = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 4096));
      if (!::WriteConsoleW(console, wide.data() + done, chunk, &put, nullptr) || put == 0) return false;
      done += put;
    }
    return true;
  }

  std::ostream& stream;
  const HANDLE console;
  std::streambuf* const previous;
  std::string text;
};

ConsoleOutput::ConsoleOutput(std::ostream& stream_, NativeHandle output_) {
  DWORD mode = 0;
  if (output_ != noHandle && ::GetConsoleMode(output_, &mode)) _console = std::make_unique<Console>(stream_, output_);
}

ConsoleOutput::~ConsoleOutput() {
  if (!_console) return;
  _console->write(_console->text.size());
  _console->stream.rdbuf(_console->previous);
}

NativeHandle ConsoleOutput::standardOutput() {
  const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
  return output == INVALID_HANDLE_VALUE ? noHandle : output;
}

NativeHandle ConsoleOutput::standardError() {
  const HANDLE output = ::GetStdHandle(STD_ERROR_HANDLE);
  return output == INVALID_HANDLE_VALUE ? noHandle : output;
}
