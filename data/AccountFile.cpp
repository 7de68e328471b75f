#include "data/AccountFile.h"

#include <cstdint>
#include <iostream>
#include <limits>
#include <utility>

#include "data/AccountInfo.h"
#include "data/SafeFile.h"
#include "data/SafeFolder.h"
#include "data/SystemText.h"

AccountFile::AccountFile()
    : _intSize(AccountBlock::intSize),
      _boolSize(AccountBlock::boolSize),
      _blockSize(AccountBlock::size),
      _accountFolder(AccountFolder::ofThisProcess()),
      _toldIgnoredEnvironment(false),
      _lookedForOldPlace(false) {}

AccountFile::~AccountFile() = default;

AccountFolder::Place AccountFile::place() const {
  return _accountFolder.placeOf(_fileDrive + _fileDirectory + _fileName);
}

// The full path, so that the user can find the file that a failure names; empty when there is none.
std::string AccountFile::shownPath() const {
  const std::filesystem::path path = place().file;
  return pathText(path.empty() ? path : shownFullPath(path));
}

// The file where its folder lets us have it: a write makes the account folder first, a read never makes anything.
SafeFile AccountFile::open(bool forUpdate_) const {
  tellIgnoredEnvironment();
  const AccountFolder::Place place = this->place();
  if (place.file.empty()) return SafeFile::refused(AccountFolder::missingReason());
  if (!place.folder.empty()) {
    const SafeFolder folder = forUpdate_ ? SafeFolder::makeOwn(place.folder) : SafeFolder::openOwn(place.folder);
    if (folder.hasFailed()) return SafeFile::refused(folder.failure());
  }
  return forUpdate_ ? SafeFile::openForUpdate(place.file) : SafeFile::openForReading(place.file);
}

SafeFile AccountFile::openLockedForReading() const {
  SafeFile file = open(false);
  if (!file.isOpen() && !file.hasFailed()) tellOldPlace();  // no file here yet
  file.lockShared();                                        // no block is read while a writer is in the middle of it
  return file;
}

void AccountFile::tellIgnoredEnvironment() const {
  if (std::exchange(_toldIgnoredEnvironment, true)) return;
  for (const std::string& line : _accountFolder.ignored()) std::cerr << line << std::endl;
}

// Older versions kept the accounts in the temporary directory, which a restart may empty. We never move an old
// file ourselves: an older program may still be using it. The first read looks, and only the first.
void AccountFile::tellOldPlace() const {
  if (std::exchange(_lookedForOldPlace, true)) return;
  const std::filesystem::path path = place().file;
  const std::filesystem::path oldPath = AccountFolder::oldSystemPath(_fileDrive + _fileDirectory + _fileName);
  if (oldPath.empty() || path.empty() || oldPath == path) return;
  SafeFile oldFile = SafeFile::openForReading(oldPath);  // a file of another user, or a link, is none of ours
  if (!oldFile.isOpen() || !oldFile.close()) return;
  for (const std::string& line : AccountFolder::oldPlaceNotice(oldPath, path)) std::cerr << line << std::endl;
}

void AccountFile::tellReadFailure(const SafeFile& file_) const {
  if (!file_.hasFailed()) return;
  const std::string path = shownPath();
  const std::string line =
      "bank: cannot read accounts" + (path.empty() ? "" : " from " + path) + ": " + file_.failure();
  if (_toldReadFailures.insert(line).second) std::cerr << line << std::endl;
}

// The user's money may be lost with a failed write, so each one is told.
bool AccountFile::tellWriteFailure(int id_, const std::string& reason_) const {
  const std::string path = shownPath();
  std::cerr << "bank: cannot save account " << id_ << (path.empty() ? "" : " to " + path) << ": " << reason_
            << std::endl;
  return false;
}

// The plain scan: it never consults the index.
int AccountFile::findAccountInfoPageID(int id_, SafeFile* file_) const {
  if (file_ == nullptr || !file_->isOpen() || file_->hasFailed()) return -1;
  return AccountIndex::scan(id_, *file_);
}

bool AccountFile::hasAccountInfo(int id_) const {
  SafeFile file = openLockedForReading();
  const int pageID = _index.pageOf(id_, file);
  tellReadFailure(file);
  return pageID >= 0;
}

bool AccountFile::loadAccountInfoFromFile(int id_) {
  SafeFile file = openLockedForReading();
  const int pageID = _index.pageOf(id_, file);
  std::optional<Block> block;
  if (pageID >= 0) block = readBlock(file, pageID);
  tellReadFailure(file);
  if (!block) return false;
  _accountInfo = std::make_shared<AccountInfo>(0, 0, 0);
  applyBlock(*_accountInfo, *block);
  setBase(*_accountInfo, *block);
  addUserId_PageID_Pair(id_, pageID);
  return true;
}

bool AccountFile::writeAccountInfoToFile() {
  if (!_accountInfo) return false;
  AccountInfo& record = *_accountInfo;
  const int id = record.getID();
  SafeFile file = open(true);
  // Under this lock no other program picks the page we append to, opens our new id between our scan and our
  // write, or changes our account between our read of it and our write.
  file.lockExclusive();
  int pageID = findPageID(id);
  std::optional<Block> theirs;
  if (pageID >= 0) {
    theirs = findBlock(file, id, pageID);  // none: the account is gone from a file replaced under us, and we append it
  } else if (_index.pageOf(id, file) >= 0) {
    // Its block would come after the other program's, and would never be read.
    return tellWriteFailure(id, "another program has opened an account with this id");
  }
  Block written = blockOf(record);
  const bool metAnotherProgram = theirs && writtenSinceBase(record, *theirs);
  if (theirs) {
    const std::optional<Block> merged = merge(record, *theirs);
    if (!merged) return tellWriteFailure(id, "its balance with another program's changes would be out of range");
    written = *merged;
    // Another program moved the balance or the flag since we read them, so the two may no longer agree. A later
    // login derives its state from the flag, so the flag tells the truth about the balance; no penalty is charged.
    if (_minBalance && changedSinceBase(record, *theirs)) written.overdrawn = written.balance < *_minBalance;
  }
  // Appending at the last whole-block boundary replaces a damaged partial block instead of shifting every block
  // after it off its page.
  if (pageID < 0) pageID = static_cast<int>(file.size() / _blockSize);
  const Block::Bytes block = written.encode();
  // The page is ours once the block is in it, even if the sync fails: other programs read it from then on. So is
  // what it holds: the record shows the merged account from now on, and the next merge counts from it.
  if (file.writeAt(static_cast<std::int64_t>(pageID) * _blockSize, block.data(), block.size())) {
    if (metAnotherProgram) record._metAnotherProgram = true;
    _userID_PageID_Pairs.assign(id, pageID);
    applyBlock(record, written);
    setBase(record, written);
  }
  file.sync();
  if (!file.close()) return tellWriteFailure(id, file.failure());
  return true;
}

bool AccountFile::refreshAccountInfo(AccountInfo& record_) {
  const int id = record_.getID();
  int pageID = findPageID(id);
  if (pageID < 0) return false;
  SafeFile file = openLockedForReading();
  const std::optional<Block> theirs = findBlock(file, id, pageID);
  tellReadFailure(file);
  if (!theirs) return false;
  const std::optional<Block> merged = merge(record_, *theirs);
  if (!merged) return false;  // the next write says so
  const bool written = writtenSinceBase(record_, *theirs);
  _userID_PageID_Pairs.assign(id, pageID);
  applyBlock(record_, *merged);
  setBase(record_, *theirs);  // what we have not written yet stays counted from here
  return std::exchange(record_._metAnotherProgram, false) || written;
}

AccountFile::Block AccountFile::blockOf(const AccountInfo& record_) {
  return {record_.getID(), record_.getPN(), record_.getB(), record_.getIsActive(), record_.getIsOverdrawn()};
}

void AccountFile::applyBlock(AccountInfo& record_, const Block& block_) {
  record_.setID(block_.id);
  record_.setPN(block_.pin);
  record_.setB(block_.balance);
  record_.setIsActive(block_.active);
  record_.setIsOverdrawn(block_.overdrawn);
}

void AccountFile::setBase(AccountInfo& record_, const Block& block_) {
  record_._hasFileBase = true;
  record_._fileBase = {block_.balance, block_.active, block_.overdrawn};
}

// The record's changes applied to what the file holds now: the balance moves by as much as the record moved it since
// its base, and a flag that the record changed takes its value. A record the file never read or wrote counts from
// theirs_: it has no changes of its own to count, and is taken as it is. None when the balance would leave the range
// of an int.
std::optional<AccountFile::Block> AccountFile::merge(const AccountInfo& record_, const Block& theirs_) {
  const AccountInfo::FileBase base = record_._hasFileBase
                                         ? record_._fileBase
                                         : AccountInfo::FileBase{theirs_.balance, theirs_.active, theirs_.overdrawn};
  const long long balance = static_cast<long long>(theirs_.balance) + record_.getB() - base.b;
  if (balance < std::numeric_limits<int>::min() || balance > std::numeric_limits<int>::max()) return std::nullopt;
  return Block{theirs_.id, theirs_.pin, static_cast<int>(balance),
               record_.getIsActive() != base.isActive ? record_.getIsActive() : theirs_.active,
               record_.getIsOverdrawn() != base.isOverdrawn ? record_.getIsOverdrawn() : theirs_.overdrawn};
}

bool AccountFile::changedSinceBase(const AccountInfo& record_, const Block& theirs_) {
  return record_._hasFileBase &&
         (theirs_.balance != record_._fileBase.b || theirs_.overdrawn != record_._fileBase.isOverdrawn);
}

// The whole block, not only the flags: another program may clear the overdrawn flag and set it again, and then only
// the balance shows that it acted.
bool AccountFile::writtenSinceBase(const AccountInfo& record_, const Block& theirs_) {
  const AccountInfo::FileBase& base = record_._fileBase;
  return record_._hasFileBase &&
         (theirs_.balance != base.b || theirs_.active != base.isActive || theirs_.overdrawn != base.isOverdrawn);
}

std::optional<AccountFile::Block> AccountFile::readBlock(SafeFile& file_, int pageID_) const {
  Block::Bytes block{};
  if (file_.readAt(static_cast<std::int64_t>(pageID_) * _blockSize, block.data(), block.size()) != block.size()) {
    return std::nullopt;
  }
  return Block::decode(block.data());
}

// The block of id_ at pageID_, where we last found it. When that page no longer holds it, the file was replaced
// under us, and pageID_ becomes the page where the index finds the id now: -1, and no block, when it is gone.
std::optional<AccountFile::Block> AccountFile::findBlock(SafeFile& file_, int id_, int& pageID_) const {
  const std::optional<Block> block = readBlock(file_, pageID_);
  if (block && block->id == id_) return block;
  pageID_ = _index.pageOf(id_, file_);
  return pageID_ >= 0 ? readBlock(file_, pageID_) : std::nullopt;
}

int AccountFile::findPageID(int id_) const {
  return _userID_PageID_Pairs.find(id_);
}

void AccountFile::addUserId_PageID_Pair(int id_, int pageID_) {
  _userID_PageID_Pairs.insert(id_, pageID_);
}

void AccountFile::setAccountInfo(std::shared_ptr<AccountInfo> accountInfo_) {
  _accountInfo = std::move(accountInfo_);
}

void AccountFile::setFileDrive(std::string fileDrive_) {
  _fileDrive = std::move(fileDrive_);
}

void AccountFile::setFileDirectory(std::string fileDirectory_) {
  _fileDirectory = std::move(fileDirectory_);
}

void AccountFile::setFileName(std::string fileName_) {
  _fileName = std::move(fileName_);
}
