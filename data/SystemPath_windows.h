#ifndef BANK_DATA_SYSTEM_PATH_WINDOWS_H
#define BANK_DATA_SYSTEM_PATH_WINDOWS_H

#include <filesystem>
#include <string>

// On Windows, what the system makes of a path, where the C++ library we build with knows less of it: the long form
// (\\?\C:\...), shares (\\server\share\...) and the limit of MAX_PATH.

// Whether path_ starts with two separators and a name: a share, a device (\\.\NUL) or a path in the system's own form.
// Windows takes it for absolute as it is.
bool startsWithTwoSeparators(const std::wstring& path_);
// Whether path_ is a root and nothing more: a drive's (C:\), a share's (\\server\share), or less than a share
// (\\server); in the system's own form too. None is a folder we could make.
bool isRootFolder(const std::filesystem::path& path_);
// Whether CreateDirectoryW's failure with error_ leaves path_ to be judged as a folder that is there: one that was
// there already, or a root, which is never ours to make, whatever the system answers (Windows refuses a drive's root
// with ERROR_ACCESS_DENIED): when it is missing, the open of it says so.
bool folderIsThere(const std::filesystem::path& path_, unsigned long error_);
// path_ as the calls take it: as it is when it is short enough for any call, else in the system's own form, built from
// the absolute path (\\?\C:\..., \\?\UNC\server\share\...), which takes a path of any length.
std::wstring callablePath(const std::filesystem::path& path_);
// The nearest parent of path_ that is there, when it is a file and not a folder: the file that a missing folder's
// path runs into (ERROR_PATH_NOT_FOUND). Empty when the nearest one is a folder, or none can be found.
std::filesystem::path fileInTheWay(const std::filesystem::path& path_);

#endif  // BANK_DATA_SYSTEM_PATH_WINDOWS_H
