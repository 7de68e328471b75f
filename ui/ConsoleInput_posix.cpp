#include "ui/ConsoleInput.h"

#include <signal.h>
#include <sys/select.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "data/SystemText.h"
#include "ui/SignalWatch.h"

namespace {

// Set by us around the wait for input at a terminal, and by the handler when the program continues meanwhile.
volatile sig_atomic_t waitingAtTerminal = 0;
volatile sig_atomic_t continuedWhileWaiting = 0;

// Async-signal-safe: a load and a store.
void noteContinued(int /*signal_*/) {
  if (waitingAtTerminal != 0) continuedWhileWaiting = 1;
}

}  // namespace

struct ConsoleInput::Source {
  int fd;
  bool watchesContinue = false;  // a terminal: a stop while we wait there leaves the prompt to be shown again
  struct sigaction previousContinue {};
};

ConsoleInput::Source* ConsoleInput::makeSource(NativeHandle input_) {
  auto* source = new Source{input_};
  if (::isatty(input_) != 1) return source;
  struct sigaction action {};
  action.sa_handler = noteContinued;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;  // a write that the stop cut short goes on; select is never restarted
  source->watchesContinue = ::sigaction(SIGCONT, &action, &source->previousContinue) == 0;
  return source;
}

void ConsoleInput::SourceDeleter::operator()(Source* source_) const {
  if (source_->watchesContinue) ::sigaction(SIGCONT, &source_->previousContinue, nullptr);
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
  fd_set readable;
  FD_ZERO(&readable);
  int ready = 1;
  if (input < FD_SETSIZE) {
    FD_SET(input, &readable);
    if (pipe >= 0) FD_SET(pipe, &readable);
    continuedWhileWaiting = 0;
    waitingAtTerminal = _source->watchesContinue ? 1 : 0;
    ready = ::select(std::max(input, pipe) + 1, &readable, nullptr, nullptr, nullptr);
    waitingAtTerminal = 0;
  }
  if (ready < 0) {
    if (errno == EINTR || errno == EAGAIN) {
      // Stopped and continued while we waited, which broke the wait: the shell has written below the prompt, and
      // the terminal has dropped what was typed of the line.
      if (continuedWhileWaiting != 0 && _continued) _continued();
      return;
    }
  } else {
    if (input < FD_SETSIZE && !FD_ISSET(input, &readable)) return;  // only the signal pipe: seen by the caller
    const ssize_t got = ::read(_source->fd, _buffer.data(), _buffer.size());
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
  }
  endUnreadable(lastSystemError());
}
