// What the program costs as a bank: one deposit, from its fresh read to its synced write, next to a bare write and
// sync of 16 bytes on the same disk; and whole runs of the built bank that open 2,000 to 1,000,000 accounts and then
// log in to them, on the memory file system (/dev/shm), where syncs cost little and do not drown the rest.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Account.h"
#include "data/AccountInfo.h"
#include "data/Data.h"
#include "tests/support/TempFolder.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double secondsBetween(Clock::time_point from_, Clock::time_point to_) {
  return std::chrono::duration<double>(to_ - from_).count();
}

double median(std::vector<double> values_) {
  std::sort(values_.begin(), values_.end());
  return values_[values_.size() / 2];
}

void checkCall(bool ok_, const char* what_) {
  if (!ok_) throw std::runtime_error(std::string(what_) + ": " + std::strerror(errno));
}

// Standard output thrown away, so that the menus cost no more than they must.
class Discard : public std::streambuf {
 protected:
  int overflow(int character_) override { return traits_type::not_eof(character_); }
  std::streamsize xsputn(const char* /*text_*/, std::streamsize count_) override { return count_; }
};

// The bare sync is the one the account file makes: fdatasync where the system declares it, else fsync; F_FULLFSYNC
// first where it is defined.
bool syncedBare(int fd_) {
#if BANK_HAVE_F_FULLFSYNC
  if (::fcntl(fd_, F_FULLFSYNC) == 0) return true;
#endif
#if BANK_HAVE_FDATASYNC
  return ::fdatasync(fd_) == 0;
#else
  return ::fsync(fd_) == 0;
#endif
}

// One deposit as the console makes it, to a logged-in account in a file on the disk of the temporary directory: the
// fresh read that starts the transaction, then the deposit, written and synced before the menu. Beside it, in turn,
// the least a change on the disk can cost: 16 bytes written in place and synced, in a file in the same folder.
void BM_DepositAgainstBareWrite(benchmark::State& state) {
  const TempFolder folder;
  Discard discard;
  std::streambuf* const shown = std::cout.rdbuf(&discard);
  Account account;
  Data* data = account.getData();
  folder.placeAccountFile(*data);
  account.open_account(1234, 5, 100);
  account.login(5);
  account.pin(1234);
  const int bare = ::open((folder.path() / "bare.bin").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  const char block[16] = {};
  double deposits = 0;
  double writes = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    account.refreshCurrentAccount();
    account.deposit(1);
    const Clock::time_point deposited = Clock::now();
    if (::pwrite(bare, block, sizeof block, 0) != sizeof block || !syncedBare(bare)) {
      state.SkipWithError("the bare write failed");
    }
    writes += secondsBetween(deposited, Clock::now());
    deposits += secondsBetween(start, deposited);
  }
  ::close(bare);
  std::cout.rdbuf(shown);
  if (data->getCurrentAccountInfo()->getB() != 100 + static_cast<int>(state.iterations())) {
    state.SkipWithError("a deposit went astray");
  }
  const auto count = static_cast<double>(state.iterations());
  state.counters["deposit_us"] = deposits / count * 1e6;
  state.counters["bare_write_us"] = writes / count * 1e6;
  state.counters["ratio"] = deposits / writes;
}
BENCHMARK(BM_DepositAgainstBareWrite)
    ->Iterations(300)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// An invalid choice at the root menu: the program answers with this line, which nothing else in a run prints, so
// the answer marks where the run has got to.
const std::string markerInput = "x\n";
const std::string marker = "Incorrect menu selection.";

// The most memory a running program has held since it started: a fork's copy of the bench's own pages is gone once
// the child has become the program, unlike from what wait4 tells of the child.
long peakKilobytesOf(pid_t pid_) {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  throw std::runtime_error("no VmHWM for the program");
}

// The built bank run on input_ in a folder of its own; its output is read as it comes and thrown away, and the time
// each marker appears is kept. Once the last of markers_ has come, we take the most memory the program has held, and
// end its session.
struct Run {
  std::vector<Clock::time_point> markers;
  long peakKilobytes;
};

Run runProgram(const std::filesystem::path& folder_, const std::string& input_, std::size_t markers_) {
  int input[2], output[2];
  checkCall(::pipe(input) == 0 && ::pipe(output) == 0, "pipe");
  for (const int end : {input[0], input[1], output[0], output[1]}) {
    checkCall(::fcntl(end, F_SETFD, FD_CLOEXEC) == 0, "fcntl");
  }
  std::vector<std::string> environment{"BANK_DIR=" + folder_.string(), "TMPDIR=" + folder_.string()};
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (std::strncmp(*entry, "BANK_DIR=", 9) != 0 && std::strncmp(*entry, "TMPDIR=", 7) != 0) {
      environment.emplace_back(*entry);
    }
  }
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  char program[] = BANK_EXECUTABLE;
  char* argv[] = {program, nullptr};
  ::signal(SIGPIPE, SIG_IGN);
  const pid_t pid = ::fork();
  checkCall(pid >= 0, "fork");
  if (pid == 0) {
    if (::dup2(input[0], 0) == 0 && ::dup2(output[1], 1) == 1) ::execve(program, argv, envp.data());
    ::_exit(127);
  }
  ::close(input[0]);
  ::close(output[1]);
  checkCall(::fcntl(input[1], F_SETFL, O_NONBLOCK) == 0, "fcntl");

  Run result{};
  std::size_t sent = 0;
  std::string tail;  // what might hold the start of a marker that the next read completes
  std::vector<char> chunk(1 << 16);
  for (bool open = true; open;) {
    const bool sending = sent < input_.size() && input[1] >= 0;
    fd_set readable, writable;
    FD_ZERO(&readable);
    FD_ZERO(&writable);
    FD_SET(output[0], &readable);
    if (sending) FD_SET(input[1], &writable);
    if (::select(std::max(output[0], input[1]) + 1, &readable, &writable, nullptr, nullptr) < 0) {
      checkCall(errno == EINTR, "select");
      continue;
    }
    if (sending && FD_ISSET(input[1], &writable)) {
      const ssize_t put = ::write(input[1], input_.data() + sent, input_.size() - sent);
      if (put > 0) sent += static_cast<std::size_t>(put);
      if (put < 0 && errno != EAGAIN && errno != EINTR) throw std::runtime_error("the bank stopped reading");
    }
    if (!FD_ISSET(output[0], &readable)) continue;
    const ssize_t got = ::read(output[0], chunk.data(), chunk.size());
    if (got <= 0) {
      open = got < 0 && errno == EINTR;
      continue;
    }
    tail.append(chunk.data(), static_cast<std::size_t>(got));
    for (std::size_t at = tail.find(marker); at != std::string::npos; at = tail.find(marker, at + 1)) {
      result.markers.push_back(Clock::now());
    }
    tail.erase(0, tail.size() > marker.size() ? tail.size() - marker.size() + 1 : 0);
    if (result.markers.size() == markers_ && input[1] >= 0) {
      result.peakKilobytes = peakKilobytesOf(pid);  // it waits for its next line
      checkCall(::write(input[1], "4\n", 2) == 2 && ::close(input[1]) == 0, "the end of the session");
      input[1] = -1;
    }
  }
  ::close(output[0]);
  int status = 0;
  checkCall(::waitpid(pid, &status, 0) == pid, "waitpid");
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || input[1] >= 0) {
    throw std::runtime_error("the bank did not end well");
  }
  return result;
}

// A whole run that opens accounts_ accounts, the last 1,000 of them timed; then 3,000 logins in configuration #1,
// each with a deposit and a logout; then, in configuration #2, where a login takes the file's copy of the account
// into the list in place of the old one, configuration2Logins_ more.
struct Figures {
  double openingSeconds;  // each, with about accounts_ accounts in memory
  double loginSeconds;    // a login with a deposit and a logout
  double configuration2LoginSeconds;
  long peakKilobytes;
};

Figures wholeRun(int accounts_, int configuration2Logins_) {
  constexpr int timedOpenings = 1000;
  constexpr int logins = 3000;
  const TempFolder folder(TempFolder::inMemory());
  std::string input;
  const auto open = [&input](int id_) { input += "2\n" + std::to_string(id_) + "\n1234\n100\n"; };
  const auto logIn = [&input, accounts_](int i_, int of_) {
    const long long id = 1 + static_cast<long long>(i_) * (accounts_ - 1) / (of_ - 1);
    input += "1\n" + std::to_string(id) + "\n1234\n2\n5\n6\n";
  };
  for (int id = 1; id <= accounts_ - timedOpenings; ++id) open(id);
  input += markerInput;
  for (int id = accounts_ - timedOpenings + 1; id <= accounts_; ++id) open(id);
  input += markerInput;
  for (int i = 0; i < logins; ++i) logIn(i, logins);
  input += "3\n2\nb\n" + markerInput;
  for (int i = 0; i < configuration2Logins_; ++i) logIn(i, configuration2Logins_);
  input += markerInput;

  const Run done = runProgram(folder.path(), input, 4);
  return {secondsBetween(done.markers[0], done.markers[1]) / timedOpenings,
          secondsBetween(done.markers[1], done.markers[2]) / logins,
          secondsBetween(done.markers[2], done.markers[3]) / configuration2Logins_, done.peakKilobytes};
}

void reportFigures(benchmark::State& state, const std::string& prefix_, const std::vector<Figures>& runs_) {
  std::vector<double> openings, logins, logins2;
  for (const Figures& figures : runs_) {
    openings.push_back(figures.openingSeconds);
    logins.push_back(figures.loginSeconds);
    logins2.push_back(figures.configuration2LoginSeconds);
  }
  state.counters[prefix_ + "opening_us"] = median(openings) * 1e6;
  state.counters[prefix_ + "login_us"] = median(logins) * 1e6;
  state.counters[prefix_ + "login2_us"] = median(logins2) * 1e6;
}

// A whole run at each size: what an opening and a login cost with that many accounts in memory, and the memory held
// per account beyond that of a run of 2,000 accounts.
void BM_ProgramRun(benchmark::State& state) {
  const auto accounts = static_cast<int>(state.range(0));
  const int configuration2Logins = accounts >= 1000000 ? 100 : 300;
  Figures figures{};
  Figures small{};
  for (auto _ : state) {
    figures = wholeRun(accounts, configuration2Logins);
    small = wholeRun(2000, 300);
  }
  reportFigures(state, "", {figures});
  state.counters["bytes_per_account"] =
      static_cast<double>(figures.peakKilobytes - small.peakKilobytes) * 1024 / (accounts - 2000);
}
BENCHMARK(BM_ProgramRun)->Arg(10000)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kSecond);

// The bars, side by side in one run, median of 3: an opening and a login with 20,000 accounts in memory against the
// same with 2,000, and the memory per account held between the two.
void BM_TwentyThousandAgainstTwoThousand(benchmark::State& state) {
  std::vector<Figures> small, large;
  std::vector<double> memory;
  for (auto _ : state) {
    for (int repetition = 0; repetition < 3; ++repetition) {
      small.push_back(wholeRun(2000, 300));
      large.push_back(wholeRun(20000, 300));
      memory.push_back(static_cast<double>(large.back().peakKilobytes - small.back().peakKilobytes) * 1024 / 18000);
    }
  }
  reportFigures(state, "2k_", small);
  reportFigures(state, "20k_", large);
  const auto ratio = [&](double Figures::*figure_) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < small.size(); ++i) ratios.push_back(large[i].*figure_ / small[i].*figure_);
    return median(ratios);
  };
  state.counters["opening_ratio"] = ratio(&Figures::openingSeconds);
  state.counters["login_ratio"] = ratio(&Figures::loginSeconds);
  state.counters["bytes_per_account"] = median(memory);
}
BENCHMARK(BM_TwentyThousandAgainstTwoThousand)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
