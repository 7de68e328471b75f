#include "ui/HiddenEntry.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>

#include "ui/ConsoleInput.h"

namespace {

// What the stop handler needs, set before it is installed and left alone while it may run.
volatile sig_atomic_t hiddenTerminal = -1;  // the descriptor of the terminal whose echo is off; -1 while none is
termios shownModes{};                       // the terminal's modes as we found them
termios hiddenModes{};                      // the same without the echo

sigset_t onlyStops() {
  sigset_t stops;
  sigemptyset(&stops);
  sigaddset(&stops, SIGTSTP);
  return stops;
}

// Ctrl-Z: the shell gets its terminal back as we found it, echoing; once we continue (fg), the echo is off again.
// Async-signal-safe: tcsetattr, sigaction, sigprocmask and raise alone. We stop inside raise, as the signal's own
// action stops us; SIGTSTP stays blocked around the rest, so no second stop comes before we are ready for it.
void stopShown(int /*signal_*/) {
  const int savedErrno = errno;
  const int terminal = hiddenTerminal;
  ::tcsetattr(terminal, TCSANOW, &shownModes);
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  struct sigaction ours {};
  const sigset_t stops = onlyStops();
  if (::sigaction(SIGTSTP, &standard, &ours) == 0) {
    ::sigprocmask(SIG_UNBLOCK, &stops, nullptr);
    ::raise(SIGTSTP);
    ::sigprocmask(SIG_BLOCK, &stops, nullptr);
    ::sigaction(SIGTSTP, &ours, nullptr);
  }
  ::tcsetattr(terminal, TCSANOW, &hiddenModes);
  errno = savedErrno;
}

// Holds SIGTSTP back for its lifetime, so that a stop never finds the terminal half set.
class StopsHeld {
 public:
  StopsHeld() {
    const sigset_t stops = onlyStops();
    ::sigprocmask(SIG_BLOCK, &stops, &_previous);
  }
  ~StopsHeld() { ::sigprocmask(SIG_SETMASK, &_previous, nullptr); }
  StopsHeld(const StopsHeld&) = delete;
  StopsHeld& operator=(const StopsHeld&) = delete;

 private:
  sigset_t _previous;
};

}  // namespace

struct HiddenEntry::Terminal {
  int fd = -1;  // while the echo is off
  struct sigaction previousStop {};
  bool stopInstalled = false;
};

HiddenEntry::HiddenEntry(std::istream& stream_) : _terminal(std::make_unique<Terminal>()) {
  const auto* console = dynamic_cast<const ConsoleInput*>(stream_.rdbuf());
  if (console == nullptr) return;
  const int fd = console->handle();
  termios modes{};
  // Not a terminal, or one that shows nothing already.
  if (::tcgetattr(fd, &modes) != 0 || (modes.c_lflag & ECHO) == 0) return;
  assert(hiddenTerminal < 0);
  const StopsHeld held;
  shownModes = modes;
  hiddenModes = modes;
  hiddenModes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL);  // the line end is ours to show
  hiddenTerminal = fd;
  if (::tcsetattr(fd, TCSANOW, &hiddenModes) != 0) {
    hiddenTerminal = -1;
    return;
  }
  _terminal->fd = fd;
  // A stop that was ignored when we started (a shell without job control) stays ignored.
  if (::sigaction(SIGTSTP, nullptr, &_terminal->previousStop) != 0 || _terminal->previousStop.sa_handler == SIG_IGN) {
    return;
  }
  struct sigaction action {};
  action.sa_handler = stopShown;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;  // as for the session's signals: a write that a stop cut short goes on
  _terminal->stopInstalled = ::sigaction(SIGTSTP, &action, nullptr) == 0;
}

HiddenEntry::~HiddenEntry() {
  if (_terminal->fd < 0) return;
  const StopsHeld held;
  if (_terminal->stopInstalled) ::sigaction(SIGTSTP, &_terminal->previousStop, nullptr);
  ::tcsetattr(_terminal->fd, TCSANOW, &shownModes);
  hiddenTerminal = -1;
}

void HiddenEntry::endLine() const {
  if (_terminal->fd < 0) return;
  // Standard input is open for writing too when a shell gives it the terminal; when it is not, we open the terminal.
  if (::write(_terminal->fd, "\n", 1) == 1) return;
  const char* name = ::ttyname(_terminal->fd);
  const int terminal = name == nullptr ? -1 : ::open(name, O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (terminal < 0) return;
  [[maybe_unused]] const ssize_t written = ::write(terminal, "\n", 1);
  ::close(terminal);
}
