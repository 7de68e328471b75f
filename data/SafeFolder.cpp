#include "data/SafeFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "data/Interrupted.h"

SafeFolder::SafeFolder(std::filesystem::path path_) : _path(std::move(path_)), _fd(-1) {}

SafeFolder::SafeFolder(SafeFolder&& other_) noexcept
    : _path(std::move(other_._path)), _fd(std::exchange(other_._fd, -1)), _failure(std::move(other_._failure)) {}

SafeFolder::~SafeFolder() {
  close();  // only read from: a failure here loses nothing
}

bool SafeFolder::fail(const std::filesystem::path& folder_, const std::string& reason_) {
  if (_failure.empty()) _failure = "folder " + folder_.string() + ": " + reason_;
  return false;
}

bool SafeFolder::failWithErrno(const std::filesystem::path& folder_) {
  return fail(folder_, std::strerror(errno));
}

SafeFolder SafeFolder::openToSync(const std::filesystem::path& path_) {
  SafeFolder folder(path_);
  folder._fd = retried([&] { return ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (folder._fd < 0) folder.failWithErrno(path_);
  return folder;
}

// The system's error when it opens nothing; 0 when it opens something, which we may still refuse.
int SafeFolder::openChecked() {
  // As for the file: O_NONBLOCK keeps a planted FIFO from stalling the open, and we look at what we opened.
  const int fd = retried([&] { return ::open(_path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK); });
  if (fd < 0) return errno;
  _fd = fd;
  struct stat status {};
  if (::fstat(_fd, &status) != 0) {
    failWithErrno(_path);
  } else if (!S_ISDIR(status.st_mode)) {
    fail(_path, "not a folder");
  } else if (status.st_uid != ::geteuid()) {
    fail(_path, "owned by another user");
  }
  return 0;
}

SafeFolder SafeFolder::openOwn(const std::filesystem::path& path_) {
  SafeFolder folder(path_);
  const int error = folder.openChecked();
  if (error == ELOOP) {
    folder.fail(path_, "a symbolic link");  // O_NOFOLLOW's refusal, whose own text speaks of loops
  } else if (error != 0 && error != ENOENT) {
    folder.fail(path_, std::strerror(error));
  }
  return folder;
}

SafeFolder SafeFolder::makeOwn(const std::filesystem::path& path_) {
  SafeFolder made(path_);
  if (!made.makeWithParents(path_, true)) return made;
  SafeFolder folder = openOwn(path_);
  if (!folder.isOpen() && !folder.hasFailed()) folder.fail(path_, std::strerror(ENOENT));  // removed under us
  return folder;
}

// A folder that exists already is left as it is; openOwn then tells whether we may use it.
bool SafeFolder::makeWithParents(const std::filesystem::path& path_, bool last_) {
  // The parents get what mkdir -p gives them; the account folder is for its owner alone.
  const mode_t mode = last_ ? S_IRWXU : S_IRWXU | S_IRWXG | S_IRWXO;
  const auto make = [&] { return retried([&] { return ::mkdir(path_.c_str(), mode); }); };
  int made = make();
  const std::filesystem::path parent = path_.parent_path();
  if (made != 0 && errno == ENOENT && parent != path_ && !parent.empty()) {
    if (!makeWithParents(parent, false)) return false;
    made = make();
  }
  if (made != 0) return errno == EEXIST || failWithErrno(path_);
  // The new name is on the disk only once its parent is.
  SafeFolder parentFolder = openToSync(parent.empty() ? std::filesystem::path(".") : parent);
  if (parentFolder.sync() && parentFolder.close()) return true;
  _failure = parentFolder.failure();
  return false;
}

bool SafeFolder::sync() {
  if (_fd < 0 || hasFailed()) return false;
  return retried([&] { return ::fsync(_fd); }) == 0 || failWithErrno(_path);
}

bool SafeFolder::close() {
  if (_fd >= 0 && !closedWell(std::exchange(_fd, -1))) failWithErrno(_path);
  return !hasFailed();
}
