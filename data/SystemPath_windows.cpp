/*
 * Sorts paths by their text alone where it can, counting names and separators, and asks the system
 * only to build a full path or to look for a file among the parents. callablePath is the step
 * before a call: it leaves short paths and those already in the system's form as they are.
 */
#include "data/SystemPath_windows.h"

#include <windows.h>

#include <string_view>

namespace {

constexpr std::wstring_view kSystemForm = L"\\\\?\\";
constexpr std::wstring_view kSystemShare = L"UNC\\";
// CreateDirectoryW leaves room for a file's name of 8.3 below MAX_PATH; the other calls take what it takes.
constexpr std::size_t kShortEnough = MAX_PATH - 12;

bool isSeparator(wchar_t c_) {
  return c_ == L'\\' || c_ == L'/';
}

bool startsWith(std::wstring_view text_, std::wstring_view start_) {
  return text_.size() >= start_.size() && text_.substr(0, start_.size()) == start_;
}

// How many names path_ holds between its separators.
std::size_t namesIn(std::wstring_view path_) {
  std::size_t names = 0;
  for (std::size_t i = 0; i < path_.size(); ++i) {
    // A name starts where a character follows a separator or opens the path, so doubled separators
    // add nothing: \\server\\share holds two names.
    if (!isSeparator(path_[i]) && (i == 0 || isSeparator(path_[i - 1]))) ++names;
  }
  return names;
}

bool isDriveRoot(std::wstring_view path_) {
  if (path_.size() < 2 || path_[1] != L':') return false;
  for (const wchar_t c : path_.substr(2)) {
    if (!isSeparator(c)) return false;
  }
  return true;
}

}  // namespace

bool startsWithTwoSeparators(const std::wstring& path_) {
  return path_.size() > 2 && isSeparator(path_[0]) && isSeparator(path_[1]) && !isSeparator(path_[2]);
}

bool isRootFolder(const std::filesystem::path& path_) {
  std::wstring_view path = path_.native();
  if (startsWith(path, kSystemForm)) {
    path.remove_prefix(kSystemForm.size());
    if (!startsWith(path, kSystemShare)) return isDriveRoot(path);
    return namesIn(path.substr(kSystemShare.size())) <= 2;
  }
  if (startsWithTwoSeparators(path_.native())) return namesIn(path) <= 2;
  // The second half takes a path of separators alone, such as \, as a root; an empty path is none.
  return isDriveRoot(path) || (!path.empty() && namesIn(path) == 0);
}

bool folderIsThere(const std::filesystem::path& path_, unsigned long error_) {
  return error_ == ERROR_ALREADY_EXISTS || isRootFolder(path_);
}

std::wstring callablePath(const std::filesystem::path& path_) {
  const std::wstring& path = path_.native();
  if (path.size() < kShortEnough || startsWith(path, kSystemForm)) return path;
  // Asked with no buffer, the call returns the size with the closing null; the second call returns
  // the length without it. A length that is not below size means that the path did not fit, as
  // when the current folder changed in between.
  const DWORD size = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  std::wstring full(size, L'\0');
  const DWORD length = size == 0 ? 0 : ::GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
  if (length == 0 || length >= size) return path;  // the call itself will say what is wrong with it
  full.resize(length);
  // The share's own two separators go, as the prefix brings its own: \\server\share\x becomes
  // \\?\UNC\server\share\x.
  if (startsWithTwoSeparators(full)) return std::wstring(kSystemForm) + std::wstring(kSystemShare) + full.substr(2);
  return std::wstring(kSystemForm) + full;
}

std::filesystem::path fileInTheWay(const std::filesystem::path& path_) {
  std::filesystem::path below = path_;
  // Climbs one parent at a time and stops at the root, which is its own parent. For C:\a\b\c with
  // a file at C:\a, b is not found and a is returned.
  for (std::filesystem::path parent = path_.parent_path(); !parent.empty() && parent != below;
       below = parent, parent = parent.parent_path()) {
    const DWORD attributes = ::GetFileAttributesW(callablePath(parent).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
      return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? std::filesystem::path() : parent;
    }
    const DWORD error = ::GetLastError();
    // Any other error, such as a denied access, tells us nothing of what is there, so we name no
    // file.
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) return {};
  }
  return {};
}
