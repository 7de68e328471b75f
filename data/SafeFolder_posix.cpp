#include "data/SafeFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "data/Interrupted_posix.h"

struct SafeFolder::System {
  // The system's error when it opens nothing; 0 when it opens something, which we may still refuse.
  static int openChecked(SafeFolder& folder_) {
    // As for the file: O_NONBLOCK keeps a planted FIFO from stalling the open, and we look at what we opened.
    const int fd =
        retried([&] { return ::open(folder_._path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK); });
    if (fd < 0) return errno;
    folder_._handle = fd;
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
      folder_.failWithSystemError(folder_._path);
    } else if (!S_ISDIR(status.st_mode)) {
      folder_.fail(folder_._path, "not a folder");
    } else if (status.st_uid != ::geteuid()) {
      folder_.fail(folder_._path, "owned by another user");
    } else if ((status.st_mode & S_IWOTH) != 0) {
      // Others could remove our file or put one of their own in its place. The group's bit we leave alone: many
      // systems give each user a group of their own.
      folder_.fail(folder_._path, "writable by other users");
    }
    return 0;
  }
};

SafeFolder SafeFolder::openToSync(const std::filesystem::path& path_) {
  SafeFolder folder(path_);
  folder._handle = retried([&] { return ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (folder._handle < 0) folder.failWithSystemError(path_);
  return folder;
}

SafeFolder SafeFolder::openOwn(const std::filesystem::path& path_) {
  SafeFolder folder(path_);
  const int error = System::openChecked(folder);
  if (error == ELOOP) {
    folder.fail(path_, "a symbolic link");  // O_NOFOLLOW's refusal, whose own text speaks of loops
  } else if (error != 0 && error != ENOENT) {
    folder.fail(path_, std::strerror(error));
  }
  return folder;
}

SafeFolder::Step SafeFolder::makeOne(const std::filesystem::path& path_, bool climb_) {
  // Each folder we make, the account folder and every parent, is for its owner alone, whatever the umask: in a parent
  // that others may enter, they could move a folder of ours away and put one of theirs in its place. A umask only
  // takes rights away, and one that took the owner's would leave us a folder we cannot use; so we set ours for the
  // call, which nothing else makes meanwhile, as we have one thread.
  const mode_t given = ::umask(S_IRWXG | S_IRWXO);
  const int made = retried([&] { return ::mkdir(path_.c_str(), S_IRWXU); });
  const int error = errno;
  ::umask(given);
  if (made != 0) {
    errno = error;
    if (errno == EEXIST) return Step::made;
    if (errno == ENOENT && climb_) return Step::parentMissing;
    failWithSystemError(path_);
    return Step::failed;
  }
  // The new name is on the disk only once its parent is.
  const std::filesystem::path parent = path_.parent_path();
  SafeFolder parentFolder = openToSync(parent.empty() ? std::filesystem::path(".") : parent);
  if (parentFolder.sync() && parentFolder.close()) return Step::made;
  _failure = parentFolder.failure();
  return Step::failed;
}

bool SafeFolder::hasParentToMake(const std::filesystem::path& path_) {
  const std::filesystem::path parent = path_.parent_path();
  return parent != path_ && !parent.empty();
}

bool SafeFolder::sync() {
  if (!isOpen() || hasFailed()) return false;
  return retried([&] { return ::fsync(_handle); }) == 0 || failWithSystemError(_path);
}

bool SafeFolder::closeHandle() {
  return closedWell(_handle);
}
