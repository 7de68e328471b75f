#include "tests/support/BankProcess.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string_view>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

void check(bool ok_, const char* what_) {
  if (!ok_) throw std::runtime_error(std::string(what_) + ": " + std::strerror(errno));
}

// A pipe whose end on our side does not block and neither end leaks into other children.
void makePipe(int (&ends_)[2], int ourEnd_) {
  check(::pipe2(ends_, O_CLOEXEC) == 0, "pipe");
  check(::fcntl(ends_[ourEnd_], F_SETFL, O_NONBLOCK) == 0, "fcntl");
}

void closeQuietly(int& fd_) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

std::chrono::milliseconds remaining(Clock::time_point deadline_) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
  return left.count() > 0 ? left : std::chrono::milliseconds(0);
}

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

}  // namespace

std::filesystem::path BankProcess::executable() {
  return BANK_EXECUTABLE;
}

BankProcess::BankProcess(const std::filesystem::path& folder_, const Options& options_)
    : _pid(-1), _input(-1), _outputPipe(-1), _errorPipe(-1) {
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
    _counts.emplace(TempFolder::openToEveryone().value_or(std::filesystem::temp_directory_path()));
    check(::chown(_counts->path().c_str(), *options_.user, static_cast<gid_t>(-1)) == 0, "chown");
    changes["GCOV_PREFIX"] = _counts->path().string();
  }
  std::vector<std::string> environment = childEnvironment(folder_, changes);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);

  int input[2], output[2], errors[2];
  makePipe(input, 1);
  makePipe(output, 0);
  makePipe(errors, 0);
  _pid = ::fork();
  check(_pid >= 0, "fork");
  if (_pid == 0) {
    // The child starts with the signal dispositions a shell would give it.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    for (const int signal : {SIGPIPE, SIGINT, SIGTERM, SIGHUP}) ::signal(signal, SIG_DFL);
    bool ok = ::dup2(input[0], 0) == 0 && ::dup2(output[1], 1) == 1 && ::dup2(errors[1], 2) == 2;
    if (ok && options_.inputClosed) ok = ::close(0) == 0;
    if (ok && options_.group) ok = ::setgroups(0, nullptr) == 0 && ::setgid(*options_.group) == 0;
    if (ok && options_.user) ok = ::setuid(*options_.user) == 0;
    if (ok) ::execve(program.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(input[0]);
  ::close(output[1]);
  ::close(errors[1]);
  _input = input[1];
  _outputPipe = output[0];
  _errorPipe = errors[0];
}

BankProcess::~BankProcess() {
  if (_pid > 0) {
    ::kill(_pid, SIGKILL);
    ::waitpid(_pid, nullptr, 0);
  }
  closeQuietly(_input);
  closeQuietly(_outputPipe);
  closeQuietly(_errorPipe);
}

BankProcess::Run BankProcess::run(const std::filesystem::path& folder_, const std::string& input_,
                                  const Options& options_) {
  BankProcess bank(folder_, options_);
  bank.send(input_);
  bank.closeInput();
  const std::optional<int> status = bank.wait(std::chrono::seconds(30));
  if (!status) throw std::runtime_error("bank did not end within 30 seconds");
  return {*status, bank.output(), bank.errors()};
}

void BankProcess::send(const std::string& input_) {
  std::size_t done = 0;
  while (done < input_.size() && _input >= 0) {
    const ssize_t put = ::write(_input, input_.data() + done, input_.size() - done);
    if (put > 0) {
      done += static_cast<std::size_t>(put);
    } else if (put < 0 && errno == EAGAIN) {
      readAvailable(std::chrono::milliseconds(10));  // it may be waiting for us to read before it reads on
    } else if (put < 0 && errno != EINTR) {
      return;  // it has ended: what it did not read is lost, as for a user typing too late
    }
  }
}

void BankProcess::closeInput() {
  closeQuietly(_input);
}

bool BankProcess::waitForOutput(const std::string& text_, std::chrono::milliseconds timeout_, std::size_t from_) {
  const Clock::time_point deadline = Clock::now() + timeout_;
  while (_output.find(text_, from_) == std::string::npos) {
    if (Clock::now() >= deadline || (_outputPipe < 0 && _errorPipe < 0)) return false;
    readAvailable(remaining(deadline));
  }
  return true;
}

void BankProcess::signal(int signal_) {
  check(::kill(_pid, signal_) == 0, "kill");
}

std::optional<int> BankProcess::wait(std::chrono::milliseconds timeout_) {
  const Clock::time_point deadline = Clock::now() + timeout_;
  int status = 0;
  while (true) {
    const pid_t done = ::waitpid(_pid, &status, WNOHANG);
    check(done >= 0 || errno == EINTR, "waitpid");
    if (done == _pid) break;
    if (Clock::now() >= deadline) return std::nullopt;
    readAvailable(std::min(remaining(deadline), std::chrono::milliseconds(20)));
  }
  _pid = -1;
  // It has ended, and so has every writer of its pipes: read them to their ends.
  while (_outputPipe >= 0 || _errorPipe >= 0) readAvailable(std::chrono::milliseconds(1000));
  return status;
}

void BankProcess::readAvailable(std::chrono::milliseconds timeout_) {
  pollfd fds[] = {{_outputPipe, POLLIN, 0}, {_errorPipe, POLLIN, 0}};
  const int ready = ::poll(fds, 2, static_cast<int>(timeout_.count()));
  check(ready >= 0 || errno == EINTR, "poll");
  if (ready <= 0) return;
  int* const pipes[] = {&_outputPipe, &_errorPipe};
  std::string* const texts[] = {&_output, &_errors};
  for (std::size_t i = 0; i < 2; ++i) {
    if (fds[i].revents == 0) continue;
    char buffer[4096];
    const ssize_t got = ::read(*pipes[i], buffer, sizeof buffer);
    if (got > 0) {
      texts[i]->append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
      closeQuietly(*pipes[i]);  // the end of what it writes there
    }
  }
}
