/*
 * Makes a randomly named folder under a given parent, narrows it to its owner and removes the
 * whole tree on destruction. Two static functions choose a parent to hand to the constructor; one
 * of them walks up the directory chain to see whether other users can pass.
 */
#include "tests/support/TempFolder.h"

#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

#include "data/SystemText.h"

namespace {

// Whether a user who is neither the owner nor in the group may pass every folder on the way to folder_.
bool othersMayEnter(const std::filesystem::path& folder_) {
  using std::filesystem::perms;
  std::error_code error;
  // Symbolic links are resolved first, so the parents walked are the real ones; a missing folder
  // sets error and gives false.
  std::filesystem::path folder = std::filesystem::canonical(folder_, error);
  while (!error) {
    const perms mode = std::filesystem::status(folder, error).permissions();
    if (error || (mode & perms::others_exec) == perms::none) return false;
    // The root is its own parent, which ends the walk: for /tmp, first /tmp is checked, then /.
    if (folder == folder.parent_path()) return true;
    folder = folder.parent_path();
  }
  return false;
}

}  // namespace

// As mkdtemp makes it: a name no one has taken, which only we may enter.
TempFolder::TempFolder(const std::filesystem::path& parent_) {
  static std::mt19937_64 random{std::random_device{}()};
  static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  for (int tries = 0; tries < 100; ++tries) {
    std::string name = "bank-test-";
    // The - 1 leaves out the terminating null, so the index runs from 0 to 35.
    for (int i = 0; i < 8; ++i) name += letters[random() % (sizeof letters - 1)];
    std::error_code error;
    // False without an error means a folder of that name exists, so the loop draws another.
    if (std::filesystem::create_directory(parent_ / name, error)) {
      _path = parent_ / name;
      std::filesystem::permissions(_path, std::filesystem::perms::owner_all, error);
      if (error) throw std::runtime_error("cannot make " + pathText(_path) + " our own: " + error.message());
      return;
    }
    if (error) throw std::runtime_error("cannot make a folder in " + pathText(parent_) + ": " + error.message());
  }
  throw std::runtime_error("every name we tried in " + pathText(parent_) + " was taken");
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // With an error_code, a failed removal does not throw out of the destructor.
  std::filesystem::remove_all(_path, ignored);
}

std::string TempFolder::prefix() const {
  return pathText(_path) + "/";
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
