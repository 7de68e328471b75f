#include "data/SafeFile.h"

#include <windows.h>

#include <algorithm>
#include <limits>

#include "data/FileOwner_windows.h"
#include "data/OwnerOnlyAccess_windows.h"
#include "data/Refusal_windows.h"
#include "data/SystemPath_windows.h"
#include "data/SystemText.h"

struct SafeFile::System {
  // Other programs may open, lock, rename or remove the file while we hold it, as on POSIX systems. A reparse point
  // at the name is opened as itself, so that we can refuse it; a folder opens too, so that we can say what it is.
  static constexpr DWORD sharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  static constexpr DWORD flags = FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS;

  // Keeps the handle that CreateFileW opened, and refuses what it opened on where we must: a failure of ours stays
  // on the file, never in what the caller sees of the open.
  static void take(SafeFile& file_, HANDLE handle_) {
    file_._handle = handle_;
    // A device or a pipe has no file information to give: its type alone refuses it.
    const DWORD type = ::GetFileType(handle_);
    BY_HANDLE_FILE_INFORMATION information{};
    if (type == FILE_TYPE_DISK && !::GetFileInformationByHandle(handle_, &information)) {
      file_.failWithSystemError();
      return;
    }
    const std::string refusal = refusalOf(information.dwFileAttributes, type, false);
    if (!refusal.empty()) {
      file_.fail(refusal);
    } else if (const std::string owner = ownerRefusalOf(handle_); !owner.empty()) {
      file_.fail(owner);  // another user's, or one whose owner the system cannot tell
    } else if (const std::string rights = keepToOwner(handle_, file_._madePrivate); !rights.empty()) {
      file_.fail(rights);
    }
  }

  // A missing file holds no accounts yet; a missing folder holds none either, but a file where a folder should be is
  // told, as POSIX systems tell it.
  static void openExisting(SafeFile& file_, DWORD access_) {
    const HANDLE handle =
        ::CreateFileW(callablePath(file_._path).c_str(), access_, sharing, nullptr, OPEN_EXISTING, flags, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      take(file_, handle);
      return;
    }
    const DWORD error = ::GetLastError();
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) {
      file_.failWithSystemError();
    } else if (const std::filesystem::path inTheWay = fileInTheWay(file_._path); !inTheWay.empty()) {
      file_.fail("folder " + pathText(inTheWay) + ": not a folder");
    }
  }

  static OVERLAPPED at(std::int64_t offset_) {
    OVERLAPPED position{};
    position.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(offset_) & 0xFFFFFFFFu);
    position.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset_) >> 32);
    return position;
  }

  static DWORD chunk(std::size_t count_) {
    return static_cast<DWORD>(std::min<std::size_t>(count_, std::numeric_limits<DWORD>::max()));
  }
};

SafeFile SafeFile::openForReading(const std::filesystem::path& path_) {
  SafeFile file(path_);
  System::openExisting(file, GENERIC_READ);
  return file;
}

SafeFile SafeFile::openToChange(const std::filesystem::path& path_) {
  SafeFile file(path_);
  System::openExisting(file, GENERIC_READ | GENERIC_WRITE);
  return file;
}

SafeFile SafeFile::openForUpdate(const std::filesystem::path& path_) {
  SafeFile file(path_);
  OwnerOnlyAccess access;
  if (access.attributes() == nullptr) {
    file.fail(access.failure());
    return file;
  }
  // One call opens the file or makes it, and tells which; the rights apply only to a file it makes.
  const HANDLE handle = ::CreateFileW(callablePath(path_).c_str(), GENERIC_READ | GENERIC_WRITE, System::sharing,
                                      access.attributes(), OPEN_ALWAYS, System::flags, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    file.failWithSystemError();
    return file;
  }
  file._created = ::GetLastError() != ERROR_ALREADY_EXISTS;
  System::take(file, handle);
  return file;
}

// The whole of any file there can be, from its first byte on. Windows holds the other programs' reads and writes of
// the range to the lock too, and ours keep to it.
SafeFile::LockTry SafeFile::tryLock(bool exclusive_) {
  OVERLAPPED whole{};
  const DWORD exclusive = exclusive_ ? LOCKFILE_EXCLUSIVE_LOCK : 0;
  if (::LockFileEx(_handle, LOCKFILE_FAIL_IMMEDIATELY | exclusive, 0, MAXDWORD, MAXDWORD, &whole)) {
    return LockTry::taken;
  }
  if (::GetLastError() == ERROR_LOCK_VIOLATION) return LockTry::busy;
  failWithSystemError();
  return LockTry::failed;
}

std::int64_t SafeFile::size() {
  if (!usable()) return 0;
  LARGE_INTEGER size{};
  if (::GetFileSizeEx(_handle, &size)) return size.QuadPart;
  failWithSystemError();
  return 0;
}

SafeFile::Identity SafeFile::identity() {
  if (!usable()) return {};
  BY_HANDLE_FILE_INFORMATION information{};
  if (::GetFileInformationByHandle(_handle, &information)) {
    return {information.dwVolumeSerialNumber,
            static_cast<std::uint64_t>(information.nFileIndexHigh) << 32 | information.nFileIndexLow};
  }
  failWithSystemError();
  return {};
}

std::int64_t SafeFile::readOnce(std::int64_t offset_, char* buffer_, std::size_t count_) {
  OVERLAPPED position = System::at(offset_);
  DWORD got = 0;
  if (::ReadFile(_handle, buffer_, System::chunk(count_), &got, &position)) return got;
  if (::GetLastError() == ERROR_HANDLE_EOF) return 0;
  failWithSystemError();
  return -1;
}

std::int64_t SafeFile::writeOnce(std::int64_t offset_, const char* buffer_, std::size_t count_) {
  OVERLAPPED position = System::at(offset_);
  DWORD put = 0;
  if (::WriteFile(_handle, buffer_, System::chunk(count_), &put, &position)) return put;
  failWithSystemError();
  return -1;
}

bool SafeFile::syncData() {
  return ::FlushFileBuffers(_handle) || failWithSystemError();
}

// The lock goes with the handle, but Windows may take a while to release it after the handle is closed, and another
// program may be waiting for it.
bool SafeFile::closeHandle() {
  OVERLAPPED whole{};
  const bool unlocked = !_locked || ::UnlockFileEx(_handle, 0, MAXDWORD, MAXDWORD, &whole);
  const bool closed = ::CloseHandle(_handle);
  return unlocked && closed;
}
