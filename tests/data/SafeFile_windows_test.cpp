// Windows only: the account file's handle. What stands at its name that is no regular file, the locks between two
// handles on one file, which file a handle is on, and a file we make against one that is there.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "data/SafeFile.h"
#include "data/SystemText.h"
#include "tests/support/TempFolder.h"

namespace {

// Another program's handle on the same file, which asks for a lock without waiting for it.
class OtherHandle {
 public:
  explicit OtherHandle(const std::filesystem::path& path_)
      : _handle(::CreateFileW(path_.c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0,
                              nullptr)) {}
  ~OtherHandle() {
    if (_handle != INVALID_HANDLE_VALUE) ::CloseHandle(_handle);
  }
  OtherHandle(const OtherHandle&) = delete;
  OtherHandle& operator=(const OtherHandle&) = delete;

  bool isOpen() const { return _handle != INVALID_HANDLE_VALUE; }
  // Whether a lock of the whole file was granted at once; we let go of it again.
  bool locks(bool exclusive_) {
    OVERLAPPED whole{};
    const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (exclusive_ ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    if (!::LockFileEx(_handle, flags, 0, MAXDWORD, MAXDWORD, &whole)) {
      EXPECT_EQ(static_cast<DWORD>(ERROR_LOCK_VIOLATION), ::GetLastError());
      return false;
    }
    ::UnlockFileEx(_handle, 0, MAXDWORD, MAXDWORD, &whole);
    return true;
  }

 private:
  HANDLE _handle;
};

class SafeFileWindowsTest : public testing::Test {
 protected:
  std::filesystem::path path(const char* name_ = "accounts.bin") const { return _folder.path() / name_; }

  TempFolder _folder;
};

TEST_F(SafeFileWindowsTest, WhatIsNoRegularFileIsRefusedForReadingAndForUpdate) {
  std::filesystem::create_directory(path());
  struct Case {
    const char* what;
    std::filesystem::path path;
  };
  const Case cases[] = {
      {"a folder", path()},
      {"a device", L"NUL"},
  };
  for (const Case& c : cases) {
    for (const bool update : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (update ? ", for update" : ", for reading"));
      SafeFile file = update ? SafeFile::openForUpdate(c.path) : SafeFile::openForReading(c.path);
      EXPECT_EQ("not a regular file", file.failure());
      EXPECT_FALSE(file.lockShared());
      char byte = 0;
      EXPECT_EQ(0u, file.readAt(0, &byte, 1));
      EXPECT_FALSE(file.writeAt(0, "x", 1));
      EXPECT_FALSE(file.close());
    }
  }
  EXPECT_TRUE(std::filesystem::is_empty(path()));
}

// Held until the file closes: an exclusive lock keeps out every other, and shared ones keep out an exclusive one.
TEST_F(SafeFileWindowsTest, ALockKeepsOutWhatItExcludesUntilItsFileCloses) {
  struct Case {
    bool heldExclusive;
    bool askedExclusive;
    bool granted;
  };
  const Case cases[] = {
      {false, false, true},
      {false, true, false},
      {true, false, false},
      {true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.heldExclusive ? "exclusive" : "shared") + " held, " +
                 (c.askedExclusive ? "exclusive" : "shared") + " asked");
    SafeFile holder = SafeFile::openForUpdate(path());
    ASSERT_TRUE(c.heldExclusive ? holder.lockExclusive() : holder.lockShared());
    OtherHandle other(path());
    ASSERT_TRUE(other.isOpen());
    EXPECT_EQ(c.granted, other.locks(c.askedExclusive));
    ASSERT_TRUE(holder.close());
    EXPECT_TRUE(other.locks(c.askedExclusive));
  }
}

TEST_F(SafeFileWindowsTest, ALockWaitsForAnExclusiveOneToEndAndSharedOnesDoNotWaitForEachOther) {
  SafeFile writer = SafeFile::openForUpdate(path());
  SafeFile reader = SafeFile::openForReading(path());
  ASSERT_TRUE(writer.lockExclusive());
  std::atomic<bool> locked{false};
  std::thread waiting([&] { locked = reader.lockShared(); });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(locked.load());
  ASSERT_TRUE(writer.close());
  waiting.join();
  EXPECT_TRUE(locked.load());

  SafeFile secondReader = SafeFile::openForReading(path());
  EXPECT_TRUE(secondReader.lockShared());
}

TEST_F(SafeFileWindowsTest, IdentityTellsTwoFilesApartAndOneFileOpenedTwiceAlike) {
  SafeFile first = SafeFile::openForUpdate(path("first.bin"));
  SafeFile second = SafeFile::openForUpdate(path("second.bin"));
  SafeFile firstAgain = SafeFile::openForReading(path("first.bin"));
  const SafeFile::Identity one = first.identity();
  const SafeFile::Identity other = second.identity();
  const SafeFile::Identity again = firstAgain.identity();
  EXPECT_EQ(one.device, again.device);
  EXPECT_EQ(one.inode, again.inode);
  EXPECT_EQ(one.device, other.device);  // one folder, one volume
  EXPECT_NE(one.inode, other.inode);
  EXPECT_FALSE(first.hasFailed() || second.hasFailed() || firstAgain.hasFailed());
}

// A missing file is made by an update and by nothing else; one that is there keeps its bytes. We lock each before we
// use it, as the program does: wine, unlike Windows, fails the unlock at the close of a file that was never locked.
TEST_F(SafeFileWindowsTest, UpdateMakesAMissingFileAndOpensOneThatIsThereAsItIs) {
  SafeFile reading = SafeFile::openForReading(path());
  EXPECT_FALSE(reading.isOpen());
  EXPECT_FALSE(reading.hasFailed());
  EXPECT_FALSE(std::filesystem::exists(path()));

  SafeFile made = SafeFile::openForUpdate(path());
  ASSERT_TRUE(made.lockExclusive()) << made.failure();
  EXPECT_EQ(0, made.size());
  EXPECT_TRUE(made.writeAt(0, "abc", 3));
  EXPECT_TRUE(made.sync());
  EXPECT_TRUE(made.close()) << made.failure();

  SafeFile there = SafeFile::openForUpdate(path());
  ASSERT_TRUE(there.lockShared()) << there.failure();
  char bytes[4] = {};
  EXPECT_EQ(3u, there.readAt(0, bytes, sizeof bytes));
  EXPECT_EQ("abc", std::string(bytes, 3));
  EXPECT_TRUE(there.close()) << there.failure();
}

TEST_F(SafeFileWindowsTest, AFileInAMissingFolderIsNeitherMadeNorItsFolderAndTheSystemSaysWhy) {
  const std::filesystem::path missing = _folder.path() / "missing" / "accounts.bin";
  SafeFile file = SafeFile::openForUpdate(missing);
  EXPECT_FALSE(file.isOpen());
  ::SetLastError(ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(lastSystemError(), file.failure());
  EXPECT_FALSE(std::filesystem::exists(missing.parent_path()));
}

}  // namespace
