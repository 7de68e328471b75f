#include "data/AccountFolder.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

#include "data/SystemText.h"

namespace {

// Lower case, since the comparison lowers only the path's characters.
constexpr std::string_view kTempFolder = "temp\\";

// Whether path_ starts with a drive's Temp folder ("C:\Temp\"), in any case.
bool startsInTempFolder(const std::string& path_) {
  // Must come first: the checks below read 3 + 5 characters unguarded. "C:\Temp" has 7 and fails.
  if (path_.size() < 3 + kTempFolder.size()) return false;
  if (!std::isalpha(static_cast<unsigned char>(path_[0])) || path_[1] != ':' || path_[2] != '\\') return false;
  return std::equal(kTempFolder.begin(), kTempFolder.end(), path_.begin() + 3, [](char expected, char actual) {
    return expected == std::tolower(static_cast<unsigned char>(actual));
  });
}

// The rest of path_ after a drive's Temp folder, with our separators; nothing for any other path.
std::optional<std::filesystem::path> afterTempFolder(const std::string& path_) {
  if (!startsInTempFolder(path_)) return std::nullopt;
  std::string rest = path_.substr(3 + kTempFolder.size());
  // On POSIX systems a backslash is part of a name, so "a\b" would otherwise be one file.
  std::replace(rest.begin(), rest.end(), '\\', '/');
  return pathOf(rest);
}

// path_ as a shell reads it back: quoted where it holds anything but the usual characters of a path.
std::string shellWord(const std::string& path_) {
  const bool plain = !path_.empty() && std::all_of(path_.begin(), path_.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) ||
           std::string_view("/._-+,:@%").find(c) != std::string_view::npos;
  });
  if (plain) return path_;
  std::string quoted = "'";
  // A quote closes the word, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
  for (const char c : path_) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

bool AccountFolder::choose(const char* variable_, const char* value_, const char* below_) {
  const std::filesystem::path named = pathOf(value_);
  if (!named.is_absolute()) {
    _ignored.push_back(std::string("bank: ") + variable_ + " is ignored: \"" + value_ + "\" is not an absolute path");
    return false;
  }
  take((named / below_).lexically_normal());
  return true;
}

void AccountFolder::take(const std::filesystem::path& folder_) {
  _path = folder_.has_relative_path() && !folder_.has_filename() ? folder_.parent_path() : folder_;
}

std::string AccountFolder::missingReason() {
  return "no folder for accounts (set BANK_DIR or HOME to an absolute path)";
}

AccountFolder::Place AccountFolder::placeOf(const std::string& path_) const {
  const std::optional<std::filesystem::path> rest = afterTempFolder(path_);
  if (!rest) {
    const std::filesystem::path path = pathOf(path_);
    return {path, holds(path) ? _path : std::filesystem::path()};
  }
  const std::filesystem::path folder = _path.empty() ? defaultFolder(path_.substr(0, 3 + kTempFolder.size())) : _path;
  // Without the test, an empty folder joined with the rest would give a path relative to the
  // current directory.
  return {folder.empty() ? folder : folder / *rest, folder};
}

bool AccountFolder::holds(const std::filesystem::path& systemPath_) const {
  if (_path.empty()) return false;
  // Compares text only and follows no links. With _path "/srv/bank", "/srv/bank/a" gives "a",
  // "/srv/x" gives "../x", and the folder itself gives ".", which does not count as inside.
  const std::filesystem::path inside = systemPath_.lexically_normal().lexically_relative(_path);
  return !inside.empty() && *inside.begin() != ".." && inside != ".";
}

std::filesystem::path AccountFolder::oldSystemPath(const std::string& path_) {
  const std::optional<std::filesystem::path> rest = afterTempFolder(path_);
  const std::filesystem::path folder = oldFolder();
  return rest && !folder.empty() ? folder / *rest : std::filesystem::path();
}

std::vector<std::string> AccountFolder::oldPlaceNotice(const std::filesystem::path& oldPath_,
                                                       const std::filesystem::path& path_) {
  const std::filesystem::path folder = path_.parent_path();
  // mkdir goes first because mv needs the folder, && stops if that fails, and -n keeps a file
  // already at path_.
  return {"bank: accounts now live in " + folder.string() + "; older versions kept them in " + oldPath_.string(),
          "bank: to bring those along once no older bank runs: mkdir -p -m 700 " + shellWord(folder.string()) +
              " && mv -n " + shellWord(oldPath_.string()) + " " + shellWord(path_.string())};
}
