/*
 * Hands out buffered input one character at a time: underflow peeks, uflow takes, and both look
 * for a caught signal first.
 */
#include "ui/ConsoleInput.h"

#include "ui/SignalWatch.h"

ConsoleInput::int_type ConsoleInput::underflow() {
  return fill() ? traits_type::to_int_type(_buffer[_next]) : traits_type::eof();
}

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
    // May return with neither bytes nor an end, hence the loop.
    receive();
  }
}
