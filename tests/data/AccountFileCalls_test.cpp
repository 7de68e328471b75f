// What the account file asks of the system, call by call: locks around reads and writes, a sync of every written
// block before its file is closed, a sync of the folder when the file is new, and a told reason for every failure.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "data/AccountFile.h"
#include "data/AccountInfo.h"
#include "tests/data/SystemCalls.h"
#include "tests/support/Block.h"
#include "tests/support/ErrorCapture.h"
#include "tests/support/Files.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace {

// The block of an active account that is not overdrawn.
std::string block(int id_, int pin_, int balance_) {
  return blockBytes({id_, pin_, balance_, true, false});
}

// An account file in a folder of its own, with what it tells on standard error.
class FileUnderTest {
 public:
  FileUnderTest() { _folder.placeAccountFile(_file); }

  AccountFile& file() { return _file; }
  std::filesystem::path path() const { return _folder.path() / "accounts.bin"; }
  std::string errors() const { return _errors.text(); }

  void plant(const std::string& bytes_) const { writePrivateFile(path(), bytes_); }
  std::string bytes() const { return readFileBytes(path()); }
  bool write(int pin_, int id_, int balance_) {
    _file.setAccountInfo(std::make_shared<AccountInfo>(pin_, id_, balance_));
    return _file.writeAccountInfoToFile();
  }

  // The recorded calls as "name on what": the account file, its folder, or something else. Left out is fstat, which
  // the file and its index ask as often as they need to know what they read.
  std::vector<std::string> calls() const {
    struct stat file {
    }, folder{};
    ::stat(path().c_str(), &file);
    ::stat(_folder.path().c_str(), &folder);
    std::vector<std::string> named;
    for (const SystemCalls::Call& call : SystemCalls::calls()) {
      if (call.name == "fstat") continue;
      std::string text = call.name;
      if (call.name == "flock") text += (call.argument & LOCK_EX) != 0 ? " exclusive" : " shared";
      text += call.inode == file.st_ino && !call.onFolder    ? " file"
              : call.inode == folder.st_ino && call.onFolder ? " folder"
                                                             : " other";
      named.push_back(text);
    }
    return named;
  }

 private:
  ErrorCapture _errors;
  TempFolder _folder;
  AccountFile _file;
};

using Names = std::vector<std::string>;

// The syncs of a new file before its folder's: its own, where that is an fsync too.
int fsyncsBeforeTheFolders() {
  return SystemCalls::dataSync() == "fsync" ? 1 : 0;
}

TEST(AccountFileCallsTest, ReadsHoldASharedLockAndEachWriteIsSyncedBeforeItsFileCloses) {
  struct Case {
    const char* what;
    std::string planted;  // none: the file is missing
    std::function<bool(FileUnderTest&)> operation;
    Names expected;
  };
  const Case cases[] = {
      {"the first write makes the file and syncs its folder",
       "",
       [](FileUnderTest& f) { return f.write(1234, 7, 500); },
       {"flock exclusive file", "pwrite file", SystemCalls::dataSync() + " file", "fsync folder", "close folder",
        "close file"}},
      {"an append looks for the id under the lock first",
       block(3, 33, 300),
       [](FileUnderTest& f) { return f.write(1234, 7, 500); },
       {"flock exclusive file", "pread file", "pwrite file", SystemCalls::dataSync() + " file", "close file"}},
      {"a rewrite in place",
       block(7, 1234, 400),
       [](FileUnderTest& f) { return f.file().loadAccountInfoFromFile(7) && f.write(1234, 7, 500); },
       {"flock shared file", "pread file", "pread file", "close file", "flock exclusive file", "pread file",
        "pwrite file", SystemCalls::dataSync() + " file", "close file"}},
      {"a scan",
       block(3, 33, 300) + block(7, 1234, 500),
       [](FileUnderTest& f) { return f.file().hasAccountInfo(7); },
       {"flock shared file", "pread file", "close file"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FileUnderTest under;
    if (!c.planted.empty()) under.plant(c.planted);
    const SystemCalls::Recording recording;
    EXPECT_TRUE(c.operation(under));
    EXPECT_EQ(c.expected, under.calls());
    EXPECT_EQ("", under.errors());
  }
}

TEST(AccountFileCallsTest, FdatasyncRefusedWithEinvalFallsBackToFsync) {
  if (SystemCalls::dataSync() != "fdatasync") GTEST_SKIP() << "this build syncs with fsync alone";
  FileUnderTest under;
  under.plant(block(7, 1234, 400));
  ASSERT_TRUE(under.file().loadAccountInfoFromFile(7));
  const SystemCalls::Recording recording;
  SystemCalls::fail("fdatasync", EINVAL);
  EXPECT_TRUE(under.write(1234, 7, 500));
  EXPECT_EQ((Names{"flock exclusive file", "pread file", "pwrite file", SystemCalls::dataSync() + " file", "fsync file",
                   "close file"}),
            under.calls());
  EXPECT_EQ(block(7, 1234, 500), under.bytes());
  EXPECT_EQ("", under.errors());
}

TEST(AccountFileCallsTest, InterruptedCallsAreMadeAgain) {
  struct Case {
    std::string call;
    bool fileExists;  // else the write makes it, and syncs its folder
    int after;        // calls of the same name that come first, and are not interrupted
  };
  const Case cases[] = {{"flock", true, 0},
                        {"pread", true, 0},
                        {"pwrite", true, 0},
                        {SystemCalls::dataSync(), true, 0},
                        {"fsync", false, fsyncsBeforeTheFolders()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    FileUnderTest under;
    if (c.fileExists) under.plant(block(3, 33, 300));
    const SystemCalls::Recording recording;
    SystemCalls::fail(c.call, EINTR, 2, c.after);
    EXPECT_TRUE(under.write(1234, 7, 500));
    const Names calls = under.calls();
    EXPECT_EQ(3 + c.after, std::count_if(calls.begin(), calls.end(),
                                         [&](const std::string& call) { return call.rfind(c.call + " ", 0) == 0; }));
    EXPECT_EQ((c.fileExists ? block(3, 33, 300) : "") + block(7, 1234, 500), under.bytes());
    EXPECT_EQ("", under.errors());
  }
}

// The system may move fewer bytes than asked; the rest of the block is then asked for at its own place, so a block
// cut in its middle still arrives whole, and lands where it belongs.
TEST(AccountFileCallsTest, ACallCutShortInTheMiddleOfABlockIsMadeAgainForTheRest) {
  struct Case {
    const char* call;  // cut short at the second block, after 8 of its bytes
    std::function<bool(FileUnderTest&)> operation;
    std::string bytes;  // the file's after it
  };
  const std::string neighbours[] = {block(3, 33, 300), block(9, 99, 900)};
  const Case cases[] = {
      {"pread",
       [](FileUnderTest& f) {
         return f.file().loadAccountInfoFromFile(7) && f.file().getAccountInfo()->getPN() == 77 &&
                f.file().getAccountInfo()->getB() == 700;
       },
       neighbours[0] + block(7, 77, 700) + neighbours[1]},
      {"pwrite", [](FileUnderTest& f) { return f.write(77, 7, 750); },
       neighbours[0] + block(7, 77, 750) + neighbours[1]},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    FileUnderTest under;
    under.plant(neighbours[0] + block(7, 77, 700) + neighbours[1]);
    ASSERT_TRUE(under.file().loadAccountInfoFromFile(7));
    const SystemCalls::Recording recording;
    SystemCalls::cutShort(c.call, 16, 8);
    EXPECT_TRUE(c.operation(under));
    EXPECT_EQ(c.bytes, under.bytes());
    std::vector<off_t> offsets;
    for (const SystemCalls::Call& call : SystemCalls::calls()) {
      if (call.name == c.call) offsets.push_back(call.offset);
    }
    const off_t cutThenRest[] = {16, 24};
    EXPECT_TRUE(std::search(offsets.begin(), offsets.end(), std::begin(cutThenRest), std::end(cutThenRest)) !=
                offsets.end())
        << "the block did not come in two calls, at 16 and at 24: " << ::testing::PrintToString(offsets);
    EXPECT_EQ("", under.errors());
  }
}

TEST(AccountFileCallsTest, EveryFailedCallIsToldWithTheSystemsReason) {
  struct Case {
    std::string call;
    int error;        // 0: the call moves no byte, and sets no error
    bool writing;     // else a scan for id 7
    bool fileExists;  // holds ids 3 and 7; a write saves a new id 9 into it; else it makes the file, syncs its folder
    int pageOf9;      // after the failed write: the block is ours once it is written, synced or not
    int after = 0;    // calls of the same name that come first, and go well
  };
  const Case cases[] = {
      {"flock", ENOLCK, false, true, -1},
      {"pread", EIO, false, true, -1},
      {"flock", ENOLCK, true, true, -1},
      {"pread", EIO, true, true, -1},
      {"pwrite", ENOSPC, true, true, -1},
      {SystemCalls::dataSync(), EIO, true, true, 2},
      {"fsync", EIO, true, false, 0, fsyncsBeforeTheFolders()},
      {"close", EIO, true, true, 2},
      {"pwrite", 0, true, true, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call + (c.error == 0 ? " moving no byte" : "") + (c.writing ? " in a write" : " in a scan"));
    FileUnderTest under;
    if (c.fileExists) under.plant(block(3, 33, 300) + block(7, 77, 700));
    const SystemCalls::Recording recording;
    if (c.error == 0) {
      SystemCalls::cutShort(c.call, 32, 0);  // where the new block goes
    } else {
      SystemCalls::fail(c.call, c.error, 1, c.after);
    }
    const std::string folder = "syncing its folder " + under.path().parent_path().string() + ": ";
    const std::string reason = (c.call == "fsync" && !c.fileExists ? folder : "") +
                               (c.error == 0 ? "no byte was written" : std::strerror(c.error));
    if (c.writing) {
      EXPECT_FALSE(under.write(99, 9, 900));
      EXPECT_EQ(c.pageOf9, under.file().findPageID(9));
      EXPECT_EQ("bank: cannot save account 9 to " + under.path().string() + ": " + reason + "\n", under.errors());
    } else {
      EXPECT_FALSE(under.file().hasAccountInfo(7));
      EXPECT_EQ("bank: cannot read accounts from " + under.path().string() + ": " + reason + "\n", under.errors());
    }
  }
}

// An append asks fstat for the size of the file, to know where the file ends; a size it could not learn is no empty
// file, whose page 0 it may write over. We fail each fstat of an append in turn, having counted them in a run that
// goes well: the one before the append's pwrite is the size it appends at.
TEST(AccountFileCallsTest, EveryFailedFstatOfAnAppendIsToldAndWritesNothing) {
  const std::string planted = block(3, 33, 300) + block(7, 77, 700);
  int fstats = 0;
  int appendSize = -1;
  {
    FileUnderTest under;
    under.plant(planted);
    const SystemCalls::Recording recording;
    ASSERT_TRUE(under.write(99, 9, 900));
    for (const SystemCalls::Call& call : SystemCalls::calls()) {
      if (call.name == "pwrite" && appendSize < 0) appendSize = fstats - 1;
      if (call.name == "fstat") ++fstats;
    }
  }
  ASSERT_GE(appendSize, 0) << "no fstat came before the append's pwrite";
  for (int failed = 0; failed < fstats; ++failed) {
    SCOPED_TRACE("fstat " + std::to_string(failed + 1) + " of " + std::to_string(fstats) +
                 (failed == appendSize ? ", the size the append asks for" : ""));
    FileUnderTest under;
    under.plant(planted);
    const SystemCalls::Recording recording;
    SystemCalls::fail("fstat", EIO, 1, failed);
    EXPECT_FALSE(under.write(99, 9, 900));
    EXPECT_EQ(planted, under.bytes());
    EXPECT_EQ(-1, under.file().findPageID(9));
    EXPECT_EQ("bank: cannot save account 9 to " + under.path().string() + ": " + std::strerror(EIO) + "\n",
              under.errors());
  }
}

// A lookup while the file is missing, or while a folder stands in its place, finds nothing and keeps the index: once
// the file is back, the next lookup reads the block of the id it finds there, and not the whole file again. A missing
// file is told as one that went away, a folder as the failure it is.
TEST(AccountFileCallsTest, ALookupWhileTheFileIsUnusableKeepsTheIndex) {
  struct Case {
    const char* what;
    bool folderInItsPlace;  // else nothing is there
  };
  const Case cases[] = {{"missing", false}, {"a folder in its place", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FileUnderTest under;
    under.plant(block(3, 33, 300) + block(7, 77, 700) + block(9, 99, 900));
    ASSERT_TRUE(under.file().hasAccountInfo(7));
    const std::filesystem::path away = under.path().parent_path() / "away.bin";
    std::filesystem::rename(under.path(), away);
    if (c.folderInItsPlace) std::filesystem::create_directory(under.path());
    EXPECT_FALSE(under.file().hasAccountInfo(9));
    std::filesystem::remove(under.path());
    std::filesystem::rename(away, under.path());

    const SystemCalls::Recording recording;
    EXPECT_TRUE(under.file().hasAccountInfo(9));
    std::vector<off_t> offsets;
    for (const SystemCalls::Call& call : SystemCalls::calls()) {
      if (call.name == "pread") offsets.push_back(call.offset);
    }
    EXPECT_EQ(std::vector<off_t>{32}, offsets) << "the block of id 9 only, at page 2";
    EXPECT_EQ(c.folderInItsPlace
                  ? "bank: cannot read accounts from " + under.path().string() + ": not a regular file\n"
                  : "bank: " + under.path().string() + " was removed or replaced since this session last used it\n",
              under.errors());
  }
}

// Where the account folder is the temporary directory, the place where older versions kept the file is this very
// place. Another program may make the file between our first open, which found none, and our look at the old place:
// the file it made is no old one, and no move is told.
TEST(AccountFileCallsTest, AFileMadeJustAfterTheFirstOpenInTheTemporaryDirectoryIsNoOldOne) {
  const TempFolder folder;
  const ScopedEnvironment environment({{"BANK_DIR", folder.path().string()}, {"TMPDIR", folder.path().string()}});
  const ErrorCapture errors;
  AccountFile file;  // it reads the environment now
  file.setFileDrive("C:\\");
  file.setFileDirectory("Temp\\");
  file.setFileName("Bank_Accounts.bin");
  const std::filesystem::path path = folder.path() / "Bank_Accounts.bin";
  const SystemCalls::Recording recording;
  SystemCalls::afterOpen(path, [&path] { writePrivateFile(path, block(5, 55, 500)); });
  EXPECT_FALSE(file.hasAccountInfo(5));  // the open came before the file
  ASSERT_TRUE(std::filesystem::exists(path)) << "no file was made after the open";
  EXPECT_TRUE(file.hasAccountInfo(5));
  EXPECT_EQ("", errors.text());
}

}  // namespace
