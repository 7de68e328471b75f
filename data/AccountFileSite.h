#ifndef BANK_DATA_ACCOUNT_FILE_SITE_H
#define BANK_DATA_ACCOUNT_FILE_SITE_H

#include <cstdint>
#include <optional>
#include <string>

#include "data/AccountFolder.h"
#include "data/SafeFile.h"

class AccountFileNotices;

// Where the account file is: its path in three parts, joined as they are, and the place in the account folder that
// they lead to, where we open it; and the file as the session last found it there. What an open finds worth telling
// (a value of the environment we ignore, a file that older versions left elsewhere, a file we made private) goes to
// the notices_ we are given.
class AccountFileSite {
 public:
  explicit AccountFileSite(AccountFileNotices& notices_);  // the account folder as the environment names it now

  std::string getFileDrive() const { return _fileDrive; }
  std::string getFileDirectory() const { return _fileDirectory; }
  std::string getFileName() const { return _fileName; }
  void setFileDrive(std::string fileDrive_);
  void setFileDirectory(std::string fileDirectory_);
  void setFileName(std::string fileName_);

  // The full path, so that the user can find the file that a line names; empty when there is none.
  std::string shownPath() const;

  // The file where its folder lets us have it, not locked yet: a write makes the account folder first, a read never
  // makes anything.
  SafeFile openForUpdate();
  SafeFile openForReading();
  SafeFile openToChange();  // for update, where it is already: as a read, it makes nothing

  // What happened to the file open and locked in file_ since the session last found it there, where it is not the
  // one it was ("removed or replaced": another device or number, or none) or is shorter than it was ("emptied", "cut
  // short"), so that blocks the session read are gone; null when nothing did. What the file holds now is what the
  // next look compares with.
  const char* lookAgain(SafeFile& file_);
  // A block that the session wrote, up to end_, is one it knows to be there, as one it read is.
  void wroteUpTo(std::int64_t end_);

 private:
  std::string path() const { return _fileDrive + _fileDirectory + _fileName; }
  AccountFolder::Place place() const;
  enum class Use { reading, update, change };
  SafeFile open(Use use_);
  void lookForOldPlace();

  AccountFileNotices& _notices;
  std::string _fileDrive;
  std::string _fileDirectory;
  std::string _fileName;
  const AccountFolder _accountFolder;  // as the environment named it when we started
  bool _lookedForOldPlace;
  // The file as this session last found it under a lock; none before the first look and while there is no file.
  struct Seen {
    SafeFile::Identity identity;
    std::int64_t size;  // as long as it was then, or as far as we have written since
  };
  std::optional<Seen> _seen;
};

#endif  // BANK_DATA_ACCOUNT_FILE_SITE_H
