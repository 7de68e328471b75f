// POSIX only: the account file is never opened at descriptor 0, 1 or 2, whichever of them were closed when the program
// started. The descriptor of each call on the file comes from the calls that tests/data/SystemCalls defines, which is
// why this file is part of bank_file_calls_tests.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/AccountFile.h"
#include "data/AccountInfo.h"
#include "tests/data/SystemCalls.h"
#include "tests/support/TempFolder.h"
#include "ui/StandardStreams.h"

namespace {

constexpr int kNoCallOnTheFile = 100;
constexpr int kNotOpened = 101;

// In a child that closes closed_ and then does what the program does first: the lowest descriptor that a call on an
// account file made, read and written again in folder_ was made on, as its exit code.
int lowestDescriptorOfTheFile(const std::vector<int>& closed_, const TempFolder& folder_) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    for (const int fd : closed_) ::close(fd);
    int lowest = kNotOpened;
    if (StandardStreams::openClosed().empty()) {
      AccountFile file;
      folder_.placeAccountFile(file);
      const SystemCalls::Recording recording;
      file.setAccountInfo(std::make_shared<AccountInfo>(1234, 5, 500));
      file.writeAccountInfoToFile();
      file.loadAccountInfoFromFile(5);
      file.writeAccountInfoToFile();
      struct stat status {};
      ::stat((folder_.path() / "accounts.bin").c_str(), &status);
      lowest = kNoCallOnTheFile;
      for (const SystemCalls::Call& call : SystemCalls::calls()) {
        if (call.inode == status.st_ino && !call.onFolder) lowest = std::min(lowest, call.descriptor);
      }
    }
    ::_exit(lowest);
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST(StandardStreamsCallsTest, TheAccountFileNeverTakesTheNumberOfAStandardStreamThatWasClosed) {
  const std::vector<int> cases[] = {{2}, {1}, {1, 2}, {0, 1, 2}};
  for (const std::vector<int>& closed : cases) {
    std::string what = "closed:";
    for (const int fd : closed) what += " " + std::to_string(fd);
    SCOPED_TRACE(what);
    const TempFolder folder;
    const int lowest = lowestDescriptorOfTheFile(closed, folder);
    EXPECT_NE(kNotOpened, lowest) << "the closed streams were not opened";
    EXPECT_NE(kNoCallOnTheFile, lowest) << "no call on the account file was seen";
    EXPECT_GT(lowest, 2) << "the account file was open at descriptor " << lowest;
  }
}

}  // namespace
