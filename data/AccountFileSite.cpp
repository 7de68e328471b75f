#include "data/AccountFileSite.h"

#include <filesystem>
#include <iostream>
#include <utility>

#include "data/SafeFile.h"
#include "data/SafeFolder.h"
#include "data/SystemText.h"

AccountFileSite::AccountFileSite()
    : _accountFolder(AccountFolder::ofThisProcess()), _toldIgnoredEnvironment(false), _lookedForOldPlace(false) {}

void AccountFileSite::setFileDrive(std::string fileDrive_) {
  _fileDrive = std::move(fileDrive_);
  _seen.reset();  // another file, by intent
}

void AccountFileSite::setFileDirectory(std::string fileDirectory_) {
  _fileDirectory = std::move(fileDirectory_);
  _seen.reset();  // another file, by intent
}

void AccountFileSite::setFileName(std::string fileName_) {
  _fileName = std::move(fileName_);
  _seen.reset();  // another file, by intent
}

AccountFolder::Place AccountFileSite::place() const {
  return _accountFolder.placeOf(path());
}

// The full path, so that the user can find the file that a failure names; empty when there is none.
std::string AccountFileSite::shownPath() const {
  const std::filesystem::path path = place().file;
  return pathText(path.empty() ? path : shownFullPath(path));
}

SafeFile AccountFileSite::openForUpdate() {
  return open(Use::update);
}

SafeFile AccountFileSite::openForReading() {
  SafeFile file = open(Use::reading);
  if (!file.isOpen() && !file.hasFailed()) tellOldPlace();  // no file here yet
  return file;
}

SafeFile AccountFileSite::openToChange() {
  return open(Use::change);
}

SafeFile AccountFileSite::open(Use use_) {
  tellIgnoredEnvironment();
  const AccountFolder::Place place = this->place();
  if (place.file.empty()) return SafeFile::refused(AccountFolder::missingReason());
  if (!place.folder.empty()) {
    const SafeFolder folder =
        use_ == Use::update ? SafeFolder::makeOwn(place.folder) : SafeFolder::openOwn(place.folder);
    if (folder.hasFailed()) return SafeFile::refused(folder.failure());
  }
  SafeFile file = use_ == Use::update   ? SafeFile::openForUpdate(place.file)
                  : use_ == Use::change ? SafeFile::openToChange(place.file)
                                        : SafeFile::openForReading(place.file);
  if (file.madePrivate()) tellMadePrivate(place.file);
  return file;
}

void AccountFileSite::tellIgnoredEnvironment() {
  if (std::exchange(_toldIgnoredEnvironment, true)) return;
  for (const std::string& line : _accountFolder.ignored()) std::cerr << line << std::endl;
}

// Older versions kept the accounts in the temporary directory, which a restart may empty. We never move an old
// file ourselves: an older program may still be using it. The first read looks, and only the first.
void AccountFileSite::tellOldPlace() {
  if (std::exchange(_lookedForOldPlace, true)) return;
  const std::filesystem::path path = place().file;
  const std::filesystem::path oldPath = AccountFolder::oldSystemPath(this->path());
  if (oldPath.empty() || path.empty() || oldPath == path) return;
  SafeFile oldFile = SafeFile::openForReading(oldPath);  // a file of another user, or a link, is none of ours
  if (oldFile.madePrivate()) tellMadePrivate(oldPath);
  if (!oldFile.isOpen() || !oldFile.close()) return;
  for (const std::string& line : AccountFolder::oldPlaceNotice(oldPath, path)) std::cerr << line << std::endl;
}

// Other users may have read every pin in it by now; the user should know, but once is enough.
void AccountFileSite::tellMadePrivate(const std::filesystem::path& path_) {
  const std::string path = pathText(shownFullPath(path_));
  if (!_toldMadePrivate.insert(path).second) return;
  std::cerr << "bank: " << path << " was open to other users; it is now for its owner alone" << std::endl;
}

// Blocks never move and the file never shrinks, so any of these means that someone else has taken accounts away; a
// write of ours would go into what is there now, which may hold none of them.
void AccountFileSite::tellIfGoneAway(SafeFile& file_) {
  if (file_.hasFailed()) return;  // told as the failure it is
  std::optional<Seen> now;
  if (file_.isOpen()) {
    now = Seen{file_.identity(), file_.size()};
    if (file_.hasFailed()) return;
  }
  const char* what = nullptr;
  if (_seen &&
      (!now || now->identity.device != _seen->identity.device || now->identity.inode != _seen->identity.inode)) {
    what = "removed or replaced";
  } else if (_seen && now->size < _seen->size) {
    what = now->size == 0 ? "emptied" : "cut short";
  }
  if (what != nullptr) {
    std::cerr << "bank: " << shownPath() << " was " << what << " since this session last used it" << std::endl;
  }
  _seen = now;
}

void AccountFileSite::wroteUpTo(std::int64_t end_) {
  if (_seen && _seen->size < end_) _seen->size = end_;
}

void AccountFileSite::tellReadFailure(const SafeFile& file_) {
  if (!file_.hasFailed() || file_.isWaitEnded()) return;  // a session that ends says no more
  const std::string path = shownPath();
  const std::string line =
      "bank: cannot read accounts" + (path.empty() ? "" : " from " + path) + ": " + file_.failure();
  if (_toldReadFailures.insert(line).second) std::cerr << line << std::endl;
}

// The user's money may be lost with a failed write, so each one is told.
bool AccountFileSite::tellWriteFailure(int id_, const std::string& reason_) const {
  const std::string path = shownPath();
  std::cerr << "bank: cannot save account " << id_ << (path.empty() ? "" : " to " + path) << ": " << reason_
            << std::endl;
  return false;
}

// Once a wait, after a second of it: another program holds the lock (one stopped at Ctrl-Z, say), and until it lets go
// nothing shows why we do not answer.
void AccountFileSite::tellWaiting() const {
  const std::string path = shownPath();
  std::cerr << "bank: waiting for another program that holds the account file" << (path.empty() ? "" : " " + path)
            << std::endl;
}
