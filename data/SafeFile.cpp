#include "data/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

int SafeFile::openChecked(const std::filesystem::path& path_, int flags_) {
  // O_NONBLOCK keeps a planted FIFO from stalling the open; we clear it again for the regular file we accept.
  const int fd = ::open(path_.c_str(), flags_ | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, S_IRUSR | S_IWUSR);
  if (fd < 0) return -1;
  struct stat status {};
  const bool acceptable = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid() &&
                          ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0;
  if (!acceptable) {
    ::close(fd);
    return -1;
  }
  return fd;
}

SafeFile SafeFile::openForReading(const std::filesystem::path& path_) {
  return SafeFile(openChecked(path_, O_RDONLY));
}

SafeFile SafeFile::openForUpdate(const std::filesystem::path& path_) {
  return SafeFile(openChecked(path_, O_RDWR | O_CREAT));
}

SafeFile::SafeFile(SafeFile&& other_) noexcept : _fd(other_._fd) {
  other_._fd = -1;
}

SafeFile::~SafeFile() {
  if (_fd >= 0) ::close(_fd);
}

off_t SafeFile::size() const {
  struct stat status {};
  if (_fd < 0 || ::fstat(_fd, &status) != 0) return 0;
  return status.st_size;
}

std::size_t SafeFile::readAt(off_t offset_, char* buffer_, std::size_t count_) const {
  std::size_t done = 0;
  while (_fd >= 0 && done < count_) {
    const ssize_t got = ::pread(_fd, buffer_ + done, count_ - done, offset_ + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

bool SafeFile::writeAt(off_t offset_, const char* buffer_, std::size_t count_) {
  std::size_t done = 0;
  while (_fd >= 0 && done < count_) {
    const ssize_t put = ::pwrite(_fd, buffer_ + done, count_ - done, offset_ + static_cast<off_t>(done));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += static_cast<std::size_t>(put);
  }
  return done == count_;
}
