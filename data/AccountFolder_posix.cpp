#include "data/AccountFolder.h"

#include <cstdlib>
#include <system_error>

#include "data/SystemText.h"

AccountFolder::AccountFolder(const Environment& environment_) {
  struct Choice {
    const char* variable;
    const char* below;  // our folder, below the one the variable names
  };
  for (const Choice& choice :
       {Choice{"BANK_DIR", ""}, Choice{"XDG_DATA_HOME", "bank"}, Choice{"HOME", ".local/share/bank"}}) {
    const char* value = environment_(choice.variable);
    // A relative value falls through to the next variable: BANK_DIR=data with HOME=/home/a and no
    // XDG_DATA_HOME gives /home/a/.local/share/bank. Variables after the accepted one are not
    // read.
    if (value != nullptr && choose(choice.variable, value, choice.below)) return;
  }
}

AccountFolder AccountFolder::ofThisProcess() {
  return AccountFolder([](const char* variable_) { return std::getenv(variable_); });
}

AccountFolder::HelpSentences AccountFolder::helpSentences() const {
  const std::string places =
      "The accounts live in Bank_Accounts.bin in $BANK_DIR, else in $XDG_DATA_HOME/bank, else in "
      "$HOME/.local/share/bank: ";
  const std::string choose = "Set BANK_DIR to choose another folder.";
  if (_path.empty())
    return {places + "none is an absolute path here, so they last only until the program ends.", "", choose};
  return {places + "here that is", pathText(_path) + ".", choose};
}

std::filesystem::path AccountFolder::defaultFolder(const std::string& /*tempFolder_*/) {
  return {};
}

// The overload taking an error code reports failure without throwing, and /tmp then stands in.
std::filesystem::path AccountFolder::oldFolder() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  return error ? "/tmp" : folder;
}
