/*
 * Passes paths through byte for byte and reads errno's text, which a later call may overwrite.
 */
#include "data/SystemText.h"

#include <cerrno>
#include <cstring>

std::string lastSystemError() {
  return std::strerror(errno);
}

std::string pathText(const std::filesystem::path& path_) {
  return path_.native();
}

std::filesystem::path pathOf(const std::string& text_) {
  return text_;
}
