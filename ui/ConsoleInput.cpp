/*
 * Serves a stream's characters one at a time from _buffer, which receive() refills, with a look at
 * the signals before each one.
 */
#include "ui/ConsoleInput.h"

#include <iostream>

#include "ui/SignalWatch.h"

ConsoleInput::ConsoleInput(std::istream& stream_, NativeHandle input_, const SignalWatch& signals_)
    : _stream(stream_),
      _previous(stream_.rdbuf(this)),
      _signals(signals_),
      _source(makeSource(input_)),
      _buffer{},
      _next(0),
      _end(0),
      _ended(false) {}

ConsoleInput::~ConsoleInput() {
  _stream.rdbuf(_previous);
}

ConsoleInput::int_type ConsoleInput::underflow() {
  return fill() ? traits_type::to_int_type(_buffer[_next]) : traits_type::eof();
}

// Unlike underflow(), which only peeks, this moves _next past the character.
ConsoleInput::int_type ConsoleInput::uflow() {
  return fill() ? traits_type::to_int_type(_buffer[_next++]) : traits_type::eof();
}

bool ConsoleInput::fill() {
  while (true) {
    if (_signals.caught() != 0) {
      _stream.setstate(std::ios::badbit);  // the signal wins over whatever has arrived
      return false;
    }
    if (_next < _end) return true;
    if (_ended) return false;
    // This may return with no bytes, after a signal or an interrupted read, so the loop checks
    // everything again.
    receive();
  }
}

void ConsoleInput::endUnreadable(const std::string& reason_) {
  std::cerr << "bank: cannot read standard input: " << reason_ << std::endl;
  _ended = true;
}
