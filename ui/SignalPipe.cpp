#include "ui/SignalPipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <cstring>

namespace {

volatile sig_atomic_t caughtSignal = 0;
volatile sig_atomic_t pipeWriteEnd = -1;

// Async-signal-safe: a store and a write. The pipe never blocks us; once it holds a byte it stays readable.
void noteSignal(int signal_) {
  const int savedErrno = errno;
  if (caughtSignal == 0) caughtSignal = signal_;
  const char byte = 0;
  [[maybe_unused]] const ssize_t written = ::write(pipeWriteEnd, &byte, 1);
  errno = savedErrno;
}

}  // namespace

SignalPipe::SignalPipe() : _readEnd(-1), _writeEnd(-1), _previous{}, _installed{} {
  assert(pipeWriteEnd < 0);
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
    _error = std::strerror(errno);
    return;
  }
  // With a standard stream closed, the pipe would take its number, and the console would wait on the pipe for input.
  for (int& end : ends) {
    if (end > STDERR_FILENO) continue;
    const int moved = ::fcntl(end, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    if (moved < 0) _error = std::strerror(errno);
    ::close(end);
    end = moved;
  }
  if (!_error.empty()) {
    for (const int end : ends) {
      if (end >= 0) ::close(end);
    }
    return;
  }
  _readEnd = ends[0];
  _writeEnd = ends[1];
  caughtSignal = 0;
  pipeWriteEnd = _writeEnd;
  struct sigaction action {};
  action.sa_handler = noteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;  // output and file writes go on; only our own wait for input has to wake up
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    if (::sigaction(kSignals[i], nullptr, &_previous[i]) != 0) continue;
    if (_previous[i].sa_handler == SIG_IGN) continue;
    _installed[i] = ::sigaction(kSignals[i], &action, nullptr) == 0;
  }
}

SignalPipe::~SignalPipe() {
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    if (_installed[i]) ::sigaction(kSignals[i], &_previous[i], nullptr);
  }
  pipeWriteEnd = -1;
  if (_readEnd >= 0) ::close(_readEnd);
  if (_writeEnd >= 0) ::close(_writeEnd);
}

int SignalPipe::caught() const {
  return caughtSignal;
}

void SignalPipe::endByCaughtSignal() {
  const int signal = caughtSignal;
  if (signal == 0) return;
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  if (::sigaction(signal, &standard, nullptr) == 0 && ::sigprocmask(SIG_UNBLOCK, &only, nullptr) == 0) {
    ::raise(signal);
  }
}
