#ifndef BANK_DATA_ACCOUNT_FOLDER_H
#define BANK_DATA_ACCOUNT_FOLDER_H

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Where the accounts live: a folder that outlasts a restart of the computer. BANK_DIR names it; else it is
// $XDG_DATA_HOME/bank, else $HOME/.local/share/bank. A value that is not an absolute path counts as unset.
// A drive's Temp folder in the account file's path stands for this folder; older versions took it for the system's
// temporary directory, which a restart may empty.
class AccountFolder {
 public:
  using Environment = std::function<const char*(const char*)>;  // a variable's value, or null when it is unset

  explicit AccountFolder(const Environment& environment_);
  static AccountFolder ofThisProcess();

  const std::filesystem::path& path() const { return _path; }           // empty when the environment names none
  const std::vector<std::string>& ignored() const { return _ignored; }  // a line for each value we ignore
  static std::string missingReason();

  // Where the joined path parts lead: into this folder for a drive's Temp folder (empty when there is none), else
  // the path as it is.
  std::filesystem::path systemPath(const std::string& path_) const;
  // Where older versions kept the same file: the system's temporary directory for a drive's Temp folder; empty for
  // any other path, which they used as it is.
  static std::filesystem::path oldSystemPath(const std::string& path_);
  bool holds(const std::filesystem::path& systemPath_) const;
  // The lines that tell a user whose accounts an older version left at oldPath_ where they live now, at path_, and
  // give the one command that moves them, quoted for a shell.
  static std::vector<std::string> oldPlaceNotice(const std::filesystem::path& oldPath_,
                                                 const std::filesystem::path& path_);

 private:
  std::filesystem::path _path;
  std::vector<std::string> _ignored;
};

#endif
