#include "data/AccountFileSite.h"

#include <filesystem>
#include <utility>

#include "data/AccountFileNotices.h"
#include "data/SafeFile.h"
#include "data/SafeFolder.h"
#include "data/SystemText.h"

namespace {

std::string shownFile(const std::filesystem::path& path_) {
  return pathText(path_.empty() ? path_ : shownFullPath(path_));
}

}  // namespace

AccountFileSite::AccountFileSite(AccountFileNotices& notices_)
    : _notices(notices_), _accountFolder(AccountFolder::ofThisProcess()), _lookedForOldPlace(false) {}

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

std::string AccountFileSite::shownPath() const {
  return shownFile(place().file);
}

SafeFile AccountFileSite::openForUpdate() {
  return open(Use::update);
}

SafeFile AccountFileSite::openForReading() {
  SafeFile file = open(Use::reading);
  if (!file.isOpen() && !file.hasFailed()) lookForOldPlace();  // no file here yet
  return file;
}

SafeFile AccountFileSite::openToChange() {
  return open(Use::change);
}

SafeFile AccountFileSite::open(Use use_) {
  _notices.tellIgnoredEnvironment(_accountFolder.ignored());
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
  if (file.madePrivate()) _notices.tellMadePrivate(shownFile(place.file));
  return file;
}

// Older versions kept the accounts in the temporary directory, which a restart may empty. We never move an old
// file ourselves: an older program may still be using it. The first read looks, and only the first.
void AccountFileSite::lookForOldPlace() {
  if (std::exchange(_lookedForOldPlace, true)) return;
  const std::filesystem::path path = place().file;
  const std::filesystem::path oldPath = AccountFolder::oldSystemPath(this->path());
  if (oldPath.empty() || path.empty() || oldPath == path) return;
  SafeFile oldFile = SafeFile::openForReading(oldPath);  // a file of another user, or a link, is none of ours
  if (oldFile.madePrivate()) _notices.tellMadePrivate(shownFile(oldPath));
  if (!oldFile.isOpen() || !oldFile.close()) return;
  _notices.tellOldPlace(AccountFolder::oldPlaceNotice(oldPath, path));
}

// Blocks never move and the file never shrinks, so any of these means that someone else has taken accounts away; a
// write of ours would go into what is there now, which may hold none of them.
const char* AccountFileSite::lookAgain(SafeFile& file_) {
  if (file_.hasFailed()) return nullptr;  // told as the failure it is
  std::optional<Seen> now;
  if (file_.isOpen()) {
    now = Seen{file_.identity(), file_.size()};
    if (file_.hasFailed()) return nullptr;
  }
  const char* what = nullptr;
  if (_seen &&
      (!now || now->identity.device != _seen->identity.device || now->identity.inode != _seen->identity.inode)) {
    what = "removed or replaced";
  } else if (_seen && now->size < _seen->size) {
    what = now->size == 0 ? "emptied" : "cut short";
  }
  _seen = now;
  return what;
}

void AccountFileSite::wroteUpTo(std::int64_t end_) {
  if (_seen && _seen->size < end_) _seen->size = end_;
}
