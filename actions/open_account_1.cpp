#include "actions/open_account_1.h"

#include "core/MDA_EFSM.h"
#include "data/AccountFile.h"
#include "data/AccountInfo.h"
#include "data/Data.h"
#include "data/SessionEnd.h"

bool open_account_1::open_account(int p_, int y_, int a_, Data* data_, MDA_EFSM* M_) {
  // The file is asked only when memory does not know the id.
  if (data_->hasAccountInfo(y_) || data_->hasFileAccountInfo(y_)) return false;
  if (SessionEnd::isToldToEnd()) return false;  // while we waited for another program's lock, say: nothing is opened
  AccountInfo* record = new AccountInfo(p_, y_, a_);
  data_->addAccountInfo(record);  // the store adopts the record
  // A failed write keeps the account in memory for this run; the file tells it on standard error. But when the
  // file holds the id by now in a block that is not ours, another program opened it between our look and our
  // write: the id is that program's, and ours was never opened.
  const bool saved = data_->writeAccountInfoToFile(data_->findAccountIndex(y_));
  if (!saved && data_->getAccountFile()->findPageID(y_) < 0 && data_->hasFileAccountInfo(y_)) {
    data_->removeAccountInfo(y_);
    return false;
  }
  data_->setCurrentAccountInfo(record);
  M_->open_account();
  return true;
}
