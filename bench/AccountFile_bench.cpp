// What the account file costs as the bank grows: lookups, and what it takes to index files of 1,000 to 1,000,000
// accounts and the accounts added to them, the plain scan next to a plain read of the file, the first lookup of a run
// in a process of its own at 1,000,000 and 10,000,000 accounts, a logout's write, and a whole run of the program.
// Except for the logout's write, whose sync is what it measures, the files live on the memory file system (/dev/shm)
// where there is one, so that syncs do not drown the rest.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/AccountBlock.h"
#include "data/AccountFile.h"
#include "data/AccountIndex.h"
#include "data/AccountInfo.h"
#include "data/SafeFile.h"
#include "tests/support/BankProcess.h"
#include "tests/support/HeapCount.h"
#include "tests/support/TempFolder.h"

namespace {

// The id of the account in page page_ of a bench file: even, and scattered, as in a bank whose users chose their ids.
int idAt(std::size_t page_) {
  return static_cast<int>((page_ * 2654435761u) % (std::size_t{1} << 30) * 2);
}

constexpr int missingId = 1;  // odd: in no bench file

// A bench file of accounts_ accounts (pin 1234, balance 100, active) in a folder of its own on the memory file system.
class BenchFile {
 public:
  explicit BenchFile(std::size_t accounts_) : _folder(TempFolder::inMemory()), _accounts(accounts_) { write(); }

  // Writes the file afresh, as a run of the program finds it: made as the program makes it, for its owner alone.
  void write() const {
    SafeFile::openForUpdate(path()).close();
    std::ofstream(path(), std::ios::binary | std::ios::trunc) << blocks(0, _accounts);
  }
  // Appends the accounts of pages _accounts .. _accounts + count_ - 1, as another program would.
  void append(std::size_t count_) const {
    std::ofstream(path(), std::ios::binary | std::ios::app) << blocks(_accounts, _accounts + count_);
  }

  const std::filesystem::path& folder() const { return _folder.path(); }
  std::filesystem::path path() const { return _folder.path() / "Bank_Accounts.bin"; }
  std::size_t accounts() const { return _accounts; }

  void point(AccountFile& file_) const { _folder.placeAccountFile(file_, "Bank_Accounts.bin"); }

 private:
  static std::string blocks(std::size_t first_, std::size_t end_) {
    std::string bytes;
    bytes.reserve((end_ - first_) * AccountBlock::size);
    for (std::size_t page = first_; page < end_; ++page) {
      const AccountBlock::Bytes block = AccountBlock{idAt(page), 1234, 100, true, false}.encode();
      bytes.append(block.data(), block.size());
    }
    return bytes;
  }

  TempFolder _folder;
  std::size_t _accounts;
};

// Made once per size and run, and removed at exit.
const BenchFile& benchFile(std::size_t accounts_) {
  static std::map<std::size_t, std::unique_ptr<BenchFile>> files;
  std::unique_ptr<BenchFile>& file = files[accounts_];
  if (!file) file = std::make_unique<BenchFile>(accounts_);
  return *file;
}

void sizes(benchmark::internal::Benchmark* benchmark_) {
  for (const int accounts : {1000, 100000, 1000000}) benchmark_->Arg(accounts);
}

// One lookup with the index in step with the file: the account file is opened, locked, looked into and closed.
void BM_Lookup(benchmark::State& state, int which_) {
  const BenchFile& bench = benchFile(static_cast<std::size_t>(state.range(0)));
  const int id = which_ < 0 ? missingId : idAt(which_ == 0 ? 0 : bench.accounts() - 1);
  AccountFile file;
  bench.point(file);
  const bool expected = which_ >= 0;
  if (file.hasAccountInfo(id) != expected) state.SkipWithError("the lookup went wrong");
  for (auto _ : state) {
    benchmark::DoNotOptimize(file.hasAccountInfo(id));
  }
}
BENCHMARK_CAPTURE(BM_Lookup, missing_id, -1)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Lookup, first_account, 0)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Lookup, last_account, 1)->Apply(sizes)->Unit(benchmark::kMicrosecond);

// The first lookup of a program: it indexes the whole file, but for the grouping of each part of the index, which
// waits for the first lookup that lands in that part. per_account is the time per account; peak_heap the most heap it
// holds at once, per account; held_heap what it holds after that lookup, and grouped_heap after 8,192 more, which
// group every part.
void BM_IndexWholeFile(benchmark::State& state) {
  const BenchFile& bench = benchFile(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    AccountFile file;
    bench.point(file);
    benchmark::DoNotOptimize(file.hasAccountInfo(missingId));
  }
  const auto accounts = static_cast<double>(bench.accounts());
  state.counters["per_account"] =
      benchmark::Counter(accounts, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  AccountFile file;
  bench.point(file);
  const std::size_t before = HeapCount::inUse();
  HeapCount::resetPeak();
  file.hasAccountInfo(missingId);
  state.counters["peak_heap_per_account"] = static_cast<double>(HeapCount::peak() - before) / accounts;
  state.counters["held_heap_per_account"] = static_cast<double>(HeapCount::inUse() - before) / accounts;
  for (std::size_t i = 0; i < 8192; ++i) file.hasAccountInfo(idAt(i * (bench.accounts() - 1) / 8191));
  state.counters["grouped_heap_per_account"] = static_cast<double>(HeapCount::inUse() - before) / accounts;
}
BENCHMARK(BM_IndexWholeFile)->Apply(sizes)->Unit(benchmark::kMillisecond);

// What another program's 4,096 new accounts cost the index at the next lookup: in a small file they make the index
// again, in a large one they wait beside it. per_block is the time per new account; peak_heap the most heap held at
// once, per account.
void BM_IndexAppendedAccounts(benchmark::State& state) {
  constexpr std::size_t appended = 4096;
  const BenchFile bench(static_cast<std::size_t>(state.range(0)));
  const auto accounts = static_cast<double>(bench.accounts() + appended);
  for (auto _ : state) {
    state.PauseTiming();
    bench.write();
    const std::size_t before = HeapCount::inUse();  // the index of the whole file counts too
    AccountFile file;
    bench.point(file);
    file.hasAccountInfo(missingId);
    bench.append(appended);
    HeapCount::resetPeak();
    state.ResumeTiming();
    benchmark::DoNotOptimize(file.hasAccountInfo(missingId));
    state.counters["peak_heap_per_account"] = static_cast<double>(HeapCount::peak() - before) / accounts;
  }
  state.counters["per_block"] = benchmark::Counter(
      static_cast<double>(appended), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_IndexAppendedAccounts)->Apply(sizes)->Unit(benchmark::kMillisecond);

// The processor time of this thread, in seconds: on a shared machine, the moments that another program has the
// processor do not count.
double threadSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// What an opening of an account costs the index: the next lookup reads the account's one new block and adds it. Each
// iteration appends a block with a new id, as an opening does, and times that lookup alone by the thread's processor
// time, 65,536 times over an index that starts in step with a file of the given size: the time is per added block,
// the rare adds that make the index again included. slowest_add_us is the longest single one; beyond_lookup_us what
// an add costs beyond the same lookup made again at once, which makes the same calls to the system and adds nothing.
void BM_IndexOneAddedBlock(benchmark::State& state) {
  const BenchFile bench(static_cast<std::size_t>(state.range(0)));
  SafeFile file = SafeFile::openForReading(bench.path());
  AccountIndex index;
  index.pageOf(missingId, file);
  const int appender = ::open(bench.path().c_str(), O_WRONLY | O_APPEND);
  std::size_t page = bench.accounts();
  double slowest = 0;
  double beyondLookups = 0;
  for (auto _ : state) {
    const int id = idAt(page);
    const AccountBlock::Bytes block = AccountBlock{id, 1234, 100, true, false}.encode();
    if (::write(appender, block.data(), block.size()) != static_cast<ssize_t>(block.size())) {
      state.SkipWithError("the append failed");
      break;
    }
    const double start = threadSeconds();
    const int found = index.pageOf(id, file);
    const double added = threadSeconds();
    const int foundAgain = index.pageOf(id, file);
    const double took = added - start;
    beyondLookups += took - (threadSeconds() - added);
    if (found != static_cast<int>(page) || foundAgain != found) {
      state.SkipWithError("the added block was not found");
      break;
    }
    slowest = std::max(slowest, took);
    state.SetIterationTime(took);
    ++page;
  }
  ::close(appender);
  state.counters["slowest_add_us"] = slowest * 1e6;
  state.counters["beyond_lookup_us"] = beyondLookups * 1e6 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_IndexOneAddedBlock)
    ->Arg(2000)
    ->Arg(20000)
    ->Arg(1000000)
    ->Iterations(65536)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The plain scan for the last account of a file of 1,000,000, next to a plain read of that file into memory.
void BM_ScanForLastAccount(benchmark::State& state) {
  const BenchFile& bench = benchFile(1000000);
  AccountFile file;
  for (auto _ : state) {
    SafeFile opened = SafeFile::openForReading(bench.path());
    opened.lockShared();
    benchmark::DoNotOptimize(file.findAccountInfoPageID(idAt(bench.accounts() - 1), &opened));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bench.accounts()) * 16);
}
BENCHMARK(BM_ScanForLastAccount)->Unit(benchmark::kMillisecond);

// The whole file into memory, as fast as the system reads it: what the scan and the index are held against.
void readWholeFile(const std::filesystem::path& path_) {
  const int fd = ::open(path_.c_str(), O_RDONLY);
  std::vector<char> contents(std::filesystem::file_size(path_));
  std::size_t done = 0;
  while (done < contents.size()) {
    const ssize_t got = ::read(fd, contents.data() + done, contents.size() - done);
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  ::close(fd);
  benchmark::DoNotOptimize(contents.data());
}

void BM_PlainSequentialRead(benchmark::State& state) {
  const BenchFile& bench = benchFile(1000000);
  for (auto _ : state) readWholeFile(bench.path());
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bench.accounts()) * 16);
}
BENCHMARK(BM_PlainSequentialRead)->Unit(benchmark::kMillisecond);

// The first lookup of a run in the file of 1,000,000 scattered ids and a plain read of that file, timed side by side
// by the thread's processor time in each iteration (in turn first), so that a busy machine slows both alike. The time
// shown is the lookup's; over_plain_read is the lookup's time over the read's.
void BM_FirstLookupOverPlainRead(benchmark::State& state) {
  // From here on the heap keeps what is freed, so that neither of the two is handed fresh pages by the system: which
  // one would be depends on the order of the frees, and on a virtual machine the pages cost more than the read.
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  const BenchFile& bench = benchFile(1000000);
  double lookups = 0;
  double reads = 0;
  bool readFirst = true;
  for (auto _ : state) {
    AccountFile file;
    bench.point(file);
    const double start = threadSeconds();
    if (readFirst) readWholeFile(bench.path());
    const double lookupStart = threadSeconds();
    benchmark::DoNotOptimize(file.hasAccountInfo(missingId));
    const double lookupEnd = threadSeconds();
    if (!readFirst) readWholeFile(bench.path());
    const double end = threadSeconds();
    lookups += lookupEnd - lookupStart;
    reads += (lookupStart - start) + (end - lookupEnd);
    state.SetIterationTime(lookupEnd - lookupStart);
    readFirst = !readFirst;
  }
  state.counters["plain_read_ms"] = reads * 1e3 / static_cast<double>(state.iterations());
  state.counters["over_plain_read"] = lookups / reads;
}
BENCHMARK(BM_FirstLookupOverPlainRead)->UseManualTime()->Repetitions(3)->Unit(benchmark::kMillisecond);

// What a logout costs per changed account: the account's block rewritten in place in a small file on the disk.
void BM_LogoutWriteInPlace(benchmark::State& state) {
  const TempFolder folder;
  AccountFile file;
  folder.placeAccountFile(file);
  const auto record = std::make_shared<AccountInfo>(1234, 7, 500);
  file.setAccountInfo(record);
  if (!file.writeAccountInfoToFile()) state.SkipWithError("the first write failed");
  int balance = 500;
  for (auto _ : state) {
    record->setB(++balance);
    benchmark::DoNotOptimize(file.writeAccountInfoToFile());
  }
}
BENCHMARK(BM_LogoutWriteInPlace)->Unit(benchmark::kMicrosecond)->UseRealTime();  // a sync waits for the disk

// The built bank, run as a whole on a file of the given size: 2,000 openings of new accounts, then 500 logins to
// accounts spread over the file, each with a deposit and a logout.
void BM_WholeRun(benchmark::State& state) {
  const BenchFile bench(static_cast<std::size_t>(state.range(0)));
  std::string input;
  for (int i = 0; i < 2000; ++i) input += "2\n" + std::to_string(2 * i + 1) + "\n1234\n100\n";
  for (std::size_t i = 0; i < 500; ++i) {
    input += "1\n" + std::to_string(idAt(i * (bench.accounts() - 1) / 499)) + "\n1234\n2\n5\n6\n";
  }
  input += "4\n";
  for (auto _ : state) {
    state.PauseTiming();
    bench.write();
    state.ResumeTiming();
    const BankProcess::Run run = BankProcess::run(bench.folder(), input);
    if (!run.ending.exitedWith(0) || !run.errors.empty()) {
      state.SkipWithError(("the run failed: " + run.errors).c_str());
      break;
    }
  }
}
BENCHMARK(BM_WholeRun)->Arg(1000)->Arg(1000000)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// What one sample of BM_FirstLookupInFreshProcess runs in a process of its own, started afresh (not forked, which
// would hand it our heap): the first lookup of a run, or the plain read of the file that it is held against. Either
// prints the processor time that it took, in seconds.
constexpr const char* firstLookupSample = "--first-lookup-sample";
constexpr const char* plainReadSample = "--plain-read-sample";

// The file read as a plain program reads it, 1 MiB at a time into one buffer, and the id of every block looked at.
void readEveryId(const std::filesystem::path& path_) {
  const int fd = ::open(path_.c_str(), O_RDONLY);
  std::vector<char> chunk(std::size_t{1} << 20);
  std::size_t found = 0;
  for (ssize_t got = 0; (got = ::read(fd, chunk.data(), chunk.size())) > 0;) {
    for (std::size_t at = 0; at + AccountBlock::size <= static_cast<std::size_t>(got); at += AccountBlock::size) {
      found += AccountBlock::decodeId(chunk.data() + at) == missingId ? 1 : 0;
    }
  }
  ::close(fd);
  benchmark::DoNotOptimize(found);
}

int runSample(const std::string& which_, const std::string& folderPrefix_) {
  AccountFile file;
  file.setFileDrive("");
  file.setFileDirectory(folderPrefix_);
  file.setFileName("Bank_Accounts.bin");
  const double start = threadSeconds();
  if (which_ == firstLookupSample) {
    benchmark::DoNotOptimize(file.hasAccountInfo(missingId));
  } else {
    readEveryId(folderPrefix_ + "Bank_Accounts.bin");
  }
  std::printf("%.9f\n", threadSeconds() - start);
  return 0;
}

std::string benchProgram;  // this program, which runs each sample again as a new process

// The processor time that a sample took in a new process of this program.
double sampleInNewProcess(const char* which_, const BenchFile& bench_) {
  int output[2];
  if (::pipe(output) != 0) return -1;
  const std::string prefix = bench_.folder().string() + "/";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(output[1], STDOUT_FILENO);
    ::close(output[0]);
    ::close(output[1]);
    ::execl(benchProgram.c_str(), benchProgram.c_str(), which_, prefix.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(output[1]);
  std::string text;
  char buffer[64];
  for (ssize_t got = 0; (got = ::read(output[0], buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(output[0]);
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::strtod(text.c_str(), nullptr);
}

double middleOf(std::vector<double> values_) {
  std::sort(values_.begin(), values_.end());
  return values_[values_.size() / 2];
}

// The first lookup of a run as a run pays it, in a process that starts with no memory of its own, next to a plain
// read of the same file in another new process; the two alternate which goes first. The time shown is the lookup's
// median; over_plain_read the median of the ratios of each pair, and its lowest and highest beside it.
void BM_FirstLookupInFreshProcess(benchmark::State& state) {
  const BenchFile& bench = benchFile(static_cast<std::size_t>(state.range(0)));
  const int pairs = bench.accounts() >= 10000000 ? 21 : 41;
  std::vector<double> lookups, reads, ratios;
  for (auto _ : state) {
    for (int pair = 0; pair < pairs; ++pair) {
      const bool readFirst = pair % 2 == 0;
      const double read = readFirst ? sampleInNewProcess(plainReadSample, bench) : 0;
      const double lookup = sampleInNewProcess(firstLookupSample, bench);
      const double readAfter = readFirst ? read : sampleInNewProcess(plainReadSample, bench);
      if (lookup <= 0 || readAfter <= 0) {
        state.SkipWithError("a sample failed");
        return;
      }
      lookups.push_back(lookup);
      reads.push_back(readAfter);
      ratios.push_back(lookup / readAfter);
    }
    state.SetIterationTime(middleOf(lookups));
  }
  state.counters["plain_read_ms"] = middleOf(reads) * 1e3;
  state.counters["over_plain_read"] = middleOf(ratios);
  state.counters["lowest_ratio"] = *std::min_element(ratios.begin(), ratios.end());
  state.counters["highest_ratio"] = *std::max_element(ratios.begin(), ratios.end());
}
BENCHMARK(BM_FirstLookupInFreshProcess)
    ->Arg(1000000)
    ->Arg(10000000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && (std::string(argv[1]) == firstLookupSample || std::string(argv[1]) == plainReadSample)) {
    return runSample(argv[1], argv[2]);
  }
  benchProgram = argv[0];
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
