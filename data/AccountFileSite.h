#ifndef BANK_DATA_ACCOUNT_FILE_SITE_H
#define BANK_DATA_ACCOUNT_FILE_SITE_H

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "data/AccountFolder.h"
#include "data/SafeFile.h"

// Where the account file is: its path in three parts, joined as they are, and the place in the account folder that
// they lead to, where we open it. What we tell of it on standard error, naming the file and the reason, is told here
// too, each line as often as it is worth: the values of the environment we ignore, the file that older versions left
// elsewhere and a file that we made private once a run, a failed read once for each reason, every failed write, every
// long wait for its lock, and each time the file is found to be another than the session used last.
class AccountFileSite {
 public:
  AccountFileSite();  // the account folder as the environment names it now

  std::string getFileDrive() const { return _fileDrive; }
  std::string getFileDirectory() const { return _fileDirectory; }
  std::string getFileName() const { return _fileName; }
  void setFileDrive(std::string fileDrive_);
  void setFileDirectory(std::string fileDirectory_);
  void setFileName(std::string fileName_);

  // The file where its folder lets us have it, not locked yet: a write makes the account folder first, a read never
  // makes anything.
  SafeFile openForUpdate();
  SafeFile openForReading();
  SafeFile openToChange();  // for update, where it is already: as a read, it makes nothing

  // Tells when the file open and locked in file_ is not the one that this session last found there: another file
  // (another device or number), or none, or the same one shorter than it was, so that blocks it read are gone. The
  // session goes on with what the file holds now, which becomes what the next look compares with.
  void tellIfGoneAway(SafeFile& file_);
  // A block that the session wrote, up to end_, is one it knows to be there, as one it read is.
  void wroteUpTo(std::int64_t end_);
  void tellReadFailure(const SafeFile& file_);  // nothing when a wait for its lock ended with the session
  bool tellWriteFailure(int id_, const std::string& reason_) const;  // always false
  void tellWaiting() const;  // another program has held the file's lock for a while, and we wait for it

 private:
  std::string path() const { return _fileDrive + _fileDirectory + _fileName; }
  AccountFolder::Place place() const;
  std::string shownPath() const;
  enum class Use { reading, update, change };
  SafeFile open(Use use_);
  void tellIgnoredEnvironment();
  void tellOldPlace();
  void tellMadePrivate(const std::filesystem::path& path_);

  std::string _fileDrive;
  std::string _fileDirectory;
  std::string _fileName;
  const AccountFolder _accountFolder;  // as the environment named it when we started
  bool _toldIgnoredEnvironment;
  bool _lookedForOldPlace;
  std::set<std::string> _toldMadePrivate;  // the files, as we show them
  // A read happens at every login, and one failure is told once a run.
  std::set<std::string> _toldReadFailures;
  // The file as this session last found it under a lock; none before the first look and while there is no file.
  struct Seen {
    SafeFile::Identity identity;
    std::int64_t size;  // as long as it was then, or as far as we have written since
  };
  std::optional<Seen> _seen;
};

#endif
