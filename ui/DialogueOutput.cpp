#include "ui/DialogueOutput.h"

#include <string_view>

#include "data/SystemText.h"

DialogueOutput::DialogueOutput(std::ostream& stream_, std::ostream& errors_)
    : _stream(stream_), _errors(errors_), _next(stream_.rdbuf(this)) {}

DialogueOutput::~DialogueOutput() {
  finish();
  _stream.rdbuf(_next);
}

void DialogueOutput::writeAtLineStart(std::ostream& out_, const std::string& line_) {
  _waiting.emplace_back(&out_, line_);
  if (_line.empty()) writeWaiting();
}

void DialogueOutput::lineRead(std::ostream& stream_) {
  auto* dialogue = dynamic_cast<DialogueOutput*>(stream_.rdbuf());
  if (dialogue == nullptr) return;
  dialogue->_line.clear();
  dialogue->writeWaiting();
}

void DialogueOutput::showLineAgain() {
  if (_closed || _line.empty()) return;
  const std::string again = "\n" + _line;
  const auto count = static_cast<std::streamsize>(again.size());
  if (_next->sputn(again.data(), count) != count || _next->pubsync() != 0) fail();
}

bool DialogueOutput::finish() {
  _stream.flush();
  // A buffer put in our place that could not write into ours.
  if (_stream.bad() && !_closed) fail();
  _line.clear();
  writeWaiting();
  return !_told;
}

DialogueOutput::int_type DialogueOutput::overflow(int_type c_) {
  if (traits_type::eq_int_type(c_, traits_type::eof())) return traits_type::not_eof(c_);
  const char c = traits_type::to_char_type(c_);
  return put(&c, 1) == 1 ? c_ : traits_type::eof();
}

std::streamsize DialogueOutput::xsputn(const char* text_, std::streamsize count_) {
  return static_cast<std::streamsize>(put(text_, static_cast<std::size_t>(count_)));
}

int DialogueOutput::sync() {
  if (_closed) return -1;
  if (_next->pubsync() != 0) {
    fail();
    return -1;
  }
  if (_line.empty()) writeWaiting();
  return 0;
}

std::size_t DialogueOutput::put(const char* text_, std::size_t count_) {
  std::size_t done = 0;
  while (done < count_ && !_closed) {
    // Where lines wait, up to the first line end, after which they go out.
    const std::string_view rest(text_ + done, count_ - done);
    const std::size_t end = _waiting.empty() ? std::string_view::npos : rest.find('\n');
    const std::string_view chunk = rest.substr(0, end == std::string_view::npos ? rest.size() : end + 1);
    const auto size = static_cast<std::streamsize>(chunk.size());
    const std::streamsize taken = _next->sputn(chunk.data(), size);
    follow(chunk.substr(0, static_cast<std::size_t>(taken)));
    done += static_cast<std::size_t>(taken);
    if (taken != size) {
      fail();
    } else if (_line.empty() && !_waiting.empty()) {
      sync();
    }
  }
  return done;
}

void DialogueOutput::follow(std::string_view text_) {
  const std::size_t end = text_.rfind('\n');
  if (end == std::string_view::npos) {
    _line += text_;
  } else {
    _line = text_.substr(end + 1);
  }
}

void DialogueOutput::fail() {
  if (_closed) return;
  const bool closedPipe = lastErrorWasClosedPipe();
  const std::string reason = lastSystemError();
  _closed = true;
  _line.clear();  // nothing more shows, so nothing need wait for a line end
  if (!closedPipe) {
    _told = true;
    _errors << "bank: cannot write standard output: " << reason << std::endl;
  }
  writeWaiting();
}

void DialogueOutput::writeWaiting() {
  // The error stream is tied to ours, so a line written there flushes us first, which brings us back here: that
  // second call leaves the lines to this one, which writes them in their order.
  if (_writingWaiting) return;
  _writingWaiting = true;
  for (std::size_t next = 0; next < _waiting.size(); ++next) {
    *_waiting[next].first << _waiting[next].second << std::endl;
  }
  _waiting.clear();
  _writingWaiting = false;
}
