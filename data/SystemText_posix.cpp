/*
 * Hands paths and text over byte for byte, as a path is a byte string here. The two error
 * functions read errno, so call them before anything else can change it.
 */
#include "data/SystemText.h"

#include <cerrno>
#include <cstring>
#include <system_error>

std::string lastSystemError() {
  return std::strerror(errno);
}

bool lastErrorWasClosedPipe() {
  return errno == EPIPE;
}

std::string pathText(const std::filesystem::path& path_) {
  return path_.native();
}

std::filesystem::path pathOf(const std::string& text_) {
  return text_;
}

std::filesystem::path shownFullPath(const std::filesystem::path& path_) {
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(path_, error);
  return error ? path_ : full;
}
