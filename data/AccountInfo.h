#ifndef BANK_DATA_ACCOUNT_INFO_H
#define BANK_DATA_ACCOUNT_INFO_H

#include <optional>

#include "data/AccountBlock.h"

// One bank account; the user id is its key.
class AccountInfo {
 public:
  AccountInfo(int p_, int y_, int a_);  // pin, user id, balance: pin first
  AccountInfo(const AccountInfo&) = delete;
  AccountInfo& operator=(const AccountInfo&) = delete;

  int getPN() const { return _pn; }
  int getID() const { return _id; }
  int getB() const { return _b; }
  bool getIsActive() const { return _isActive; }
  bool getIsOverdrawn() const { return _isOverdrawn; }

  void setPN(int pn_) { _pn = pn_; }
  void setID(int id_) { _id = id_; }
  void setB(int b_) { _b = b_; }
  void setIsActive(bool isActive_) { _isActive = isActive_; }
  void setIsOverdrawn(bool isOverdrawn_) { _isOverdrawn = isOverdrawn_; }

  // What the account file held for this record when the file last read or wrote it: the base that a write counts this
  // session's changes from. None for a record that the file has never read or written, which has no changes of its
  // own to count and is taken as it is. The id and the pin are the record's own, which no session changes. It lives
  // in the record, so that each record has its own for as long as it lives (one id may have two records at once), and
  // it fits in the room the record's allocation has anyway.
  std::optional<AccountBlock> getFileBase() const;
  void setFileBase(const AccountBlock& fileBase_);
  // A write of ours met another program's change: the next fresh read tells so, though the block is then ours.
  bool getMetAnotherProgram() const { return _metAnotherProgram; }
  void setMetAnotherProgram(bool metAnotherProgram_) { _metAnotherProgram = metAnotherProgram_; }

 private:
  struct FileBase {
    int b;
    bool isActive;
    bool isOverdrawn;
    bool isSet;
  };

  int _pn;
  int _id;
  int _b;
  bool _isActive;
  bool _isOverdrawn;
  bool _metAnotherProgram;
  FileBase _fileBase;
};

#endif  // BANK_DATA_ACCOUNT_INFO_H
