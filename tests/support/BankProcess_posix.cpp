#include "tests/support/BankProcess.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string_view>

#include "tests/support/ChildEnvironment_posix.h"
#include "tests/support/TempFolder.h"

extern char** environ;

struct BankProcess::Child {
  pid_t pid = -1;  // until it is reaped
  int input = -1;
  int outputPipe = -1;
  int errorPipe = -1;
  std::optional<Ending> ending;
  // In a coverage build, where a child run as another user writes its coverage counts; removed after the child ends.
  std::optional<TempFolder> counts;
};

namespace {

void check(bool ok_, const char* what_) {
  if (!ok_) throw std::runtime_error(std::string(what_) + ": " + std::strerror(errno));
}

// A pipe whose end on our side does not block and neither end leaks into other children. pipe and then fcntl, as every
// system can: no test starts a program from another thread in between.
void makePipe(int (&ends_)[2], int ourEnd_) {
  check(::pipe(ends_) == 0, "pipe");
  for (const int end : ends_) check(::fcntl(end, F_SETFD, FD_CLOEXEC) == 0, "fcntl");
  check(::fcntl(ends_[ourEnd_], F_SETFL, O_NONBLOCK) == 0, "fcntl");
  // We wait on our ends with select, which watches none from FD_SETSIZE on.
  if (ends_[ourEnd_] >= FD_SETSIZE) throw std::runtime_error("pipe: descriptor past FD_SETSIZE");
}

void closeQuietly(int& fd_) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace

// Ours, with the account folder and the old place of the accounts both at folder_, then the test's own changes.
std::vector<std::string> childEnvironment(const std::filesystem::path& folder_,
                                          const std::map<std::string, std::optional<std::string>>& changes_) {
  std::map<std::string, std::optional<std::string>> changes{{"BANK_DIR", folder_.string()},
                                                            {"TMPDIR", folder_.string()}};
  for (const auto& [name, value] : changes_) changes[name] = value;
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view text(*entry);
    if (changes.count(std::string(text.substr(0, text.find('=')))) == 0) environment.emplace_back(text);
  }
  for (const auto& [name, value] : changes) {
    if (value) environment.push_back(name + "=" + *value);
  }
  return environment;
}

bool BankProcess::Ending::exitedWith(int code_) const {
  return WIFEXITED(_native) && WEXITSTATUS(_native) == code_;
}

bool BankProcess::Ending::wasKilled() const {
  return wasSignalled(SIGKILL);
}

bool BankProcess::Ending::wasSignalled(int signal_) const {
  return WIFSIGNALED(_native) && WTERMSIG(_native) == signal_;
}

std::string BankProcess::Ending::text() const {
  if (WIFEXITED(_native)) return "exit code " + std::to_string(WEXITSTATUS(_native));
  if (WIFSIGNALED(_native)) return std::string("ended by ") + ::strsignal(WTERMSIG(_native));
  return "wait status " + std::to_string(_native);
}

BankProcess::BankProcess(const std::filesystem::path& folder_, const Options& options_)
    : _child(std::make_unique<Child>()) {
  // A program that has ended must not take the test with it when we write to its input.
  ::signal(SIGPIPE, SIG_IGN);

  // Everything the child needs is made before the fork: after it, the child only calls the system.
  const std::string program = options_.program.value_or(executable()).string();
  std::vector<std::string> arguments{program};
  arguments.insert(arguments.end(), options_.arguments.begin(), options_.arguments.end());
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::map<std::string, std::optional<std::string>> changes = options_.environment;
  if (BANK_COVERAGE && options_.user) {
    // Its counts would go beside the objects of the build, where another user may not write, and it would say so on
    // standard error; they go in a folder of that user's instead, and are left out of the figures.
    std::optional<TempFolder>& counts = _child->counts;
    counts.emplace(TempFolder::openToEveryone().value_or(std::filesystem::temp_directory_path()));
    check(::chown(counts->path().c_str(), *options_.user, static_cast<gid_t>(-1)) == 0, "chown");
    changes["GCOV_PREFIX"] = counts->path().string();
  }
  std::vector<std::string> environment = childEnvironment(folder_, changes);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);

  int input[2], output[2], errors[2];
  makePipe(input, 1);
  makePipe(output, 0);
  makePipe(errors, 0);
  const pid_t pid = ::fork();
  check(pid >= 0, "fork");
  if (pid == 0) {
    // The child starts with the signal dispositions a shell would give it.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    for (const int signal : {SIGPIPE, SIGINT, SIGTERM, SIGHUP}) ::signal(signal, SIG_DFL);
    bool ok = ::dup2(input[0], 0) == 0 && ::dup2(output[1], 1) == 1 &&
              ::dup2(options_.errorsWithOutput ? output[1] : errors[1], 2) == 2;
    for (const int stream : options_.closedStreams) ok = ok && ::close(stream) == 0;
    if (ok && options_.outputFile) {
      const int file = ::open(options_.outputFile->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      ok = file >= 0 && ::dup2(file, 1) == 1;
    }
    if (ok && options_.group) ok = ::setgroups(0, nullptr) == 0 && ::setgid(*options_.group) == 0;
    if (ok && options_.user) ok = ::setuid(*options_.user) == 0;
    if (ok) ::execve(program.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(input[0]);
  ::close(output[1]);
  ::close(errors[1]);
  _child->pid = pid;
  _child->input = input[1];
  _child->outputPipe = output[0];
  if (options_.outputUnread) closeQuietly(_child->outputPipe);
  _child->errorPipe = errors[0];
}

BankProcess::~BankProcess() {
  if (_child->pid > 0) {
    ::kill(_child->pid, SIGKILL);
    ::waitpid(_child->pid, nullptr, 0);
  }
  closeQuietly(_child->input);
  closeQuietly(_child->outputPipe);
  closeQuietly(_child->errorPipe);
}

void BankProcess::send(const std::string& input_) {
  std::size_t done = 0;
  while (done < input_.size() && _child->input >= 0) {
    const ssize_t put = ::write(_child->input, input_.data() + done, input_.size() - done);
    if (put > 0) {
      done += static_cast<std::size_t>(put);
    } else if (put < 0 && errno == EAGAIN) {
      readAvailable(std::chrono::milliseconds(10));  // it may be waiting for us to read before it reads on
    } else if (put < 0 && errno != EINTR) {
      return;  // it has ended
    }
  }
}

void BankProcess::closeInput() {
  closeQuietly(_child->input);
}

void BankProcess::kill() {
  signal(SIGKILL);
}

void BankProcess::signal(int signal_) {
  if (_child->pid <= 0) throw std::logic_error("the program has ended and was reaped: there is none to signal");
  check(::kill(_child->pid, signal_) == 0, "kill");
}

std::optional<BankProcess::Ending> BankProcess::ended() {
  if (_child->pid > 0) {
    int status = 0;
    const pid_t done = ::waitpid(_child->pid, &status, WNOHANG);
    check(done >= 0 || errno == EINTR, "waitpid");
    if (done == _child->pid) {
      _child->pid = -1;
      _child->ending.emplace(status);
    }
  }
  return _child->ending;
}

bool BankProcess::reading() const {
  return _child->outputPipe >= 0 || _child->errorPipe >= 0;
}

void BankProcess::readAvailable(std::chrono::milliseconds timeout_) {
  int* const pipes[] = {&_child->outputPipe, &_child->errorPipe};
  fd_set readable;
  FD_ZERO(&readable);
  for (const int* const pipe : pipes) {
    if (*pipe >= 0) FD_SET(*pipe, &readable);
  }
  const auto microseconds = std::chrono::duration_cast<std::chrono::microseconds>(timeout_).count();
  timeval timeout{static_cast<time_t>(microseconds / 1000000), static_cast<suseconds_t>(microseconds % 1000000)};
  const int ready = ::select(std::max(*pipes[0], *pipes[1]) + 1, &readable, nullptr, nullptr, &timeout);
  check(ready >= 0 || errno == EINTR, "select");
  if (ready <= 0) return;
  std::string* const texts[] = {&_output, &_errors};
  for (std::size_t i = 0; i < 2; ++i) {
    if (*pipes[i] < 0 || !FD_ISSET(*pipes[i], &readable)) continue;
    char buffer[4096];
    const ssize_t got = ::read(*pipes[i], buffer, sizeof buffer);
    if (got > 0) {
      texts[i]->append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
      closeQuietly(*pipes[i]);  // the end of what it writes there
    }
  }
}
