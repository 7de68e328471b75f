#ifndef BANK_DATA_ACCOUNT_FILE_H
#define BANK_DATA_ACCOUNT_FILE_H

#include <memory>
#include <optional>
#include <string>

#include "data/AccountBlock.h"
#include "data/AccountFileNotices.h"
#include "data/AccountFileSite.h"
#include "data/AccountIndex.h"
#include "data/IdMap.h"

class AccountInfo;
class SafeFile;

// The binary account file: one 16-byte block per account, found through an index of the whole file. It lives in
// the account folder, which the first write makes. Other programs may use the same file at once: a writer holds an
// exclusive lock, readers a shared one, and a write of a known account merges this program's changes into what the
// file holds then. A change to an account holds the exclusive lock from its fresh read to its write (beginChange). What
// fails is told on standard error, naming the file and the reason.
class AccountFile {
 public:
  AccountFile();
  ~AccountFile();
  AccountFile(const AccountFile&) = delete;
  AccountFile& operator=(const AccountFile&) = delete;

  int findAccountInfoPageID(int id_, SafeFile* file_) const;
  bool hasAccountInfo(int id_);
  bool loadAccountInfoFromFile(int id_);
  bool writeAccountInfoToFile();
  // Reads the block of record_ afresh and folds into it what record_ has changed since the file last read or wrote
  // it, so that the record shows what the file holds now. An id that this run has not read or written, a block that
  // cannot be read (told once, as reads are) or a balance out of range leave the record as it is.
  // True when another program has written the block since then: it holds another balance or other flags than we
  // last read or wrote, or our last write met such a change. A program alone on its file never sees true.
  bool refreshAccountInfo(AccountInfo& record_);
  // One change as one transaction: from beginChange to abandonChange, or to the write that ends it, every read and
  // write goes through the one file opened here, under its exclusive lock, so that no other program acts between what
  // we read and what we write. Nothing is made: where there is no file yet there is no lock to take, and a write makes
  // the file then, under a lock of its own. A file that we cannot open for update or lock is read and written as
  // outside a change, which tells what fails; so is one whose wait for the lock ended with the session.
  void beginChange();
  void abandonChange();  // lets go of what is left of the change: the lock, where no write took it

  // The page map: the page of each id that this run has read from the file or written into it. It alone says which
  // ids those are: a write rewrites their blocks in place, and a fresh read reads theirs only.
  int findPageID(int id_) const;
  void addUserId_PageID_Pair(int id_, int pageID_);

  AccountInfo* getAccountInfo() const { return _accountInfo.get(); }
  const std::shared_ptr<AccountInfo>& sharedAccountInfo() const { return _accountInfo; }
  void setAccountInfo(std::shared_ptr<AccountInfo> accountInfo_);
  // The minimum balance of the configuration that writes. Where a write meets another program's change to the
  // balance or the overdrawn flag, the merged flag follows the merged balance: set below this minimum, clear at or
  // above it. Until it is set, the flag merges like the others.
  void setMinBalance(int minBalance_) { _minBalance = minBalance_; }

  std::string getFileDrive() const { return _site.getFileDrive(); }
  std::string getFileDirectory() const { return _site.getFileDirectory(); }
  std::string getFileName() const { return _site.getFileName(); }
  void setFileDrive(std::string fileDrive_);
  void setFileDirectory(std::string fileDirectory_);
  void setFileName(std::string fileName_);

 private:
  using Block = AccountBlock;

  static Block blockOf(const AccountInfo& record_);
  static void applyBlock(AccountInfo& record_, const Block& block_);
  // The file to read: the one a change holds, else one that opened_ takes now, under a shared lock.
  SafeFile& fileToRead(std::optional<SafeFile>& opened_);
  // The page of id_'s first block through the index, which may give up for want of memory: that is told once.
  int pageOf(int id_, SafeFile& file_);
  bool lock(SafeFile& file_, bool exclusive_);
  void tellReadFailure(const SafeFile& file_);
  bool writeLocked(SafeFile& file_);  // the write, on a file that we hold under the exclusive lock
  std::optional<Block> readBlock(SafeFile& file_, int pageID_);
  std::optional<Block> findBlock(SafeFile& file_, int id_, int& pageID_);

  std::shared_ptr<AccountInfo> _accountInfo;  // the working record
  std::unique_ptr<SafeFile> _changing;        // the file a change holds under its lock; none outside one
  IdMap _userID_PageID_Pairs;
  AccountIndex _index;  // brought up to date under the lock of each operation
  std::optional<int> _minBalance;
  AccountFileNotices _notices;  // before the site, which tells through it
  AccountFileSite _site;
  [[maybe_unused]] const int _intSize;  // the block's layout is AccountBlock's, which reads these sizes itself
  [[maybe_unused]] const int _boolSize;
  const int _blockSize;
};

#endif  // BANK_DATA_ACCOUNT_FILE_H
