#include "tests/support/SystemReasons.h"

// Windows opens a folder for writing as it opens a file; the program then refuses what it opened.
std::string folderOpenedForWriting() {
  return "not a regular file";
}
