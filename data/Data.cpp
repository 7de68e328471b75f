/*
 * Keeps the session's accounts in a list, finds them by id through an index map, and marks unsaved
 * ones in a set of list positions; adding, removing and flagging keep these in step. A raw record
 * passed in goes through share, which looks for its present owner before adopting it. A change
 * runs from beginChange, which takes the file's lock, to endChange, which writes the flagged
 * current account and lets go. The reading and writing itself is left to the AccountFile.
 */
#include "data/Data.h"

#include <utility>

#include "data/AccountFile.h"
#include "data/AccountInfo.h"

Data::Data()
    : _w(-1),
      _d(-1),
      _accountFile(std::make_unique<AccountFile>()),
      _attempts(-1),
      _maxAttempts(-1),
      _minBalance(-1),
      _overdrawPenalty(-1),
      _tempId(-1),
      _tempPin(-1),
      _isCurrentAccountFromFile(false),
      _isChanging(false) {
  _errorMessage1 = "The user id was invalid.";
  _errorMessage2 = "The user pin that was entered was not found.";
  _errorMessage3 = "The user exceeded the max number of \"pin attempts\".";
  _errorMessage4 = "The \"withdraw\" operation could not be performed.  The current user account balance is overdrawn.";
  _errorMessage5 = "The transaction operation was not performed.  The current user account is inactive.";
  // The table holds pointers to this object's own strings, so they are good only while the object
  // lives. A message's place in the table is its position, counted from 0.
  _errorMessages = std::make_unique<std::vector<std::string*>>(
      std::vector<std::string*>{&_errorMessage1, &_errorMessage2, &_errorMessage3, &_errorMessage4, &_errorMessage5});
  _message1 = "Enter user pin";
  _message2 = "MENU";
  _message3 = "The user account is deactivated.";
  _message4 = "Current account balance";
  _message5 = "The user account is activated.";
  _messages = std::make_unique<std::vector<std::string*>>(
      std::vector<std::string*>{&_message1, &_message2, &_message3, &_message4, &_message5});
}

// Defined here, where AccountFile is a complete type: the header only declares it, and unique_ptr
// cannot delete an incomplete type.
Data::~Data() = default;

// A raw record is one that the list, the current account or the file already holds, or a new one we adopt. In the
// list, only the entry of the record's id can hold it.
std::shared_ptr<AccountInfo> Data::share(AccountInfo* record_) const {
  if (record_ == nullptr) return nullptr;
  const int index = findAccountIndex(record_->getID());
  // The pointers are compared, not just the ids, because another record with the same id may be
  // the one in the list.
  if (index >= 0 && _accounts[static_cast<std::size_t>(index)].get() == record_) {
    return _accounts[static_cast<std::size_t>(index)];
  }
  if (_currentAccountInfo.get() == record_) return _currentAccountInfo;
  const std::shared_ptr<AccountInfo>& fileRecord = _accountFile->sharedAccountInfo();
  if (fileRecord.get() == record_) return fileRecord;
  // This starts a reference count of its own, so a record that some other shared_ptr already owns
  // must not get this far: it would be deleted twice.
  return std::shared_ptr<AccountInfo>(record_);
}

bool Data::addAccountInfo(AccountInfo* account_) {
  // A refused record is not adopted: after false it still belongs to whoever passed it.
  if (account_ == nullptr || hasAccountInfo(account_->getID())) return false;
  _accounts.push_back(share(account_));
  _accountIndexes.insert(account_->getID(), static_cast<int>(_accounts.size() - 1));
  return true;
}

// The entries after the removed one move up by one place, and their indexes and flags with them.
bool Data::removeAccountInfo(int id_) {
  const int index = findAccountIndex(id_);
  if (index < 0) return false;
  _accounts.erase(_accounts.begin() + index);
  _accountIndexes.erase(id_);
  _accountIndexes.closeGap(index);
  std::set<int> flags;
  for (const int flagged : _needsToBeFlushedToFile) {
    // With flags {1, 3, 4}, removing index 3 leaves {1, 3}: 1 stays, 3 goes with its account, and
    // 4 moves up to 3.
    if (flagged != index) flags.insert(flagged < index ? flagged : flagged - 1);
  }
  _needsToBeFlushedToFile = std::move(flags);
  return true;
}

bool Data::hasAccountInfo(int id_) const {
  return findAccountIndex(id_) >= 0;
}

int Data::findAccountIndex(int id_) const {
  return _accountIndexes.find(id_);
}

AccountInfo* Data::getAccountInfo(int id_) const {
  const int index = findAccountIndex(id_);
  return index < 0 ? nullptr : _accounts[static_cast<std::size_t>(index)].get();
}

void Data::setCurrentAccountInfo(AccountInfo* currentAccountInfo_) {
  _currentAccountInfo = share(currentAccountInfo_);
}

bool Data::isPinCorrect(int pn_, int id_) const {
  // While the login comes from the file, id_ is not looked at: the pin is checked against the
  // record the file holds, so that record has to be loaded first. With no record, no pin is
  // correct.
  const AccountInfo* record = _isCurrentAccountFromFile ? _accountFile->getAccountInfo() : getAccountInfo(id_);
  return record != nullptr && record->getPN() == pn_;
}

bool Data::getNeedsToBeFlushedToFile(int id_) const {
  // An unknown id gives a negative index, which is never put in the set, so the answer is false.
  return _needsToBeFlushedToFile.contains(findAccountIndex(id_));
}

void Data::setNeedsToBeFlushedToFile(int id_, bool needsToBeFlushedToFile_) {
  const int index = findAccountIndex(id_);
  if (index < 0) return;
  if (needsToBeFlushedToFile_) {
    _needsToBeFlushedToFile.insert(index);
  } else {
    _needsToBeFlushedToFile.erase(index);
  }
}

std::vector<int> Data::getFlaggedAccountIndexes() const {
  return {_needsToBeFlushedToFile.begin(), _needsToBeFlushedToFile.end()};
}

bool Data::hasFileAccountInfo(int id_) {
  return _accountFile->hasAccountInfo(id_);
}

bool Data::loadAccountInfoFromFile(int id_) {
  return _accountFile->loadAccountInfoFromFile(id_);
}

bool Data::writeAccountInfoToFile(int accountIndex_) {
  // An index outside the list makes at() throw before the file is touched; a negative one becomes
  // a huge size_t and throws too.
  _accountFile->setAccountInfo(_accounts.at(static_cast<std::size_t>(accountIndex_)));
  return _accountFile->writeAccountInfoToFile();
}

// The whole record is written, so a flag left by an earlier failed write is cleared by this one's success.
bool Data::saveChangedAccountInfo(int id_) {
  const int index = findAccountIndex(id_);
  if (index < 0) return false;
  // If the write throws, the line that sets the flag is not reached, and the flag stays as it was.
  const bool saved = writeAccountInfoToFile(index);
  setNeedsToBeFlushedToFile(id_, !saved);
  return saved;
}

bool Data::refreshCurrentAccountInfo() {
  // Without a current account the file is not read, and the answer is false.
  return _currentAccountInfo && _accountFile->refreshAccountInfo(*_currentAccountInfo);
}

void Data::beginChange() {
  _accountFile->beginChange();
  _isChanging = true;  // only once the lock is ours: a begin that ran out of memory holds none
}

void Data::endChange() {
  // The lock is let go whatever the write does, even where it runs out of memory: the account then stays flagged.
  struct LetGo {
    Data& data;
    // Runs when endChange's scope ends, by return or by exception, and so after the write. By then
    // abandonChange has only the lock to release and _isChanging to clear.
    ~LetGo() { data.abandonChange(); }
  } letGo{*this};
  // The flag and the write both go by id through the list, so what is written is the list's record
  // of that id.
  if (_currentAccountInfo && getNeedsToBeFlushedToFile(_currentAccountInfo->getID())) {
    saveChangedAccountInfo(_currentAccountInfo->getID());
  }
}

void Data::abandonChange() {
  _accountFile->abandonChange();
  _isChanging = false;
}

void Data::setMinBalance(int minBalance_) {
  _minBalance = minBalance_;
  // The file keeps a setting of its own, so a new minimum has to go through here to reach both.
  _accountFile->setMinBalance(minBalance_);
}

void Data::setFileDrive(std::string fileDrive_) {
  _accountFile->setFileDrive(std::move(fileDrive_));
}

void Data::setFileDirectory(std::string fileDirectory_) {
  _accountFile->setFileDirectory(std::move(fileDirectory_));
}

void Data::setFileName(std::string fileName_) {
  _accountFile->setFileName(std::move(fileName_));
}

std::string Data::getFileDrive() const {
  return _accountFile->getFileDrive();
}

std::string Data::getFileDirectory() const {
  return _accountFile->getFileDirectory();
}

std::string Data::getFileName() const {
  return _accountFile->getFileName();
}

std::string* Data::getErrorMessage(int position_) const {
  return _errorMessages->at(static_cast<std::size_t>(position_));
}

std::string* Data::getMessage(int position_) const {
  return _messages->at(static_cast<std::size_t>(position_));
}

void Data::setErrorMessages(std::vector<std::string*>* errorMessages_) {
  // Deletes the old table but not the strings it points to. The new one must come from new, must
  // not be the table already held, and must not be null, as the getters dereference it.
  _errorMessages.reset(errorMessages_);
}

void Data::setMessages(std::vector<std::string*>* messages_) {
  _messages.reset(messages_);
}

void Data::setErrorMessage(std::string* errorMessage_, int position_) {
  // Only the pointer is stored, so the string has to outlive its place in the table.
  _errorMessages->at(static_cast<std::size_t>(position_)) = errorMessage_;
}

void Data::setMessage(std::string* message_, int position_) {
  _messages->at(static_cast<std::size_t>(position_)) = message_;
}
