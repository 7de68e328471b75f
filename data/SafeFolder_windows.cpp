#include "data/SafeFolder.h"

#include <windows.h>

#include "data/Refusal_windows.h"
#include "data/SystemPath_windows.h"

struct SafeFolder::System {
  // A folder opens only with backup semantics; a reparse point at its name opens as itself, so that we can refuse it.
  static HANDLE open(const std::filesystem::path& path_) {
    return ::CreateFileW(callablePath(path_).c_str(), FILE_READ_ATTRIBUTES,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  }

  static bool isMissing(DWORD error_) { return error_ == ERROR_FILE_NOT_FOUND || error_ == ERROR_PATH_NOT_FOUND; }
};

SafeFolder SafeFolder::openToSync(const std::filesystem::path& path_) {
  SafeFolder folder(path_);
  const HANDLE handle = System::open(path_);
  if (handle == INVALID_HANDLE_VALUE) {
    folder.failWithSystemError(path_);
  } else {
    folder._handle = handle;
  }
  return folder;
}

SafeFolder SafeFolder::openOwn(const std::filesystem::path& path_) {
  SafeFolder folder(path_);
  const HANDLE handle = System::open(path_);
  if (handle == INVALID_HANDLE_VALUE) {
    if (!System::isMissing(::GetLastError())) folder.failWithSystemError(path_);  // a missing folder is no failure
    return folder;
  }
  folder._handle = handle;
  BY_HANDLE_FILE_INFORMATION information{};
  if (!::GetFileInformationByHandle(handle, &information)) {
    folder.failWithSystemError(path_);
  } else if (const std::string refusal = refusalOf(information.dwFileAttributes, FILE_TYPE_DISK, true);
             !refusal.empty()) {
    folder.fail(path_, refusal);
  }
  return folder;
}

// The folders take the rights their parents give them, as any folder made there does: the file we make in them is
// for its owner alone.
SafeFolder::Step SafeFolder::makeOne(const std::filesystem::path& path_, bool climb_) {
  if (::CreateDirectoryW(callablePath(path_).c_str(), nullptr)) return Step::made;
  const DWORD error = ::GetLastError();
  if (error == ERROR_PATH_NOT_FOUND && climb_) return Step::parentMissing;
  if (folderIsThere(path_, error)) return Step::made;
  if (error == ERROR_PATH_NOT_FOUND) {
    if (const std::filesystem::path file = fileInTheWay(path_); !file.empty()) {
      fail(file, "not a folder");
      return Step::failed;
    }
  }
  ::SetLastError(error);
  failWithSystemError(path_);
  return Step::failed;
}

// We climb no higher than a root: a share's is no folder to make, and neither is its server.
bool SafeFolder::hasParentToMake(const std::filesystem::path& path_) {
  const std::filesystem::path parent = path_.parent_path();
  return parent != path_ && !parent.empty() && !isRootFolder(parent);
}

// Windows has no flush of a folder: the flush of a file we made (FlushFileBuffers) writes its metadata, its name in
// its folder among them.
bool SafeFolder::sync() {
  return isOpen() && !hasFailed();
}

bool SafeFolder::closeHandle() {
  return ::CloseHandle(_handle);
}
