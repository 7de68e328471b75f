#include "tests/support/TerminalProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

// Where openpty is declared: the build finds out (BANK_HAVE_PTY_H, BANK_HAVE_UTIL_H), this is the one place that
// asks.
#if BANK_HAVE_PTY_H
#include <pty.h>  // Linux
#elif BANK_HAVE_UTIL_H
#include <util.h>  // macOS, NetBSD, OpenBSD
#else
#include <libutil.h>  // FreeBSD
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "tests/support/ChildEnvironment_posix.h"

namespace {

using Clock = std::chrono::steady_clock;

// What the job-control parent tells the test, one whole record per write.
struct Report {
  char kind;  // 'p': the bank's process id; 's': it has stopped; 'e': it has ended, with its wait status
  int value;
};

// Whether fd_ has something to read within timeout_. select, not poll: macOS's poll cannot wait on a terminal.
bool readable(int fd_, std::chrono::milliseconds timeout_) {
  fd_set watched;
  FD_ZERO(&watched);
  FD_SET(fd_, &watched);
  timeval wait{static_cast<time_t>(timeout_.count() / 1000), static_cast<suseconds_t>(timeout_.count() % 1000 * 1000)};
  return ::select(fd_ + 1, &watched, nullptr, nullptr, &wait) > 0;
}

void ensure(bool ok_, const char* what_) {
  if (!ok_) throw std::runtime_error(std::string(what_) + ": " + std::strerror(errno));
}

void tell(int reports_, char kind_, int value_) {
  const Report report{kind_, value_};
  [[maybe_unused]] const ssize_t written = ::write(reports_, &report, sizeof report);
}

// The bank, at the terminal as its foreground job, with the signal dispositions a shell gives a job, but for the
// ignored_ ones.
[[noreturn]] void runBank(const char* program_, char* const* argv_, char* const* envp_,
                          const std::vector<int>& ignored_) {
  ::setpgid(0, 0);
  ::tcsetpgrp(STDIN_FILENO, ::getpid());
  for (const int signal : {SIGTTOU, SIGTTIN, SIGTSTP, SIGPIPE, SIGINT, SIGTERM, SIGHUP}) ::signal(signal, SIG_DFL);
  for (const int signal : ignored_) ::signal(signal, SIG_IGN);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  ::execve(program_, argv_, envp_);
  ::_exit(127);
}

// The shell of the terminal's session: starts the bank as its foreground job, takes the terminal back when the job
// stops, gives it back and continues the job when the test says 'c', and says how the job ended. Only system calls
// after the fork.
[[noreturn]] void runShell(int terminal_, int reports_, int commands_, const char* output_, const char* program_,
                           char* const* argv_, char* const* envp_, const std::vector<int>& ignored_) {
  ::setsid();
  if (::ioctl(terminal_, TIOCSCTTY, 0) != 0) ::_exit(126);
  for (int fd = 0; fd < 3; ++fd) ::dup2(terminal_, fd);
  if (output_ != nullptr) {
    const int file = ::open(output_, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (file < 0 || ::dup2(file, STDOUT_FILENO) < 0) ::_exit(126);
    ::close(file);
  }
  ::signal(SIGTTOU, SIG_IGN);  // a shell sets the foreground job from the background
  const pid_t bank = ::fork();
  if (bank == 0) runBank(program_, argv_, envp_, ignored_);
  ::setpgid(bank, bank);
  ::tcsetpgrp(STDIN_FILENO, bank);
  tell(reports_, 'p', bank);
  while (true) {
    int status = 0;
    const pid_t waited = ::waitpid(bank, &status, WUNTRACED);
    if (waited < 0 && errno != EINTR) ::_exit(1);
    if (waited != bank) continue;
    if (!WIFSTOPPED(status)) {
      tell(reports_, 'e', status);
      ::_exit(0);
    }
    ::tcsetpgrp(STDIN_FILENO, ::getpgrp());
    tell(reports_, 's', 0);
    char command = 0;
    if (::read(commands_, &command, 1) != 1) ::kill(bank, SIGKILL);
    ::tcsetpgrp(STDIN_FILENO, bank);
    ::kill(-bank, SIGCONT);
  }
}

}  // namespace

struct TerminalProcess::Session {
  int master = -1;
  int terminal = -1;  // its other side, which we keep open to read the modes, even after the bank has gone
  int reports = -1;
  int commands = -1;
  pid_t shell = -1;
  pid_t bank = -1;
  bool stopped = false;
  std::optional<BankProcess::Ending> ending;
};

TerminalProcess::TerminalProcess(const std::filesystem::path& folder_,
                                 const std::optional<std::filesystem::path>& output_,
                                 const std::vector<std::string>& arguments_, const std::vector<int>& ignored_)
    : _session(std::make_unique<Session>()) {
  // Everything the children need is made before the fork.
  const std::string output = output_ ? output_->string() : "";
  std::string program = BankProcess::executable().string();
  std::vector<std::string> arguments = arguments_;
  std::vector<char*> argv{program.data()};
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment = childEnvironment(folder_, {});
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);

  Session& session = *_session;
  ensure(::openpty(&session.master, &session.terminal, nullptr, nullptr, nullptr) == 0, "openpty");
  int reports[2], commands[2];
  ensure(::pipe(reports) == 0 && ::pipe(commands) == 0, "pipe");
  session.shell = ::fork();
  ensure(session.shell >= 0, "fork");
  if (session.shell == 0) {
    ::close(session.master);
    ::close(reports[0]);
    ::close(commands[1]);
    runShell(session.terminal, reports[1], commands[0], output_ ? output.c_str() : nullptr, program.c_str(),
             argv.data(), envp.data(), ignored_);
  }
  ::close(reports[1]);
  ::close(commands[0]);
  session.reports = reports[0];
  session.commands = commands[1];
  ensure(::fcntl(session.master, F_SETFL, O_NONBLOCK) == 0, "fcntl");
  for (const int fd : {session.master, session.terminal, session.reports, session.commands}) {
    ensure(::fcntl(fd, F_SETFD, FD_CLOEXEC) == 0, "fcntl");  // none of them for another child of ours
  }
  ::signal(SIGPIPE, SIG_IGN);
}

TerminalProcess::~TerminalProcess() {
  Session& session = *_session;
  while (session.bank < 0 && readReport(std::chrono::milliseconds(1000))) {
  }
  if (session.bank > 0 && !session.ending) ::kill(session.bank, SIGKILL);
  ::kill(session.shell, SIGKILL);
  ::waitpid(session.shell, nullptr, 0);
  for (const int fd : {session.master, session.terminal, session.reports, session.commands}) ::close(fd);
}

void TerminalProcess::type(const std::string& keys_) {
  ensure(::write(_session->master, keys_.data(), keys_.size()) == static_cast<ssize_t>(keys_.size()), "write");
}

bool TerminalProcess::waitForScreen(const std::string& text_, std::chrono::milliseconds timeout_, std::size_t from_) {
  const Clock::time_point deadline = Clock::now() + timeout_;
  while (_screen.find(text_, from_) == std::string::npos) {
    if (Clock::now() >= deadline) return false;
    if (_session->ending) {
      readScreen(std::chrono::milliseconds(100));  // the last of its output may still be on its way
      return _screen.find(text_, from_) != std::string::npos;
    }
    readScreen(std::chrono::milliseconds(20));
    readReport(std::chrono::milliseconds(0));
  }
  return true;
}

bool TerminalProcess::echoes() const {
  termios modes{};
  ensure(::tcgetattr(_session->terminal, &modes) == 0, "tcgetattr");
  return (modes.c_lflag & ECHO) != 0;
}

bool TerminalProcess::waitForEcho(bool on_, std::chrono::milliseconds timeout_) const {
  const Clock::time_point deadline = Clock::now() + timeout_;
  while (echoes() != on_) {
    if (Clock::now() >= deadline) return false;
    ::usleep(5000);
  }
  return true;
}

bool TerminalProcess::waitForStop(std::chrono::milliseconds timeout_) {
  const Clock::time_point deadline = Clock::now() + timeout_;
  while (!_session->stopped && !_session->ending && Clock::now() < deadline) {
    readScreen(std::chrono::milliseconds(0));
    readReport(std::chrono::milliseconds(20));
  }
  return _session->stopped;
}

void TerminalProcess::resume() {
  _session->stopped = false;
  ensure(::write(_session->commands, "c", 1) == 1, "write");
}

void TerminalProcess::signal(int signal_) {
  while (_session->bank < 0 && readReport(std::chrono::milliseconds(1000))) {
  }
  ensure(_session->bank > 0 && !_session->ending && ::kill(_session->bank, signal_) == 0, "kill");
}

std::optional<BankProcess::Ending> TerminalProcess::wait(std::chrono::milliseconds timeout_) {
  const Clock::time_point deadline = Clock::now() + timeout_;
  while (!_session->ending && Clock::now() < deadline) {
    readScreen(std::chrono::milliseconds(0));
    readReport(std::chrono::milliseconds(20));
  }
  if (_session->ending) readScreen(std::chrono::milliseconds(100));
  return _session->ending;
}

// Until nothing more comes for timeout_: a terminal hands on what was written to it a little later.
void TerminalProcess::readScreen(std::chrono::milliseconds timeout_) {
  while (true) {
    if (!readable(_session->master, timeout_)) return;
    char buffer[4096];
    const ssize_t got = ::read(_session->master, buffer, sizeof buffer);
    if (got <= 0) return;
    std::string text(buffer, static_cast<std::size_t>(got));
    std::erase(text, '\r');
    _screen += text;
  }
}

bool TerminalProcess::readReport(std::chrono::milliseconds timeout_) {
  if (!readable(_session->reports, timeout_)) return false;
  Report report{};
  if (::read(_session->reports, &report, sizeof report) != static_cast<ssize_t>(sizeof report)) return false;
  if (report.kind == 'p') _session->bank = report.value;
  if (report.kind == 's') _session->stopped = true;
  if (report.kind == 'e') _session->ending.emplace(report.value);
  return true;
}
