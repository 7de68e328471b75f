#ifndef BANK_DATA_DATA_H
#define BANK_DATA_DATA_H

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/ErrorMessageIds.h"
#include "core/MessageIds.h"
#include "data/IdMap.h"

class AccountFile;
class AccountInfo;

// The one shared store of the account machine: accounts in memory, the login in progress, amounts, settings,
// message tables, and the account file behind them.
class Data {
 public:
  Data();
  ~Data();
  Data(const Data&) = delete;
  Data& operator=(const Data&) = delete;

  const ErrorMessageIds _errorMessageIds{};
  const MessageIds _messageIds{};

  // The account list. A raw record given here is one the list, the current account or the file already holds,
  // or a new one that the store adopts.
  bool addAccountInfo(AccountInfo* account_);
  bool removeAccountInfo(int id_);
  bool hasAccountInfo(int id_) const;
  int findAccountIndex(int id_) const;
  AccountInfo* getAccountInfo(int id_) const;
  const std::vector<std::shared_ptr<AccountInfo>>* getAccounts() const { return &_accounts; }
  AccountInfo* getCurrentAccountInfo() const { return _currentAccountInfo.get(); }
  void setCurrentAccountInfo(AccountInfo* currentAccountInfo_);

  bool isPinCorrect(int pn_, int id_) const;

  // The flush flags: an account is flagged while it holds a change that is not on the file yet.
  bool getNeedsToBeFlushedToFile(int id_) const;
  void setNeedsToBeFlushedToFile(int id_, bool needsToBeFlushedToFile_);
  // The list indexes of the accounts whose flag is set, in list order; logout writes these and no others.
  std::vector<int> getFlaggedAccountIndexes() const;

  // The account file.
  bool hasFileAccountInfo(int id_);
  bool loadAccountInfoFromFile(int id_);
  bool writeAccountInfoToFile(int accountIndex_);
  // Writes the account of this id, merged with what the file holds, and syncs it: the flag comes off once it is on
  // the file. Where the write fails (told on standard error) the account stays flagged, and logout tries it once more.
  // True when the change is on the file.
  bool saveChangedAccountInfo(int id_);
  // The current account as the file holds it now, with what this session has not managed to write folded in. True
  // when another program has written it since this session last read or wrote it.
  bool refreshCurrentAccountInfo();
  // One change to the current account, as one transaction on the file (AccountChange makes each one): beginChange
  // takes the file's exclusive lock, which every read and write of the file goes through until endChange. Whatever
  // changes the account meanwhile only flags it; endChange writes the current account once, where it is flagged, syncs
  // it and lets go of the lock. So a change reaches the file there (logout tries once more what that write could not
  // save). Where the session is told to end while we wait for the lock (SessionEnd), we hold none, and nothing is to
  // be done.
  void beginChange();
  void endChange();
  void abandonChange();  // lets go of the lock and writes nothing: what the change flagged stays flagged
  bool isChanging() const { return _isChanging; }
  AccountFile* getAccountFile() const { return _accountFile.get(); }
  void setFileDrive(std::string fileDrive_);
  void setFileDirectory(std::string fileDirectory_);
  void setFileName(std::string fileName_);
  std::string getFileDrive() const;
  std::string getFileDirectory() const;
  std::string getFileName() const;

  // The login in progress, the amounts and the settings.
  int getTempId() const { return _tempId; }
  void setTempId(int tempId_) { _tempId = tempId_; }
  int getTempPin() const { return _tempPin; }
  void setTempPin(int tempPin_) { _tempPin = tempPin_; }
  bool getIsCurrentAccountFromFile() const { return _isCurrentAccountFromFile; }
  void setIsCurrentAccountFromFile(bool isCurrentAccountFromFile_) {
    _isCurrentAccountFromFile = isCurrentAccountFromFile_;
  }
  int getW() const { return _w; }
  void setW(int w_) { _w = w_; }
  int getD() const { return _d; }
  void setD(int d_) { _d = d_; }
  int getAttempts() const { return _attempts; }
  void setAttempts(int attempts_) { _attempts = attempts_; }
  int getMaxAttempts() const { return _maxAttempts; }
  void setMaxAttempts(int maxAttempts_) { _maxAttempts = maxAttempts_; }
  int getMinBalance() const { return _minBalance; }
  void setMinBalance(int minBalance_);
  int getOverdrawPenalty() const { return _overdrawPenalty; }
  void setOverdrawPenalty(int overdrawPenalty_) { _overdrawPenalty = overdrawPenalty_; }

  // The message tables; a position outside a table throws std::out_of_range.
  std::string* getErrorMessage(int position_) const;
  std::string* getMessage(int position_) const;
  std::vector<std::string*>* getErrorMessages() const { return _errorMessages.get(); }
  void setErrorMessages(std::vector<std::string*>* errorMessages_);  // adopts the table, releases the old one
  void setMessages(std::vector<std::string*>* messages_);            // likewise
  void setErrorMessage(std::string* errorMessage_, int position_);   // the text is not ours
  void setMessage(std::string* message_, int position_);             // likewise

 private:
  std::shared_ptr<AccountInfo> share(AccountInfo* record_) const;

  std::string _errorMessage1, _errorMessage2, _errorMessage3, _errorMessage4, _errorMessage5;
  std::string _message1, _message2, _message3, _message4, _message5;
  int _w;
  int _d;
  // The flags as the list indexes whose flag is set, kept in step with the list: few are set, as a change is
  // written at once, so the others take no room and logout visits none of them.
  std::set<int> _needsToBeFlushedToFile;
  std::vector<std::shared_ptr<AccountInfo>> _accounts;
  IdMap _accountIndexes;  // the index of each id in _accounts, so that no lookup walks the list
  std::shared_ptr<AccountInfo> _currentAccountInfo;
  std::unique_ptr<AccountFile> _accountFile;
  int _attempts;
  int _maxAttempts;
  int _minBalance;
  int _overdrawPenalty;
  std::unique_ptr<std::vector<std::string*>> _errorMessages;
  std::unique_ptr<std::vector<std::string*>> _messages;
  int _tempId;
  int _tempPin;
  bool _isCurrentAccountFromFile;
  bool _isChanging;
};

#endif  // BANK_DATA_DATA_H
