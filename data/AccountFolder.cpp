#include "data/AccountFolder.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <system_error>

namespace {

// The rest of path_ after a drive's Temp folder ("C:\Temp\"), with our separators; nothing for any other path.
std::optional<std::filesystem::path> afterTempFolder(const std::string& path_) {
  static const std::string folder = "temp\\";
  if (path_.size() < 3 + folder.size()) return std::nullopt;
  if (!std::isalpha(static_cast<unsigned char>(path_[0])) || path_[1] != ':' || path_[2] != '\\') return std::nullopt;
  const bool inTemp = std::equal(folder.begin(), folder.end(), path_.begin() + 3, [](char expected, char actual) {
    return expected == std::tolower(static_cast<unsigned char>(actual));
  });
  if (!inTemp) return std::nullopt;
  std::string rest = path_.substr(3 + folder.size());
  std::replace(rest.begin(), rest.end(), '\\', '/');
  return std::filesystem::path(rest);
}

// path_ as a shell reads it back: quoted where it holds anything but the usual characters of a path.
std::string shellWord(const std::string& path_) {
  const bool plain = !path_.empty() && std::all_of(path_.begin(), path_.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) ||
           std::string_view("/._-+,:@%").find(c) != std::string_view::npos;
  });
  if (plain) return path_;
  std::string quoted = "'";
  for (const char c : path_) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

AccountFolder::AccountFolder(const Environment& environment_) {
  struct Choice {
    const char* variable;
    const char* below;  // our folder, below the one the variable names
  };
  for (const Choice& choice :
       {Choice{"BANK_DIR", ""}, Choice{"XDG_DATA_HOME", "bank"}, Choice{"HOME", ".local/share/bank"}}) {
    const char* value = environment_(choice.variable);
    if (value == nullptr) continue;
    const std::filesystem::path named(value);
    if (named.is_absolute()) {
      _path = (named / choice.below).lexically_normal();
      if (_path.has_relative_path() && !_path.has_filename()) _path = _path.parent_path();  // no trailing "/"
      return;
    }
    _ignored.push_back(std::string("bank: ") + choice.variable + " is ignored: \"" + value +
                       "\" is not an absolute path");
  }
}

AccountFolder AccountFolder::ofThisProcess() {
  return AccountFolder([](const char* variable_) { return std::getenv(variable_); });
}

std::string AccountFolder::missingReason() {
  return "no folder for accounts (set BANK_DIR or HOME to an absolute path)";
}

std::filesystem::path AccountFolder::systemPath(const std::string& path_) const {
  const std::optional<std::filesystem::path> rest = afterTempFolder(path_);
  if (!rest) return path_;
  return _path.empty() ? std::filesystem::path() : _path / *rest;
}

std::filesystem::path AccountFolder::oldSystemPath(const std::string& path_) {
  const std::optional<std::filesystem::path> rest = afterTempFolder(path_);
  if (!rest) return {};
  std::error_code error;
  std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  if (error) folder = "/tmp";
  return folder / *rest;
}

bool AccountFolder::holds(const std::filesystem::path& systemPath_) const {
  if (_path.empty()) return false;
  const std::filesystem::path inside = systemPath_.lexically_normal().lexically_relative(_path);
  return !inside.empty() && *inside.begin() != ".." && inside != ".";
}

std::vector<std::string> AccountFolder::oldPlaceNotice(const std::filesystem::path& oldPath_,
                                                       const std::filesystem::path& path_) {
  const std::filesystem::path folder = path_.parent_path();
  return {"bank: accounts now live in " + folder.string() + "; older versions kept them in " + oldPath_.string(),
          "bank: to bring those along once no older bank runs: mkdir -p -m 700 " + shellWord(folder.string()) +
              " && mv -n " + shellWord(oldPath_.string()) + " " + shellWord(path_.string())};
}
