// POSIX only: the account index in a child process whose address space is limited (setrlimit), so that the memory
// for the index cannot be had while the rest of the program's can.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "data/AccountBlock.h"
#include "data/AccountFile.h"
#include "data/AccountIndex.h"
#include "data/SafeFile.h"
#include "tests/support/ErrorCapture.h"
#include "tests/support/TempFolder.h"

namespace {

// A file of 2^25 blocks, whose index needs more than 256 MiB: far more than a test program holds freed and could
// hand the index without mapping more. A few thousand accounts come first; then a hole, whose blocks read as zeros,
// of id 0; then two accounts, the last of an id that a first block holds already.
constexpr int limitedFileBlocks = 1 << 25;
constexpr int limitedFileAccounts = 4096;

int limitedFileIdAt(int page_) {
  return page_ * 7919 % 1000003 + 1;
}

void writeLimitedFile(const std::filesystem::path& path_) {
  const auto write = [&path_](std::ios::openmode mode_, const std::vector<int>& ids_) {
    std::ofstream out(path_, std::ios::binary | mode_);
    for (const int id : ids_) out.write(AccountBlock{id, 1234, 100, true, false}.encode().data(), AccountBlock::size);
  };
  std::vector<int> ids;
  for (int page = 0; page < limitedFileAccounts; ++page) ids.push_back(limitedFileIdAt(page));
  write(std::ios::trunc, ids);
  std::filesystem::resize_file(path_, std::uintmax_t{limitedFileBlocks - 2} * std::uintmax_t{AccountBlock::size});
  write(std::ios::app, {-7, limitedFileIdAt(99)});
}

// The bytes of address space that this process has mapped; 0 where the system does not say.
std::uint64_t mappedBytes() {
  std::ifstream statm("/proc/self/statm");
  std::uint64_t pages = 0;
  return statm >> pages ? pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE)) : 0;
}

using LimitedPages = std::vector<std::pair<int, int>>;  // id, the page of the plain scan

// What the child does under its limit: it leaves the index 16 MiB beyond what it has mapped, and the plain scan
// needs a chunk of 256 KiB. Returns 0 when every page is the plain scan's and one line told it, else a code that says
// what went wrong. An exception that escapes ends the child as it ends the program: by abort.
int lookUpUnderLimit(const std::filesystem::path& path_, const LimitedPages& pages_, int addedId_) noexcept {
  const std::uint64_t mapped = mappedBytes();
  if (mapped == 0) return 77;
  rlimit limit{};
  if (::getrlimit(RLIMIT_AS, &limit) != 0) return 3;
  limit.rlim_cur = static_cast<rlim_t>(mapped + (std::uint64_t{16} << 20));
  if (::setrlimit(RLIMIT_AS, &limit) != 0) return 3;
  const ErrorCapture errors;
  AccountIndex index;
  for (int round = 0; round < 2; ++round) {
    SafeFile file = SafeFile::openForReading(path_);
    for (const auto& [id, page] : pages_) {
      if (index.pageOf(id, file) != page) return 10 + round;
    }
  }
  // A block that another program appends is found too.
  const AccountBlock::Bytes added = AccountBlock{addedId_, 1, 1, true, false}.encode();
  const int appender = ::open(path_.c_str(), O_WRONLY | O_APPEND);
  if (appender < 0 || ::write(appender, added.data(), added.size()) != static_cast<ssize_t>(added.size())) return 3;
  SafeFile file = SafeFile::openForReading(path_);
  if (index.pageOf(addedId_, file) != limitedFileBlocks || index.pageOf(pages_[0].first, file) != 0) return 12;
  if (!index.isScanOnly() || !errors.text().empty()) return 2;  // the index tells nothing itself
  // The account file tells it, once, naming the file.
  AccountFile accounts;
  accounts.setFileDrive("");
  accounts.setFileDirectory(path_.parent_path().string() + "/");
  accounts.setFileName(path_.filename().string());
  for (int round = 0; round < 2; ++round) {
    if (!accounts.hasAccountInfo(pages_[0].first) || accounts.hasAccountInfo(-8)) return 13;
  }
  const std::string told = errors.text();
  if (told != "bank: cannot index the accounts in " + path_.string() +
                  ": not enough memory; each lookup reads the account file from its first block\n") {
    std::fprintf(stderr, "told: [%s]\n", told.c_str());
    return 2;
  }
  return 0;
}

TEST(AccountIndexMemoryLimitTest, IndexWithoutItsMemoryIsToldOnceByTheFileAndEveryLookupIsThePlainScan) {
  const TempFolder folder(TempFolder::inMemory());  // where the hole costs no disk, and reads at the speed of memory
  const std::filesystem::path path = folder.path() / "accounts.bin";
  writeLimitedFile(path);
  LimitedPages pages;
  {
    SafeFile file = SafeFile::openForReading(path);
    for (const int id :
         {limitedFileIdAt(0), limitedFileIdAt(99), limitedFileIdAt(limitedFileAccounts - 1), 0, -7, -8}) {
      pages.emplace_back(id, AccountIndex::scan(id, file));
    }
  }
  ASSERT_EQ((LimitedPages{{limitedFileIdAt(0), 0},
                          {limitedFileIdAt(99), 99},
                          {limitedFileIdAt(limitedFileAccounts - 1), limitedFileAccounts - 1},
                          {0, limitedFileAccounts},
                          {-7, limitedFileBlocks - 2},
                          {-8, -1}}),
            pages);

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) ::_exit(lookUpUnderLimit(path, pages, -9));
  int status = 0;
  ASSERT_EQ(child, ::waitpid(child, &status, 0));
  if (WIFEXITED(status) && WEXITSTATUS(status) == 77) GTEST_SKIP() << "the system does not say what a process maps";
  ASSERT_TRUE(WIFEXITED(status)) << "the child was ended by signal " << WTERMSIG(status);
  EXPECT_EQ(0, WEXITSTATUS(status)) << "2: not told once as it should be; 3: the limit or the append failed; 10, 11: "
                                       "a page other than the scan's in the first or the second round; 12: after "
                                       "the append; 13: the account file's lookups";
}

}  // namespace
