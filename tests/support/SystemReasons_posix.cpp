#include "tests/support/SystemReasons.h"

#include <cerrno>

#include "data/SystemText.h"

// The system refuses to open a folder for writing, and the program tells the system's words.
std::string folderOpenedForWriting() {
  errno = EISDIR;
  return lastSystemError();
}

std::string diskFull() {
  errno = ENOSPC;
  const std::string words = lastSystemError();
  errno = ENOSPC;
  return words;
}

void pipeClosed() {
  errno = EPIPE;
}
