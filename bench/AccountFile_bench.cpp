// How fast a lookup scans a large account file, next to a plain read of the same file into memory.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/AccountFile.h"
#include "data/AccountInfo.h"

namespace {

constexpr int accounts = 1000000;

// Made once per run and removed at exit: ids 0 .. accounts - 1, one block each.
class LargeAccountFile {
 public:
  LargeAccountFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bank-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    _folder = pattern;
    std::vector<char> bytes(static_cast<std::size_t>(accounts) * 16, 0);
    for (int id = 0; id < accounts; ++id) {
      char* block = bytes.data() + static_cast<std::size_t>(id) * 16;
      for (int i = 0; i < 4; ++i) block[i] = static_cast<char>((static_cast<std::uint32_t>(id) >> (8 * i)) & 0xFFu);
      block[12] = 1;
    }
    std::ofstream(path(), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  ~LargeAccountFile() { std::filesystem::remove_all(_folder); }

  std::filesystem::path path() const { return _folder / "accounts.bin"; }
  std::string prefix() const { return _folder.string() + "/"; }

 private:
  std::filesystem::path _folder;
};

const LargeAccountFile& largeFile() {
  static const LargeAccountFile file;
  return file;
}

void BM_HasAccountInfoLastBlock(benchmark::State& state) {
  AccountFile file;
  file.setFileDrive("");
  file.setFileDirectory(largeFile().prefix());
  file.setFileName("accounts.bin");
  for (auto _ : state) {
    benchmark::DoNotOptimize(file.hasAccountInfo(accounts - 1));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(accounts) * 16);
}
BENCHMARK(BM_HasAccountInfoLastBlock)->Unit(benchmark::kMillisecond);

void BM_PlainSequentialRead(benchmark::State& state) {
  const std::filesystem::path path = largeFile().path();
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    std::vector<char> contents(std::filesystem::file_size(path));
    std::size_t done = 0;
    while (done < contents.size()) {
      const ssize_t got = ::read(fd, contents.data() + done, contents.size() - done);
      if (got <= 0) break;
      done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    benchmark::DoNotOptimize(contents.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(accounts) * 16);
}
BENCHMARK(BM_PlainSequentialRead)->Unit(benchmark::kMillisecond);

// What a logout costs per changed account: the account's block rewritten in place in a small file.
void BM_LogoutWriteInPlace(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "bank-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  const std::filesystem::path folder = pattern;
  AccountFile file;
  file.setFileDrive("");
  file.setFileDirectory(folder.string() + "/");
  file.setFileName("accounts.bin");
  const auto record = std::make_shared<AccountInfo>(1234, 7, 500);
  file.setAccountInfo(record);
  if (!file.writeAccountInfoToFile()) state.SkipWithError("the first write failed");
  int balance = 500;
  for (auto _ : state) {
    record->setB(++balance);
    benchmark::DoNotOptimize(file.writeAccountInfoToFile());
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LogoutWriteInPlace)->Unit(benchmark::kMicrosecond)->UseRealTime();  // a sync waits for the disk

}  // namespace

BENCHMARK_MAIN();
