#include "data/AccountFile.h"

#include <cstdint>
#include <limits>
#include <utility>

#include "data/AccountInfo.h"
#include "data/SafeFile.h"

AccountFile::AccountFile()
    : _intSize(AccountBlock::intSize), _boolSize(AccountBlock::boolSize), _blockSize(AccountBlock::size) {}

AccountFile::~AccountFile() = default;

SafeFile AccountFile::openLockedForReading() {
  SafeFile file = _site.openForReading();
  file.lockShared();  // no block is read while a writer is in the middle of it
  return file;
}

// The plain scan: it never consults the index.
int AccountFile::findAccountInfoPageID(int id_, SafeFile* file_) const {
  if (file_ == nullptr || !file_->isOpen() || file_->hasFailed()) return -1;
  return AccountIndex::scan(id_, *file_);
}

bool AccountFile::hasAccountInfo(int id_) {
  SafeFile file = openLockedForReading();
  const int pageID = _index.pageOf(id_, file);
  _site.tellReadFailure(file);
  return pageID >= 0;
}

bool AccountFile::loadAccountInfoFromFile(int id_) {
  SafeFile file = openLockedForReading();
  const int pageID = _index.pageOf(id_, file);
  std::optional<Block> block;
  if (pageID >= 0) block = readBlock(file, pageID);
  _site.tellReadFailure(file);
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
  SafeFile file = _site.openForUpdate();
  // Under this lock no other program picks the page we append to, opens our new id between our scan and our
  // write, or changes our account between our read of it and our write.
  file.lockExclusive();
  int pageID = findPageID(id);
  std::optional<Block> theirs;
  if (pageID >= 0) {
    theirs = findBlock(file, id, pageID);  // none: the account is gone from a file replaced under us, and we append it
  } else if (_index.pageOf(id, file) >= 0) {
    // Its block would come after the other program's, and would never be read.
    return _site.tellWriteFailure(id, "another program has opened an account with this id");
  }
  Block written = blockOf(record);
  const bool metAnotherProgram = theirs && writtenSinceBase(record, *theirs);
  if (theirs) {
    const std::optional<Block> merged = merge(record, *theirs);
    if (!merged) return _site.tellWriteFailure(id, "its balance with another program's changes would be out of range");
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
  if (!file.close()) return _site.tellWriteFailure(id, file.failure());
  return true;
}

bool AccountFile::refreshAccountInfo(AccountInfo& record_) {
  const int id = record_.getID();
  int pageID = findPageID(id);
  if (pageID < 0) return false;
  SafeFile file = openLockedForReading();
  const std::optional<Block> theirs = findBlock(file, id, pageID);
  _site.tellReadFailure(file);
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

std::optional<AccountFile::Block> AccountFile::readBlock(SafeFile& file_, int pageID_) {
  Block::Bytes block{};
  if (file_.readAt(static_cast<std::int64_t>(pageID_) * _blockSize, block.data(), block.size()) != block.size()) {
    return std::nullopt;
  }
  return Block::decode(block.data());
}

// The block of id_ at pageID_, where we last found it. When that page no longer holds it, the file was replaced
// under us, and pageID_ becomes the page where the index finds the id now: -1, and no block, when it is gone.
std::optional<AccountFile::Block> AccountFile::findBlock(SafeFile& file_, int id_, int& pageID_) {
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
  _site.setFileDrive(std::move(fileDrive_));
}

void AccountFile::setFileDirectory(std::string fileDirectory_) {
  _site.setFileDirectory(std::move(fileDirectory_));
}

void AccountFile::setFileName(std::string fileName_) {
  _site.setFileName(std::move(fileName_));
}
