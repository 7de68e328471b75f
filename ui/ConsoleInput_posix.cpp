#include "ui/ConsoleInput.h"

#include <sys/select.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "data/SystemText.h"
#include "ui/SignalWatch.h"

struct ConsoleInput::Source {
  int fd;
};

ConsoleInput::Source* ConsoleInput::makeSource(NativeHandle input_) {
  return new Source{input_};
}

void ConsoleInput::SourceDeleter::operator()(Source* source_) const {
  delete source_;
}

NativeHandle ConsoleInput::standardInput() {
  return STDIN_FILENO;
}

NativeHandle ConsoleInput::handle() const {
  return _source->fd;
}

void ConsoleInput::receive() {
  // The signal pipe turns readable the moment a signal is caught, so one that comes just before we wait still wakes
  // us at once. We wait with select, as every system can on a terminal, a pipe and a file; it watches no descriptor
  // from FD_SETSIZE on, where we read without waiting (SignalWatch keeps its pipe below it).
  const int input = _source->fd;
  const int pipe = _signals.handle();
  // A continue that came before this wait found no prompt of ours waiting; it leaves a byte that wakes us for nothing.
  int continues = _signals.continues();
  while (input < FD_SETSIZE) {
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(input, &readable);
    if (pipe >= 0) FD_SET(pipe, &readable);
    if (::select(std::max(input, pipe) + 1, &readable, nullptr, nullptr, nullptr) < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;  // a handler's byte, if it wrote one, wakes the next select
      endUnreadable(lastSystemError());
      return;
    }
    if (pipe >= 0 && FD_ISSET(pipe, &readable)) {
      if (_signals.caught() != 0) return;  // seen by the caller
      // Stopped and continued while we waited: the shell has written below the prompt, and the terminal has dropped
      // what was typed of the line.
      if (_signals.continuedSince(continues) && _continued) _continued();
    }
    if (FD_ISSET(input, &readable)) break;
  }
  const ssize_t got = ::read(input, _buffer.data(), _buffer.size());
  if (got > 0) {
    _next = 0;
    _end = static_cast<std::size_t>(got);
    return;
  }
  if (got == 0) {
    _ended = true;
    return;
  }
  if (errno == EINTR || errno == EAGAIN) return;
  endUnreadable(lastSystemError());
}
