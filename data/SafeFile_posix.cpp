#include "data/SafeFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>

#include "data/Interrupted_posix.h"
#include "data/SystemText.h"

struct SafeFile::System {
  // The system's error when it opens nothing; 0 when it opens something, which we may still refuse.
  static int openChecked(SafeFile& file_, int flags_) {
    // O_NONBLOCK keeps a planted FIFO from stalling the open; we clear it again for the regular file we accept.
    const int fd = retried(
        [&] { return ::open(file_._path.c_str(), flags_ | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, S_IRUSR | S_IWUSR); });
    if (fd < 0) return errno;
    file_._handle = fd;
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
      file_.failWithSystemError();
    } else if (!S_ISREG(status.st_mode)) {
      file_.fail("not a regular file");
    } else if (status.st_uid != ::geteuid()) {
      file_.fail("owned by another user");
    } else if (makePrivate(file_, status.st_mode)) {
      const int statusFlags = ::fcntl(fd, F_GETFL);
      if (statusFlags < 0 || ::fcntl(fd, F_SETFL, statusFlags & ~O_NONBLOCK) != 0) file_.failWithSystemError();
    }
    return 0;
  }

  // The group's and the others' rights go; the owner keeps its own. A file we may not keep from other users is
  // refused, as one of another user is.
  static bool makePrivate(SafeFile& file_, mode_t mode_) {
    if ((mode_ & (S_IRWXG | S_IRWXO)) == 0) return true;
    if (retried([&] { return ::fchmod(file_._handle, mode_ & S_IRWXU); }) != 0) {
      return file_.fail("open to other users, and cannot be made private: " + lastSystemError());
    }
    file_._madePrivate = true;
    return true;
  }

  static void openExisting(SafeFile& file_, int flags_) {
    const int error = openChecked(file_, flags_);
    if (error != 0 && error != ENOENT) file_.fail(openFailure(error));  // a missing file holds no accounts yet
  }

  // O_NOFOLLOW refuses a link at the file's name with ELOOP, whose own text speaks of loops.
  static std::string openFailure(int error_) { return error_ == ELOOP ? "a symbolic link" : std::strerror(error_); }
};

SafeFile SafeFile::openForReading(const std::filesystem::path& path_) {
  SafeFile file(path_);
  System::openExisting(file, O_RDONLY);
  return file;
}

SafeFile SafeFile::openToChange(const std::filesystem::path& path_) {
  SafeFile file(path_);
  System::openExisting(file, O_RDWR);
  return file;
}

SafeFile SafeFile::openForUpdate(const std::filesystem::path& path_) {
  SafeFile file(path_);
  // We create the file only where there is none (O_EXCL), so we know when its folder needs a sync. When another
  // program creates it between our two opens, we open the one it made.
  int error = System::openChecked(file, O_RDWR);
  for (int tries = 0; error == ENOENT && tries < 8; ++tries) {
    error = System::openChecked(file, O_RDWR | O_CREAT | O_EXCL);
    if (error == 0) {
      file._created = true;
    } else if (error == EEXIST) {
      error = System::openChecked(file, O_RDWR);
    } else {
      break;
    }
  }
  if (error != 0) file.fail(System::openFailure(error));
  return file;
}

SafeFile::LockTry SafeFile::tryLock(bool exclusive_) {
  if (retried([&] { return ::flock(_handle, (exclusive_ ? LOCK_EX : LOCK_SH) | LOCK_NB); }) == 0) return LockTry::taken;
  if (errno == EWOULDBLOCK) return LockTry::busy;
  failWithSystemError();
  return LockTry::failed;
}

std::int64_t SafeFile::size() {
  if (!usable()) return 0;
  struct stat status {};
  if (::fstat(_handle, &status) == 0) return status.st_size;
  failWithSystemError();
  return 0;
}

SafeFile::Identity SafeFile::identity() {
  if (!usable()) return {};
  struct stat status {};
  if (::fstat(_handle, &status) == 0) return {status.st_dev, status.st_ino};
  failWithSystemError();
  return {};
}

std::int64_t SafeFile::readOnce(std::int64_t offset_, char* buffer_, std::size_t count_) {
  static_assert(std::numeric_limits<off_t>::digits >= 63, "offsets past 2 GiB need a 64-bit off_t");
  const ssize_t got = retried([&] { return ::pread(_handle, buffer_, count_, static_cast<off_t>(offset_)); });
  if (got < 0) failWithSystemError();
  return got;
}

std::int64_t SafeFile::writeOnce(std::int64_t offset_, const char* buffer_, std::size_t count_) {
  const ssize_t put = retried([&] { return ::pwrite(_handle, buffer_, count_, static_cast<off_t>(offset_)); });
  if (put < 0) failWithSystemError();
  return put;
}

// fdatasync where the system declares it, else fsync. Where F_FULLFSYNC is defined (macOS, whose fsync leaves the
// data in the drive's cache), that comes first, and fsync where the file system refuses it.
bool SafeFile::syncData() {
#if BANK_HAVE_F_FULLFSYNC
  if (retried([&] { return ::fcntl(_handle, F_FULLFSYNC); }) == 0) return true;
#endif
#if BANK_HAVE_FDATASYNC
  int synced = retried([&] { return ::fdatasync(_handle); });
  // Some file systems refuse fdatasync with EINVAL yet take fsync.
  if (synced != 0 && errno == EINVAL) synced = retried([&] { return ::fsync(_handle); });
#else
  const int synced = retried([&] { return ::fsync(_handle); });
#endif
  return synced == 0 || failWithSystemError();
}

bool SafeFile::closeHandle() {
  return closedWell(_handle);
}
