#include "ui/SignalWatch.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cassert>
#include <cerrno>

#include "data/SystemText.h"

namespace {

constexpr std::array<int, 3> kSignals{SIGINT, SIGTERM, SIGHUP};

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

struct SignalWatch::Watch {
  int readEnd = -1;
  int writeEnd = -1;
  std::array<struct sigaction, kSignals.size()> previous{};
  std::array<bool, kSignals.size()> installed{};
};

SignalWatch::SignalWatch() : _watch(std::make_unique<Watch>()) {
  assert(pipeWriteEnd < 0);
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
    _error = lastSystemError();
    return;
  }
  // With a standard stream closed, the pipe would take its number, and the console would wait on the pipe for input.
  for (int& end : ends) {
    if (end > STDERR_FILENO) continue;
    const int moved = ::fcntl(end, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    if (moved < 0) _error = lastSystemError();
    ::close(end);
    end = moved;
  }
  if (!_error.empty()) {
    for (const int end : ends) {
      if (end >= 0) ::close(end);
    }
    return;
  }
  _watch->readEnd = ends[0];
  _watch->writeEnd = ends[1];
  caughtSignal = 0;
  pipeWriteEnd = _watch->writeEnd;
  struct sigaction action {};
  action.sa_handler = noteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;  // output and file writes go on; only our own wait for input has to wake up
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    if (::sigaction(kSignals[i], nullptr, &_watch->previous[i]) != 0) continue;
    if (_watch->previous[i].sa_handler == SIG_IGN) continue;
    _watch->installed[i] = ::sigaction(kSignals[i], &action, nullptr) == 0;
  }
}

SignalWatch::~SignalWatch() {
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    if (_watch->installed[i]) ::sigaction(kSignals[i], &_watch->previous[i], nullptr);
  }
  pipeWriteEnd = -1;
  if (_watch->readEnd >= 0) ::close(_watch->readEnd);
  if (_watch->writeEnd >= 0) ::close(_watch->writeEnd);
}

bool SignalWatch::isWatching() const {
  return _watch->readEnd >= 0;
}

NativeHandle SignalWatch::handle() const {
  return _watch->readEnd;
}

int SignalWatch::caught() const {
  return caughtSignal;
}

std::vector<std::string> SignalWatch::helpLines() {
  return {"Ctrl-C, kill and a closed terminal log out a logged-in user, so the changes are saved, and end the",
          "program."};
}

void SignalWatch::endByCaughtSignal() {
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
