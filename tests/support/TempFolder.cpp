#include "tests/support/TempFolder.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <system_error>

namespace {

// Whether a user who is neither the owner nor in the group may pass every folder on the way to folder_.
bool othersMayEnter(const std::filesystem::path& folder_) {
  using std::filesystem::perms;
  std::error_code error;
  std::filesystem::path folder = std::filesystem::canonical(folder_, error);
  while (!error) {
    const perms mode = std::filesystem::status(folder, error).permissions();
    if (error || (mode & perms::others_exec) == perms::none) return false;
    if (folder == folder.parent_path()) return true;
    folder = folder.parent_path();
  }
  return false;
}

}  // namespace

TempFolder::TempFolder(const std::filesystem::path& parent_) {
  std::string pattern = (parent_ / "bank-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  _path = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(_path, ignored);
}

std::filesystem::path TempFolder::inMemory() {
  const std::filesystem::path shared = "/dev/shm";
  return std::filesystem::is_directory(shared) ? shared : std::filesystem::temp_directory_path();
}

std::optional<std::filesystem::path> TempFolder::openToEveryone() {
  for (const std::filesystem::path& candidate :
       {std::filesystem::temp_directory_path(), std::filesystem::path("/tmp")}) {
    if (othersMayEnter(candidate)) return candidate;
  }
  return std::nullopt;
}
