#include "data/AccountFileNotices.h"

#include <iostream>
#include <utility>

#include "data/SafeFile.h"

namespace {

std::string naming(const char* before_, const std::string& path_) {
  return path_.empty() ? std::string() : before_ + path_;
}

}  // namespace

void AccountFileNotices::tellOnce(bool& told_, const std::vector<std::string>& lines_) {
  if (std::exchange(told_, true)) return;
  for (const std::string& line : lines_) std::cerr << line << std::endl;
}

void AccountFileNotices::tellIndexGivenUp(const std::string& path_) {
  tellOnce(_toldIndexGivenUp, {"bank: cannot index the accounts" + naming(" in ", path_) +
                               ": not enough memory; each lookup reads the account file from its first block"});
}

// Other users may have read every pin in it by now; the user should know, but once is enough.
void AccountFileNotices::tellMadePrivate(const std::string& path_) {
  if (!_toldMadePrivate.insert(path_).second) return;
  std::cerr << "bank: " << path_ << " was open to other users; it is now for its owner alone" << std::endl;
}

void AccountFileNotices::tellReadFailure(const std::string& path_, const SafeFile& file_) {
  if (!file_.hasFailed() || file_.isWaitEnded()) return;  // a session that ends says no more
  const std::string line = "bank: cannot read accounts" + naming(" from ", path_) + ": " + file_.failure();
  if (_toldReadFailures.insert(line).second) std::cerr << line << std::endl;
}

// The user's money may be lost with a failed write, so each one is told.
bool AccountFileNotices::tellWriteFailure(const std::string& path_, int id_, const std::string& reason_) const {
  std::cerr << "bank: cannot save account " << id_ << naming(" to ", path_) << ": " << reason_ << std::endl;
  return false;
}

// Once a wait, after a second of it: another program holds the lock (one stopped at Ctrl-Z, say), and until it lets go
// nothing shows why we do not answer.
void AccountFileNotices::tellWaiting(const std::string& path_) const {
  std::cerr << "bank: waiting for another program that holds the account file" << naming(" ", path_) << std::endl;
}

void AccountFileNotices::tellGoneAway(const std::string& path_, const char* what_) const {
  std::cerr << "bank: " << path_ << " was " << what_ << " since this session last used it" << std::endl;
}
