#include "data/AccountFile.h"

#include <cstdint>
#include <utility>

#include "data/AccountInfo.h"
#include "data/AccountMerge.h"
#include "data/SafeFile.h"

AccountFile::AccountFile()
    : _site(_notices),
      _intSize(AccountBlock::intSize),
      _boolSize(AccountBlock::boolSize),
      _blockSize(AccountBlock::size) {}

AccountFile::~AccountFile() = default;

SafeFile& AccountFile::fileToRead(std::optional<SafeFile>& opened_) {
  if (_changing) return *_changing;
  SafeFile& file = opened_.emplace(_site.openForReading());
  lock(file, false);  // no block is read while a writer is in the middle of it
  return file;
}

// The plain scan: it never consults the index.
int AccountFile::findAccountInfoPageID(int id_, SafeFile* file_) const {
  if (file_ == nullptr || !file_->isOpen() || file_->hasFailed()) return -1;
  return AccountIndex::scan(id_, *file_);
}

bool AccountFile::hasAccountInfo(int id_) {
  std::optional<SafeFile> opened;
  SafeFile& file = fileToRead(opened);
  const int pageID = pageOf(id_, file);
  tellReadFailure(file);
  return pageID >= 0;
}

bool AccountFile::loadAccountInfoFromFile(int id_) {
  std::optional<SafeFile> opened;
  SafeFile& file = fileToRead(opened);
  const int pageID = pageOf(id_, file);
  std::optional<Block> block;
  if (pageID >= 0) block = readBlock(file, pageID);
  tellReadFailure(file);
  if (!block) return false;
  _accountInfo = std::make_shared<AccountInfo>(0, 0, 0);
  applyBlock(*_accountInfo, *block);
  _accountInfo->setFileBase(*block);
  addUserId_PageID_Pair(id_, pageID);
  return true;
}

bool AccountFile::writeAccountInfoToFile() {
  if (!_accountInfo) return false;
  if (_changing) {
    // The change's write is its last use of the file: the close that tells how the write went lets go of the lock.
    const std::unique_ptr<SafeFile> file = std::move(_changing);
    return writeLocked(*file);
  }
  SafeFile file = _site.openForUpdate();
  lock(file, true);
  return writeLocked(file);
}

// Under the lock no other program picks the page we append to, opens our new id between our scan and our write, or
// changes our account between our read of it and our write.
bool AccountFile::writeLocked(SafeFile& file_) {
  AccountInfo& record = *_accountInfo;
  const int id = record.getID();
  int pageID = findPageID(id);
  const bool known = pageID >= 0;
  // None for a known account: it is gone from a file replaced under us, and we append it.
  const std::optional<Block> theirs = findBlock(file_, id, pageID);
  // A new account's block would come after the other program's, and would never be read.
  if (!known && pageID >= 0)
    return _notices.tellWriteFailure(_site.shownPath(), id, "another program has opened an account with this id");
  std::optional<Block> written = blockOf(record);
  bool metAnotherProgram = false;
  if (theirs) {
    const Block base = record.getFileBase().value_or(*theirs);
    metAnotherProgram = writtenSince(base, *theirs);
    written = mergeAccount(base, *theirs, *written, _minBalance);
  }
  if (!written)
    return _notices.tellWriteFailure(_site.shownPath(), id,
                                     "its balance with another program's changes would be out of range");
  // Appending at the last whole-block boundary replaces a damaged partial block instead of shifting every block
  // after it off its page.
  if (pageID < 0) pageID = static_cast<int>(file_.size() / _blockSize);
  const Block::Bytes block = written->encode();
  // The page is ours once the block is in it, even if the sync fails: other programs read it from then on. So is
  // what it holds: the record shows the merged account from now on, and the next merge counts from it.
  const std::int64_t offset = static_cast<std::int64_t>(pageID) * _blockSize;
  if (file_.writeAt(offset, block.data(), block.size())) {
    _site.wroteUpTo(offset + _blockSize);
    if (metAnotherProgram) record.setMetAnotherProgram(true);
    _userID_PageID_Pairs.assign(id, pageID);
    applyBlock(record, *written);
    record.setFileBase(*written);
  }
  file_.sync();
  if (!file_.close()) return _notices.tellWriteFailure(_site.shownPath(), id, file_.failure());
  return true;
}

bool AccountFile::refreshAccountInfo(AccountInfo& record_) {
  const int id = record_.getID();
  int pageID = findPageID(id);
  if (pageID < 0) return false;  // nothing of the file to show: this run has not read or written it
  std::optional<SafeFile> opened;
  SafeFile& file = fileToRead(opened);
  const std::optional<Block> theirs = findBlock(file, id, pageID);
  tellReadFailure(file);
  if (!theirs) return false;
  const Block base = record_.getFileBase().value_or(*theirs);
  const std::optional<Block> merged = mergeAccount(base, *theirs, blockOf(record_));
  if (!merged) return false;  // the next write says so
  _userID_PageID_Pairs.assign(id, pageID);
  applyBlock(record_, *merged);
  record_.setFileBase(*theirs);  // what we have not written yet stays counted from here
  const bool metAnotherProgram = record_.getMetAnotherProgram();
  record_.setMetAnotherProgram(false);  // told now, and not again
  return metAnotherProgram || writtenSince(base, *theirs);
}

void AccountFile::beginChange() {
  auto file = std::make_unique<SafeFile>(_site.openToChange());
  if (lock(*file, true)) _changing = std::move(file);
}

// A change that wrote nothing lets go of the file here; it has nothing to tell.
void AccountFile::abandonChange() {
  _changing.reset();
}

int AccountFile::pageOf(int id_, SafeFile& file_) {
  const int pageID = _index.pageOf(id_, file_);
  if (_index.isScanOnly()) _notices.tellIndexGivenUp(_site.shownPath());
  return pageID;
}

// Reads happen at every operation: the path is worked out only for a failure.
void AccountFile::tellReadFailure(const SafeFile& file_) {
  if (file_.hasFailed()) _notices.tellReadFailure(_site.shownPath(), file_);
}

// Every lock of ours is taken here: a long wait for it is told, and so is a file that is not the one we last found.
bool AccountFile::lock(SafeFile& file_, bool exclusive_) {
  const auto tellWaiting = [this] { _notices.tellWaiting(_site.shownPath()); };
  const bool locked = exclusive_ ? file_.lockExclusive(tellWaiting) : file_.lockShared(tellWaiting);
  if (const char* what = _site.lookAgain(file_)) _notices.tellGoneAway(_site.shownPath(), what);
  return locked;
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

std::optional<AccountFile::Block> AccountFile::readBlock(SafeFile& file_, int pageID_) {
  Block::Bytes block{};
  if (file_.readAt(static_cast<std::int64_t>(pageID_) * _blockSize, block.data(), block.size()) != block.size()) {
    return std::nullopt;
  }
  return Block::decode(block.data());
}

// The block of id_ and its page: where the page map puts it (pageID_), while that page still holds the id; else, for an
// id this run has not read or written or a file replaced under us, where the index finds it. -1, and no block, when
// the file holds none.
std::optional<AccountFile::Block> AccountFile::findBlock(SafeFile& file_, int id_, int& pageID_) {
  if (pageID_ >= 0) {
    const std::optional<Block> block = readBlock(file_, pageID_);
    if (block && block->id == id_) return block;
  }
  pageID_ = pageOf(id_, file_);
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
