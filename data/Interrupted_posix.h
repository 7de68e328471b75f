#ifndef BANK_DATA_INTERRUPTED_POSIX_H
#define BANK_DATA_INTERRUPTED_POSIX_H

#include <unistd.h>

#include <cerrno>

// How the POSIX forms of SafeFile and SafeFolder meet a signal in the middle of a call to the system.

// A call that a signal interrupts is made again; any other failure is left in errno.
template <typename Call>
auto retried(Call call_) {
  auto result = call_();
  while (result < 0 && errno == EINTR) result = call_();
  return result;
}

// Here a close that a signal interrupts has still released the descriptor, so we never make it again.
inline bool closedWell(int fd_) {
  return ::close(fd_) == 0 || errno == EINTR;
}

#endif  // BANK_DATA_INTERRUPTED_POSIX_H
