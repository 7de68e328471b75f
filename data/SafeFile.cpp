#include "data/SafeFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "data/Interrupted.h"
#include "data/SafeFolder.h"

namespace {

// O_NOFOLLOW refuses a link at the file's name with ELOOP, whose own text speaks of loops.
std::string openFailure(int error_) {
  return error_ == ELOOP ? "a symbolic link" : std::strerror(error_);
}

}  // namespace

SafeFile::SafeFile(std::filesystem::path path_) : _path(std::move(path_)), _fd(-1), _created(false) {}

SafeFile::SafeFile(SafeFile&& other_) noexcept
    : _path(std::move(other_._path)),
      _fd(std::exchange(other_._fd, -1)),
      _created(other_._created),
      _failure(std::move(other_._failure)) {}

SafeFile::~SafeFile() {
  close();  // a failure here has nobody left to hear it: a reader's, or one after a failure already kept
}

bool SafeFile::fail(const std::string& reason_) {
  if (_failure.empty()) _failure = reason_;
  return false;
}

bool SafeFile::failWithErrno() {
  return fail(std::strerror(errno));
}

// The system's error when it opens nothing; 0 when it opens something, which we may still refuse.
int SafeFile::openChecked(int flags_) {
  // O_NONBLOCK keeps a planted FIFO from stalling the open; we clear it again for the regular file we accept.
  const int fd =
      retried([&] { return ::open(_path.c_str(), flags_ | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, S_IRUSR | S_IWUSR); });
  if (fd < 0) return errno;
  _fd = fd;
  struct stat status {};
  if (::fstat(_fd, &status) != 0) {
    failWithErrno();
  } else if (!S_ISREG(status.st_mode)) {
    fail("not a regular file");
  } else if (status.st_uid != ::geteuid()) {
    fail("owned by another user");
  } else {
    const int statusFlags = ::fcntl(_fd, F_GETFL);
    if (statusFlags < 0 || ::fcntl(_fd, F_SETFL, statusFlags & ~O_NONBLOCK) != 0) failWithErrno();
  }
  return 0;
}

SafeFile SafeFile::openForReading(const std::filesystem::path& path_) {
  SafeFile file(path_);
  const int error = file.openChecked(O_RDONLY);
  if (error != 0 && error != ENOENT) file.fail(openFailure(error));  // a missing file holds no accounts yet
  return file;
}

SafeFile SafeFile::openForUpdate(const std::filesystem::path& path_) {
  SafeFile file(path_);
  // We create the file only where there is none (O_EXCL), so we know when its folder needs a sync. When another
  // program creates it between our two opens, we open the one it made.
  int error = file.openChecked(O_RDWR);
  for (int tries = 0; error == ENOENT && tries < 8; ++tries) {
    error = file.openChecked(O_RDWR | O_CREAT | O_EXCL);
    if (error == 0) {
      file._created = true;
    } else if (error == EEXIST) {
      error = file.openChecked(O_RDWR);
    } else {
      break;
    }
  }
  if (error != 0) file.fail(openFailure(error));
  return file;
}

SafeFile SafeFile::refused(const std::string& reason_) {
  SafeFile file({});
  file.fail(reason_);
  return file;
}

bool SafeFile::lockShared() {
  return lock(LOCK_SH);
}

bool SafeFile::lockExclusive() {
  return lock(LOCK_EX);
}

bool SafeFile::lock(int operation_) {
  if (!usable()) return false;
  return retried([&] { return ::flock(_fd, operation_); }) == 0 || failWithErrno();
}

off_t SafeFile::size() {
  if (!usable()) return 0;
  struct stat status {};
  if (::fstat(_fd, &status) == 0) return status.st_size;
  failWithErrno();
  return 0;
}

SafeFile::Identity SafeFile::identity() {
  if (!usable()) return {};
  struct stat status {};
  if (::fstat(_fd, &status) == 0) return {status.st_dev, status.st_ino};
  failWithErrno();
  return {};
}

std::size_t SafeFile::readAt(off_t offset_, char* buffer_, std::size_t count_) {
  std::size_t done = 0;
  while (usable() && done < count_) {
    const ssize_t got =
        retried([&] { return ::pread(_fd, buffer_ + done, count_ - done, offset_ + static_cast<off_t>(done)); });
    if (got < 0) failWithErrno();
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

bool SafeFile::writeAt(off_t offset_, const char* buffer_, std::size_t count_) {
  std::size_t done = 0;
  while (usable() && done < count_) {
    const ssize_t put =
        retried([&] { return ::pwrite(_fd, buffer_ + done, count_ - done, offset_ + static_cast<off_t>(done)); });
    if (put < 0) return failWithErrno();
    if (put == 0) return fail("no byte was written");
    done += static_cast<std::size_t>(put);
  }
  return usable();
}

bool SafeFile::sync() {
  if (!usable()) return false;
  int synced = retried([&] { return ::fdatasync(_fd); });
  // Some file systems refuse fdatasync with EINVAL yet take fsync.
  if (synced != 0 && errno == EINVAL) synced = retried([&] { return ::fsync(_fd); });
  if (synced != 0) return failWithErrno();
  return !_created || syncFolder();
}

// A name we made is on the disk only once its folder is.
bool SafeFile::syncFolder() {
  SafeFolder folder =
      SafeFolder::openToSync(_path.has_parent_path() ? _path.parent_path() : std::filesystem::path("."));
  return (folder.sync() && folder.close()) || fail("syncing its " + folder.failure());
}

bool SafeFile::close() {
  if (_fd >= 0 && !closedWell(std::exchange(_fd, -1))) failWithErrno();
  return !hasFailed();
}
