#include "ui/StandardStreams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "data/Interrupted_posix.h"
#include "data/SystemText.h"

std::string StandardStreams::openClosed() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free number, this one, as those below it are open by now; no other thread opens anything yet.
    const int null = retried([] { return ::open("/dev/null", O_RDWR); });
    if (null < 0) return "cannot open /dev/null for a closed standard stream: " + lastSystemError();
    if (null != fd) {
      const bool moved = retried([&] { return ::dup2(null, fd); }) == fd;
      const std::string error = moved ? "" : lastSystemError();
      ::close(null);
      if (!moved) return "cannot open /dev/null for a closed standard stream: " + error;
    }
  }
  return "";
}
