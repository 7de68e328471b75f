#include "ui/ConsoleInput.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "ui/SignalPipe.h"

ConsoleInput::ConsoleInput(std::istream& stream_, int fd_, const SignalPipe& signals_)
    : _stream(stream_),
      _previous(stream_.rdbuf(this)),
      _fd(fd_),
      _signals(signals_),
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
    // The signal pipe turns readable the moment a signal is caught, so one that comes just before we wait still
    // wakes us at once.
    pollfd watched[] = {{_fd, POLLIN, 0}, {_signals.descriptor(), POLLIN, 0}};
    if (::poll(watched, 2, -1) < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
    } else {
      if (watched[0].revents == 0) continue;  // only the signal pipe: seen at the top
      const ssize_t got = ::read(_fd, _buffer.data(), _buffer.size());
      if (got > 0) {
        _next = 0;
        _end = static_cast<std::size_t>(got);
        continue;
      }
      if (got == 0) {
        _ended = true;
        continue;
      }
      if (errno == EINTR || errno == EAGAIN) continue;
    }
    // A console we can no longer read ends the session as the end of input does.
    std::cerr << "bank: cannot read standard input: " << std::strerror(errno) << std::endl;
    _ended = true;
  }
}
