#include "actions/HeldOutput.h"

#include <iostream>
#include <new>

HeldOutput::HeldOutput() : _output(_pieces, false), _errors(_pieces, true), _lost(false) {
  hold(std::cout, _output, _shownOutput);
}

HeldOutput::~HeldOutput() {
  releaseErrors();
  putBack(std::cout, _shownOutput);
}

void HeldOutput::holdErrors() {
  if (_shownErrors.buffer == nullptr) hold(std::cerr, _errors, _shownErrors);
}

void HeldOutput::releaseErrors() {
  putBack(std::cerr, _shownErrors);
}

void HeldOutput::show() {
  releaseErrors();
  putBack(std::cout, _shownOutput);
  if (_lost) throw std::bad_alloc();
  for (const Piece& piece : _pieces) (piece.isError ? std::cerr : std::cout) << piece.text;
  std::cout << std::flush;
  _pieces.clear();
}

// The state first: rdbuf() clears it.
void HeldOutput::hold(std::ostream& stream_, Recorder& recorder_, Shown& shown_) {
  shown_.state = stream_.rdstate();
  shown_.buffer = stream_.rdbuf(&recorder_);
}

// A stream fails, instead of throwing, where a piece cannot grow: we note it, for show() to tell. rdbuf() clears the
// state a stream had, so one that had failed before we held it stays failed.
void HeldOutput::putBack(std::ostream& stream_, Shown& shown_) {
  if (shown_.buffer == nullptr) return;
  if (stream_.bad()) _lost = true;
  stream_.rdbuf(shown_.buffer);
  stream_.setstate(shown_.state);
  shown_.buffer = nullptr;
}

HeldOutput::Recorder::int_type HeldOutput::Recorder::overflow(int_type c_) {
  if (traits_type::eq_int_type(c_, traits_type::eof())) return traits_type::not_eof(c_);
  const char c = traits_type::to_char_type(c_);
  return xsputn(&c, 1) == 1 ? c_ : traits_type::eof();
}

// A piece that cannot grow throws, and the stream that writes it catches that and fails.
std::streamsize HeldOutput::Recorder::xsputn(const char* text_, std::streamsize count_) {
  if (_pieces.empty() || _pieces.back().isError != _isError) _pieces.push_back({_isError, {}});
  _pieces.back().text.append(text_, static_cast<std::size_t>(count_));
  return count_;
}
