#ifndef BANK_DATA_ACCOUNT_FOLDER_H
#define BANK_DATA_ACCOUNT_FOLDER_H

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Where the accounts live: a folder that outlasts a restart of the computer. The account file's path names a drive's
// Temp folder ("C:\Temp\"), which stands for this folder. A value of the environment that is not an absolute path
// counts as unset.
// - On POSIX systems, BANK_DIR names the folder; else it is $XDG_DATA_HOME/bank, else $HOME/.local/share/bank. Older
//   versions took the Temp folder for the system's temporary directory, which a restart may empty.
// - On Windows, BANK_DIR names the folder; else it is the drive's Temp folder itself, which a restart leaves alone.
// AccountFolder_posix.cpp and AccountFolder_windows.cpp hold what each system does; this class's own file, what the
// two share.
class AccountFolder {
 public:
  using Environment = std::function<const char*(const char*)>;  // a variable's value, or null when it is unset

  explicit AccountFolder(const Environment& environment_);
  static AccountFolder ofThisProcess();

  const std::filesystem::path& path() const { return _path; }           // empty when the environment names none
  const std::vector<std::string>& ignored() const { return _ignored; }  // a line for each value we ignore
  static std::string missingReason();
  // What `bank --help` tells of where the accounts live, here: words, then the folder's path with the full stop after
  // it, which no line may break (empty where the environment names no folder), then more words.
  struct HelpSentences {
    std::string before;
    std::string path;
    std::string after;
  };
  HelpSentences helpSentences() const;

  // Where the joined path parts lead: the account file, and the account folder that holds it, which the first write
  // makes and every read looks at. A drive's Temp folder leads into the account folder (no file when there is none);
  // any other path is used as it is, and has a folder only when it lies in the account folder.
  struct Place {
    std::filesystem::path file;
    std::filesystem::path folder;
  };
  Place placeOf(const std::string& path_) const;
  // Where older versions kept the same file: on POSIX systems the system's temporary directory for a drive's Temp
  // folder; empty for any other path, which they used as it is, and on Windows, where they used the same place.
  static std::filesystem::path oldSystemPath(const std::string& path_);
  // The lines that tell a user whose accounts an older version left at oldPath_ where they live now, at path_, and
  // give the one command that moves them, quoted for a shell.
  static std::vector<std::string> oldPlaceNotice(const std::filesystem::path& oldPath_,
                                                 const std::filesystem::path& path_);

 private:
  // The folder that a drive's Temp folder (tempFolder_, "C:\Temp\") stands for when the environment names none: on
  // Windows that Temp folder itself; on POSIX systems, which have no drives, none.
  static std::filesystem::path defaultFolder(const std::string& tempFolder_);
  // What older versions took a drive's Temp folder for: on POSIX systems the system's temporary directory; on Windows
  // none, as they used the Temp folder itself.
  static std::filesystem::path oldFolder();
  bool holds(const std::filesystem::path& systemPath_) const;
  // Takes folder_ for the folder, without a trailing separator.
  void take(const std::filesystem::path& folder_);
  // Takes value_ of variable_, with below_ added, for the folder when it is an absolute path; else tells that it is
  // ignored.
  bool choose(const char* variable_, const char* value_, const char* below_);

  std::filesystem::path _path;
  std::vector<std::string> _ignored;
};

#endif  // BANK_DATA_ACCOUNT_FOLDER_H
