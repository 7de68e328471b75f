#ifndef BANK_DATA_ACCOUNT_FILE_NOTICES_H
#define BANK_DATA_ACCOUNT_FILE_NOTICES_H

#include <set>
#include <string>
#include <vector>

class SafeFile;

// What we tell on standard error of the account file, each line naming the file (path_, as the user finds it; empty
// where there is none) and as often as it is worth: the values of the environment we ignore, the file that older
// versions left elsewhere and an index given up for want of memory once a run, a file made private once, a failed read
// once for each reason, every failed write, every long wait for its lock, and each time the file is found to be another
// than the session used last. What we
// print on standard output never changes for any of these.
class AccountFileNotices {
 public:
  void tellIgnoredEnvironment(const std::vector<std::string>& lines_) { tellOnce(_toldIgnoredEnvironment, lines_); }
  void tellOldPlace(const std::vector<std::string>& lines_) { tellOnce(_toldOldPlace, lines_); }
  // The index of the file could not have its memory: each lookup reads the file from its first block.
  void tellIndexGivenUp(const std::string& path_);
  void tellMadePrivate(const std::string& path_);
  void tellReadFailure(const std::string& path_, const SafeFile& file_);  // nothing when a wait ended with the session
  bool tellWriteFailure(const std::string& path_, int id_, const std::string& reason_) const;  // always false
  void tellWaiting(const std::string& path_) const;  // another program has held the file's lock for a while
  // what_ happened to the file since the session last used it: "emptied", "cut short", "removed or replaced".
  void tellGoneAway(const std::string& path_, const char* what_) const;

 private:
  static void tellOnce(bool& told_, const std::vector<std::string>& lines_);

  bool _toldIgnoredEnvironment = false;
  bool _toldOldPlace = false;
  bool _toldIndexGivenUp = false;
  std::set<std::string> _toldMadePrivate;  // the files, as we show them
  // A read happens at every login, and one failure is told once a run.
  std::set<std::string> _toldReadFailures;
};

#endif  // BANK_DATA_ACCOUNT_FILE_NOTICES_H
