#include "ui/SignalWatch.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/select.h>
#include <unistd.h>

#include <array>
#include <cassert>
#include <cerrno>
#include <cstdint>
#include <string>

#include "data/SystemText.h"

namespace {

constexpr std::array<int, 3> kSignals{SIGINT, SIGTERM, SIGHUP};

volatile sig_atomic_t caughtSignal = 0;
volatile sig_atomic_t continuesSoFar = 0;  // stored by the handler of SIGCONT alone, which no SIGCONT interrupts
volatile sig_atomic_t pipeWriteEnd = -1;

// Async-signal-safe: a write, which never blocks us.
void wake() {
  const char byte = 0;
  [[maybe_unused]] const ssize_t written = ::write(pipeWriteEnd, &byte, 1);
}

// Once the pipe holds the byte of a caught signal, it stays readable.
void noteSignal(int signal_) {
  const int savedErrno = errno;
  if (caughtSignal == 0) caughtSignal = signal_;
  wake();
  errno = savedErrno;
}

// We count before we write: whoever the byte wakes finds the continue counted.
void noteContinue(int /*signal_*/) {
  const int savedErrno = errno;
  continuesSoFar = continuesSoFar < SIG_ATOMIC_MAX ? continuesSoFar + 1 : 0;
  wake();
  errno = savedErrno;
}

// Makes end_, one end of the pipe, ours alone: past the standard streams (with one of them closed, the pipe would take
// its number, and the console would wait on the pipe for input), kept from the programs we start, never blocking. We
// make the pipe with pipe and set its flags with fcntl, as every system can; we have one thread, so no program starts
// in between. Gives the system's reason when it cannot; end_ is then -1 or a descriptor to close.
std::string setApart(int& end_) {
  if (end_ <= STDERR_FILENO) {
    const int moved = ::fcntl(end_, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    const std::string error = moved < 0 ? lastSystemError() : "";
    ::close(end_);
    end_ = moved;
    if (moved < 0) return error;
  }
  const int statusFlags = ::fcntl(end_, F_GETFL);
  if (::fcntl(end_, F_SETFD, FD_CLOEXEC) != 0 || statusFlags < 0 ||
      ::fcntl(end_, F_SETFL, statusFlags | O_NONBLOCK) != 0) {
    return lastSystemError();
  }
  return "";
}

}  // namespace

struct SignalWatch::Watch {
  int readEnd = -1;
  int writeEnd = -1;
  std::array<struct sigaction, kSignals.size()> previous{};
  std::array<bool, kSignals.size()> installed{};
  struct sigaction previousContinue {};
  bool continueInstalled = false;
};

SignalWatch::SignalWatch(NativeHandle input_) : _watch(std::make_unique<Watch>()) {
  assert(pipeWriteEnd < 0);
  int ends[2];
  if (::pipe(ends) != 0) {
    _error = lastSystemError();
    return;
  }
  for (int& end : ends) {
    if (_error.empty()) _error = setApart(end);
  }
  // The console waits with select, which watches no descriptor from FD_SETSIZE on.
  if (_error.empty() && ends[0] >= FD_SETSIZE) {
    _error = "descriptor " + std::to_string(ends[0]) + " is out of select's reach (FD_SETSIZE " +
             std::to_string(FD_SETSIZE) + ")";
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
  continuesSoFar = 0;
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
  // A continue goes on with the program whatever its action, so one that was ignored is still ours to watch. Only at
  // a terminal does the shell write below our prompt while we are stopped.
  if (::isatty(input_) != 1) return;
  action.sa_handler = noteContinue;
  _watch->continueInstalled = ::sigaction(SIGCONT, &action, &_watch->previousContinue) == 0;
}

SignalWatch::~SignalWatch() {
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    if (_watch->installed[i]) ::sigaction(kSignals[i], &_watch->previous[i], nullptr);
  }
  if (_watch->continueInstalled) ::sigaction(SIGCONT, &_watch->previousContinue, nullptr);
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

int SignalWatch::continues() const {
  return continuesSoFar;
}

bool SignalWatch::continuedSince(int& seen_) const {
  if (_watch->readEnd < 0) return false;
  // We empty the pipe before we count: a continue that comes in between is counted now, and its byte, left in the
  // pipe, wakes the next wait for nothing more.
  std::array<char, 64> bytes;
  ssize_t got = 0;
  do {
    got = ::read(_watch->readEnd, bytes.data(), bytes.size());
  } while (got > 0 || (got < 0 && errno == EINTR));
  if (caughtSignal != 0) wake();  // its byte may have gone with the others
  const int now = continuesSoFar;
  if (now == seen_) return false;
  seen_ = now;
  return true;
}

std::string SignalWatch::helpSentences() {
  return "Ctrl-C, kill and a closed terminal log out a logged-in user and end the program. Every change is saved the "
         "moment it is made.";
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
