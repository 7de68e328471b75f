#ifndef BANK_TESTS_SUPPORT_TEMP_FOLDER_H
#define BANK_TESTS_SUPPORT_TEMP_FOLDER_H

#include <filesystem>
#include <optional>
#include <string>

// A fresh folder of the test's own under parent_ (the system's temporary directory unless said), removed with
// everything in it.
class TempFolder {
 public:
  explicit TempFolder(const std::filesystem::path& parent_ = std::filesystem::temp_directory_path());
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return _path; }
  // The folder as a path prefix ending in a separator, to use as the directory part of an account file path.
  std::string prefix() const;
  // Gives store_, a Data or an AccountFile, its account file in this folder under name_.
  template <typename Store>
  void placeAccountFile(Store& store_, const std::string& name_ = "accounts.bin") const {
    store_.setFileDrive("");
    store_.setFileDirectory(prefix());
    store_.setFileName(name_);
  }

  // A parent for the folders of a program run as another user: the system's temporary directory, or /tmp when that
  // one is closed to others (TMPDIR in a private folder); nothing when both are.
  static std::optional<std::filesystem::path> openToEveryone();
  // A parent on the memory file system (/dev/shm), where syncs cost little, or the system's temporary directory where
  // there is none.
  static std::filesystem::path inMemory();

 private:
  std::filesystem::path _path;
};

#endif  // BANK_TESTS_SUPPORT_TEMP_FOLDER_H
