#include "tests/support/SystemReasons.h"

#include <windows.h>

#include "data/SystemText.h"

// Windows opens a folder for writing as it opens a file; the program then refuses what it opened.
std::string folderOpenedForWriting() {
  return "not a regular file";
}

std::string diskFull() {
  ::SetLastError(ERROR_DISK_FULL);
  const std::string words = lastSystemError();
  ::SetLastError(ERROR_DISK_FULL);  // the words took calls of their own
  return words;
}

void pipeClosed() {
  ::SetLastError(ERROR_NO_DATA);
}
