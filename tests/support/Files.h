#ifndef BANK_TESTS_SUPPORT_FILES_H
#define BANK_TESTS_SUPPORT_FILES_H

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/SafeFile.h"

// Files that a test reads or writes by hand.

// Every byte of the file at path_; none when it is missing.
inline std::string readFileBytes(const std::filesystem::path& path_) {
  std::ifstream file(path_, std::ios::binary | std::ios::ate);
  if (!file) return "";
  std::string bytes(static_cast<std::size_t>(file.tellg()), '\0');
  file.seekg(0).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));  // in one go: files may be large
  return bytes;
}

// Every byte of a document that the test holds the program against (the README, the manual page); one that cannot
// be opened fails the test.
inline std::string readDocument(const std::filesystem::path& path_) {
  if (!std::ifstream(path_, std::ios::binary)) ADD_FAILURE() << "cannot open " << path_.string();
  return readFileBytes(path_);
}

// Writes bytes_ as the whole of the file at path_, which is for its owner alone as the program's account file is: a
// missing file is made as the program makes it, an existing one is made private as the program would make it and
// rewritten in place, so that a program that has it open goes on reading the same file.
inline void writePrivateFile(const std::filesystem::path& path_, const std::string& bytes_) {
  SafeFile::openForUpdate(path_).close();
  std::ofstream(path_, std::ios::binary | std::ios::trunc) << bytes_;
}

// A file's mode bits as ls and chmod write them: "0600".
inline std::string modeText(unsigned mode_) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", mode_ & 07777u);
  return text;
}

#endif  // BANK_TESTS_SUPPORT_FILES_H
