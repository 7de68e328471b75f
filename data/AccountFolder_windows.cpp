#include "data/AccountFolder.h"

#include <windows.h>

#include <memory>
#include <string>

#include "data/SystemPath_windows.h"
#include "data/SystemText.h"

// No XDG_DATA_HOME or HOME here: on Windows the accounts stay in a drive's Temp folder, which a restart leaves alone,
// where other programs that keep the same file look for it.
AccountFolder::AccountFolder(const Environment& environment_) {
  const char* value = environment_("BANK_DIR");
  if (value == nullptr) return;
  // A share (\\server\share\folder) or a path in the system's own form (\\?\C:\folder) is absolute to Windows; the C++
  // library we build with takes it for a path from the root of the current drive, and would join its two separators.
  if (const std::filesystem::path named = pathOf(value); startsWithTwoSeparators(named.native())) {
    take(named);
    return;
  }
  choose("BANK_DIR", value, "");
}

// The environment is wide here: we read the process's own, not the C runtime's copy, which a narrow main builds from
// the code page, and hand its values on in UTF-8.
AccountFolder AccountFolder::ofThisProcess() {
  const auto value = std::make_shared<std::string>();
  return AccountFolder([value](const char* variable_) -> const char* {
    const std::wstring name(variable_, variable_ + std::char_traits<char>::length(variable_));
    std::wstring wide(MAX_PATH, L'\0');
    const auto read = [&] {
      ::SetLastError(ERROR_SUCCESS);  // an empty value gives 0 too, and sets no error
      return ::GetEnvironmentVariableW(name.c_str(), wide.data(), static_cast<DWORD>(wide.size()));
    };
    DWORD length = read();
    while (length >= wide.size()) {
      wide.resize(length);  // the room it needs, its end included
      length = read();
    }
    if (length == 0 && ::GetLastError() == ERROR_ENVVAR_NOT_FOUND) return nullptr;
    wide.resize(length);
    *value = pathText(wide);
    return value->c_str();
  });
}

AccountFolder::HelpSentences AccountFolder::helpSentences() const {
  return {"The accounts live in Bank_Accounts.bin in %BANK_DIR%, else in C:\\Temp: here that is",
          pathText(_path.empty() ? std::filesystem::path(L"C:\\Temp") : _path) + ".",
          "Set BANK_DIR to choose another folder."};
}

std::filesystem::path AccountFolder::defaultFolder(const std::string& tempFolder_) {
  return pathOf(tempFolder_).parent_path();
}

std::filesystem::path AccountFolder::oldFolder() {
  return {};
}
