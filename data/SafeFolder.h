#ifndef BANK_DATA_SAFE_FOLDER_H
#define BANK_DATA_SAFE_FOLDER_H

#include <filesystem>
#include <string>

#include "data/NativeHandle.h"

// An open folder: the one that holds the accounts, or the folder of a file we made, to sync. We are the one place
// that calls the system for folders, and we keep the first failure as a reason, as SafeFile does for files. The
// account folder gets a file's care: we never follow a link at its name, and on POSIX systems we refuse one of another
// user or one that others may write into, and make it and each parent we make for its owner alone, synced into its
// parent so that its name outlasts a crash.
// SafeFolder_posix.cpp and SafeFolder_windows.cpp hold the calls of each system; this class's own file, what the two
// share.
class SafeFolder {
 public:
  static SafeFolder openOwn(const std::filesystem::path& path_);     // a missing folder is no failure
  static SafeFolder makeOwn(const std::filesystem::path& path_);     // with its missing parents
  static SafeFolder openToSync(const std::filesystem::path& path_);  // any folder; we only sync it
  SafeFolder(SafeFolder&& other_) noexcept;
  SafeFolder& operator=(SafeFolder&&) = delete;
  SafeFolder(const SafeFolder&) = delete;
  SafeFolder& operator=(const SafeFolder&) = delete;
  ~SafeFolder();

  bool isOpen() const { return _handle != noHandle; }
  bool hasFailed() const { return !_failure.empty(); }
  // Why the first failed call failed, naming the folder (a parent, when we could not make that); empty while none
  // has.
  const std::string& failure() const { return _failure; }

  bool sync();
  bool close();  // true when no call on the folder has failed

 private:
  struct System;  // the calls that only one system has, defined in that system's file

  explicit SafeFolder(std::filesystem::path path_);
  bool fail(const std::filesystem::path& folder_, const std::string& reason_);  // keeps the first; always false
  bool failWithSystemError(const std::filesystem::path& folder_);
  // Makes path_ and its missing parents; one that exists already is left as it is, for openOwn to judge.
  bool makeWithParents(const std::filesystem::path& path_);
  // What each system does for that in its own file: make one folder, and tell whether a path has a parent that we
  // may make (a root has none). A missing parent is parentMissing where climb_ lets us make it first; every other
  // failure is kept.
  enum class Step { made, parentMissing, failed };  // made: also when it is there already
  Step makeOne(const std::filesystem::path& path_, bool climb_);
  static bool hasParentToMake(const std::filesystem::path& path_);
  bool closeHandle();  // releases the handle whatever the result

  std::filesystem::path _path;
  NativeHandle _handle;
  std::string _failure;
};

#endif  // BANK_DATA_SAFE_FOLDER_H
