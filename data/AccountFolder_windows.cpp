#include "data/AccountFolder.h"

#include <stdlib.h>

#include <memory>
#include <string>

#include "data/SystemText.h"

namespace {

// A path that starts with two separators and a name: a share (\\server\share\folder), or the system's own form of a
// path (\\?\C:\folder). Windows takes it as absolute; the C++ library we build with takes it for a path from the
// root of the current drive, and would join its two separators into one.
bool isShareOrSystemPath(const std::string& value_) {
  const auto separator = [](char c_) { return c_ == '\\' || c_ == '/'; };
  return value_.size() > 2 && separator(value_[0]) && separator(value_[1]) && !separator(value_[2]);
}

}  // namespace

// No XDG_DATA_HOME or HOME here: on Windows the accounts stay in a drive's Temp folder, which a restart leaves alone,
// where other programs that keep the same file look for it.
AccountFolder::AccountFolder(const Environment& environment_) {
  const char* value = environment_("BANK_DIR");
  if (value == nullptr) return;
  if (isShareOrSystemPath(value)) {
    _path = pathOf(value);
    if (_path.has_relative_path() && !_path.has_filename()) _path = _path.parent_path();  // no trailing separator
    return;
  }
  choose("BANK_DIR", value, "");
}

// The environment is wide here: we read it so, and hand its values on in UTF-8.
AccountFolder AccountFolder::ofThisProcess() {
  const auto value = std::make_shared<std::string>();
  return AccountFolder([value](const char* variable_) -> const char* {
    const std::wstring name(variable_, variable_ + std::char_traits<char>::length(variable_));
    const wchar_t* wide = ::_wgetenv(name.c_str());
    if (wide == nullptr) return nullptr;
    *value = pathText(wide);
    return value->c_str();
  });
}

std::vector<std::string> AccountFolder::helpLines() const {
  return {"The accounts live in Bank_Accounts.bin in %BANK_DIR%, else in C:\\Temp: here that is " +
              pathText(_path.empty() ? std::filesystem::path(L"C:\\Temp") : _path) + ".",
          "Set BANK_DIR to choose another folder."};
}

std::filesystem::path AccountFolder::defaultFolder(const std::string& tempFolder_) {
  return pathOf(tempFolder_).parent_path();
}

std::filesystem::path AccountFolder::oldFolder() {
  return {};
}
