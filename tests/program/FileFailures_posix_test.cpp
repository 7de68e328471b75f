// POSIX systems only: account files that the program refuses or mends through POSIX calls alone. A FIFO at the file's
// path, a folder it may not write to, a file or a folder of another user, and a folder that others may write into; as
// root, which may write anywhere, the test runs the program as the user nobody. A file that others may use is made
// private.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "tests/program/FileFailures.h"
#include "tests/support/BankProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestBank.h"

namespace {

constexpr uid_t nobody = 65534;

class FileFailuresPosixTest : public FileFailuresTest {
 protected:
  // As root, the program runs as the user nobody. Its copy and the folders of the cases go in _open, under a parent
  // that this user can reach; nothing when there is none.
  std::optional<BankProcess::Options> unprivileged() {
    if (::geteuid() != 0) return BankProcess::Options{};
    const std::optional<std::filesystem::path> parent = TempFolder::openToEveryone();
    if (!parent) return std::nullopt;
    _open.emplace(*parent);
    std::filesystem::permissions(_open->path(), static_cast<std::filesystem::perms>(0755));
    const std::filesystem::path copy = _open->path() / "bank";
    std::filesystem::copy_file(BankProcess::executable(), copy);
    BankProcess::Options options;
    options.user = nobody;
    options.group = nobody;
    options.program = copy;
    return options;
  }

  std::optional<TempFolder> _open;
};

TEST_F(FileFailuresPosixTest, AnUnusableFileIsToldOnStandardErrorOnly) {
  using std::filesystem::perms;
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> spoil;  // given the account file's path
    bool unprivileged;
    std::string readReason;  // none: the read finds no file, which is no failure
    std::string saveReason;
  };
  const Case cases[] = {
      {"a FIFO at the file's path",
       [](const std::filesystem::path& path_) { ASSERT_EQ(0, ::mkfifo(path_.c_str(), 0600)); }, false,
       "not a regular file", "not a regular file"},
      {"a folder we may not write to",
       [](const std::filesystem::path& path_) {
         std::filesystem::permissions(path_.parent_path(), static_cast<perms>(0555));
         // The account folder must still be the program's own, or it is refused before any write is tried.
         if (::geteuid() == 0) {
           ASSERT_EQ(0, ::chown(path_.parent_path().c_str(), nobody, nobody));
         }
       },
       true, "", "Permission denied"},
  };
  const std::optional<BankProcess::Options> unprivilegedOptions = unprivileged();
  std::string skipped;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.unprivileged && !unprivilegedOptions) {
      skipped += std::string(" \"") + c.what + "\"";
      continue;
    }
    const TempFolder folder(_open ? _open->path() : std::filesystem::temp_directory_path());
    const std::filesystem::path path = folder.path() / "Bank_Accounts.bin";
    c.spoil(path);
    const std::filesystem::file_type before = std::filesystem::symlink_status(path).type();
    expectTold(folder.path(), c.unprivileged ? *unprivilegedOptions : BankProcess::Options{}, c.readReason,
               c.saveReason);
    EXPECT_EQ(before, std::filesystem::symlink_status(path).type());
    std::filesystem::permissions(folder.path(), perms::owner_all);  // so that it can be removed
  }
  if (!skipped.empty()) {
    GTEST_SKIP() << "as root we run" << skipped << " as nobody, who may enter neither "
                 << std::filesystem::temp_directory_path() << " nor \"/tmp\"";
  }
}

// Its account 9 is never read: logging in as 9 fails as on a file without it.
TEST_F(FileFailuresPosixTest, AFileOfAnotherUserIsToldAndLeftAsItWas) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
  const TempFolder folder;
  const std::filesystem::path path = folder.path() / "Bank_Accounts.bin";
  const std::string planted("\x09\0\0\0\xd2\x04\0\0\x64\0\0\0\x01\0\0\0", 16);
  std::ofstream(path, std::ios::binary) << planted;
  ASSERT_EQ(0, ::chown(path.c_str(), nobody, nobody));
  expectTold(folder.path(), {}, "owned by another user", "owned by another user");
  EXPECT_EQ(planted, readFileBytes(path));
}

// The program, run as nobody, finds its account folder open to it but owned by root: it neither reads nor writes
// there, as another user could swap the file under it.
TEST_F(FileFailuresPosixTest, AnAccountFolderOfAnotherUserIsToldAndLeftEmpty) {
  if (::geteuid() != 0) GTEST_SKIP() << "running the program as another user needs root";
  const std::optional<BankProcess::Options> options = unprivileged();
  if (!options)
    GTEST_SKIP() << "the user nobody may enter neither " << std::filesystem::temp_directory_path() << " nor /tmp";
  const TempFolder folder(_open->path());
  std::filesystem::permissions(folder.path(), std::filesystem::perms::all);
  const std::string refused = "folder " + folder.path().string() + ": owned by another user";
  expectTold(folder.path(), *options, refused, refused);
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

// Others could remove the file or put one of theirs in its place: a folder they may write into is refused as another
// user's is, and the session goes on in memory. One that its group may write into stays usable, as many systems give
// each user a group of their own.
TEST_F(FileFailuresPosixTest, AnAccountFolderThatOthersMayWriteIntoIsRefusedAndTold) {
  struct Case {
    unsigned mode;
    bool refused;
  };
  for (const Case& c : {Case{0777, true}, Case{0703, true}, Case{0770, false}, Case{0775, false}}) {
    SCOPED_TRACE("mode " + modeText(c.mode));
    const TempFolder folder;
    std::filesystem::permissions(folder.path(), static_cast<std::filesystem::perms>(c.mode));
    if (c.refused) {
      const std::string refused = "folder " + folder.path().string() + ": writable by other users";
      expectTold(folder.path(), {}, refused, refused);
      EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    } else {
      const BankProcess::Run run = BankProcess::run(folder.path(), kSession);
      EXPECT_EQ(_goodOutput, run.output);
      EXPECT_EQ("", run.errors);
    }
  }
}

// Another user could read every pin in it, or take its lock and stall us: it is made its owner's alone at the first
// open, told once however often the session opens it, and used as a private file is.
TEST_F(FileFailuresPosixTest, AnAccountFileThatOthersMayUseIsMadePrivateAndToldOnce) {
  for (const unsigned mode : {0644u, 0604u, 0660u, 0666u}) {
    SCOPED_TRACE("mode " + modeText(mode));
    const TempFolder folder;
    const std::filesystem::path path = folder.path() / "Bank_Accounts.bin";
    std::ofstream{path};
    std::filesystem::permissions(path, static_cast<std::filesystem::perms>(mode));
    struct stat before {};
    ASSERT_EQ(0, ::stat(path.c_str(), &before));
    const BankProcess::Run run = BankProcess::run(folder.path(), kSession);
    EXPECT_TRUE(run.ending.exitedWith(0)) << run.ending;
    EXPECT_EQ(_goodOutput, run.output);
    EXPECT_EQ("bank: " + path.string() + " was open to other users; it is now for its owner alone\n", run.errors);
    struct stat after {};
    ASSERT_EQ(0, ::stat(path.c_str(), &after));
    EXPECT_EQ("0600", modeText(after.st_mode));
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_EQ(1u, readBlocks(path).size()) << "the account of the session is not in the file";
  }
}

}  // namespace
