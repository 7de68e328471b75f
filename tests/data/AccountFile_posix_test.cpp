// POSIX only: the account file's mode, a symbolic link, a FIFO or a file of another user at its name, the open
// descriptors, and the system's texts (strerror) in what it tells.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "data/AccountFile.h"
#include "tests/data/AccountFileTest.h"

namespace {

TEST_F(AccountFileTest, UnwritableLocationFailsAndTellsWhy) {
  // The folder is never made, so the write has to fail at opening the file, and the check on
  // "missing" shows that it does not create the folder either.
  _file.setFileDirectory(_folder.prefix() + "missing/");
  _file.setAccountInfo(record(1, 2, 3));
  EXPECT_FALSE(_file.writeAccountInfoToFile());
  EXPECT_FALSE(std::filesystem::exists(_folder.path() / "missing"));
  // record takes the pin first, then the id, so record(1, 2, 3) is account 2 with pin 1 and
  // balance 3.
  EXPECT_EQ("bank: cannot save account 2 to " + (_folder.path() / "missing" / "accounts.bin").string() +
                ": No such file or directory\n",
            _errors.text());
}

TEST_F(AccountFileTest, NewFileIsReadableAndWritableByItsOwnerOnly) {
  // With the mask at 0, the mode we read back is the one the file was created with; a mask of 077
  // would hide group and other bits asked for by mistake.
  const mode_t old = umask(0);
  _file.setAccountInfo(record(1, 2, 3));
  const bool written = _file.writeAccountInfoToFile();
  // Restored before the ASSERT, which leaves the test when it fails and would otherwise pass a
  // mask of 0 on to later tests.
  umask(old);
  ASSERT_TRUE(written);
  EXPECT_EQ(std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
            std::filesystem::status(path()).permissions());
}

TEST_F(AccountFileTest, SymbolicLinkAtTheFileNameIsNotFollowed) {
  const std::filesystem::path target = _folder.path() / "target.bin";
  // plant writes to path(), so the file is moved aside to free that name for the link.
  plant(block(5, 1, 1, 1, 0));
  std::filesystem::rename(path(), target);
  std::filesystem::create_symlink(target, path());

  EXPECT_FALSE(_file.hasAccountInfo(5));
  EXPECT_FALSE(_file.loadAccountInfoFromFile(5));
  _file.setAccountInfo(record(1, 6, 1));
  EXPECT_FALSE(_file.writeAccountInfoToFile());
  // Still the one planted block: an append through the link would make it 32 bytes.
  EXPECT_EQ(16u, std::filesystem::file_size(target));
  EXPECT_EQ(readLine("a symbolic link") + saveLine(6, "a symbolic link"), _errors.text());
}

TEST_F(AccountFileTest, FileThatIsNoRegularFileIsRefused) {
  std::filesystem::create_directory(path());
  EXPECT_FALSE(_file.hasAccountInfo(5));
  _file.setAccountInfo(record(1, 6, 1));
  EXPECT_FALSE(_file.writeAccountInfoToFile());
  // The two reasons differ: the read names the kind of file, while the write passes on the
  // system's text for a directory.
  EXPECT_EQ(readLine("not a regular file") + saveLine(6, "Is a directory"), _errors.text());
}

TEST_F(AccountFileTest, FileOfAnotherUserIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "changing a file's owner needs root";
  plant(block(5, 1, 1, 1, 0));
  // Root may open the file whoever owns it, so the refusals below come from its owner and not from
  // its permissions.
  ASSERT_EQ(0, chown(path().c_str(), 65534, 65534));
  EXPECT_FALSE(_file.hasAccountInfo(5));
  EXPECT_FALSE(_file.loadAccountInfoFromFile(5));
  _file.setAccountInfo(record(1, 6, 1));
  EXPECT_FALSE(_file.writeAccountInfoToFile());
  EXPECT_EQ(16u, std::filesystem::file_size(path()));
  EXPECT_EQ(readLine("owned by another user") + saveLine(6, "owned by another user"), _errors.text());
}

TEST_F(AccountFileTest, AFailedReadIsToldOncePerReasonAndAFailedWriteEveryTime) {
  ASSERT_EQ(0, mkfifo(path().c_str(), 0600));
  for (int login = 0; login < 3; ++login) EXPECT_FALSE(_file.loadAccountInfoFromFile(5));
  EXPECT_FALSE(_file.hasAccountInfo(5));
  _file.setAccountInfo(record(1, 6, 1));
  EXPECT_FALSE(_file.writeAccountInfoToFile());
  EXPECT_FALSE(_file.writeAccountInfoToFile());
  std::filesystem::remove(path());
  std::filesystem::create_directory(path());  // the same reason again: already told
  EXPECT_FALSE(_file.hasAccountInfo(5));
  std::filesystem::remove(path());
  std::filesystem::create_symlink(_folder.path(), path());  // a new reason
  EXPECT_FALSE(_file.hasAccountInfo(5));
  // Five failed reads for the first reason give one line, the two writes give one each, and the
  // link gives a line of its own although it leads to a folder.
  EXPECT_EQ(readLine("not a regular file") + saveLine(6, "not a regular file") + saveLine(6, "not a regular file") +
                readLine("a symbolic link"),
            _errors.text());
}

// Each write opens the file and closes it again: a session of a few hundred writes (openings, and rewrites of
// loaded accounts) ends with as many descriptors open as it started with.
TEST_F(AccountFileTest, WritesLeaveNoDescriptorOpen) {
  const auto openDescriptors = [] {
    int open = 0;
    // F_GETFD fails on a number that is not open, so this counts descriptors without opening one.
    for (int fd = 0; fd < 1024; ++fd) open += ::fcntl(fd, F_GETFD) != -1 ? 1 : 0;
    return open;
  };
  const auto before = openDescriptors();
  constexpr int accounts = 150;
  EXPECT_EQ(0, writeMany(accounts));
  EXPECT_EQ(before, openDescriptors());
  // 150 appends make 2400 bytes; the 150 rewrites add nothing, as each goes into its account's own
  // block.
  EXPECT_EQ(16u * accounts, bytes().size());
  EXPECT_EQ("", _errors.text());
}

}  // namespace
