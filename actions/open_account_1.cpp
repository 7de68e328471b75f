#include "actions/open_account_1.h"

#include "core/MDA_EFSM.h"
#include "data/AccountInfo.h"
#include "data/Data.h"

bool open_account_1::open_account(int p_, int y_, int a_, Data* data_, MDA_EFSM* M_) {
  // The file is asked only when memory does not know the id.
  if (data_->hasAccountInfo(y_) || data_->hasFileAccountInfo(y_)) return false;
  AccountInfo* record = new AccountInfo(p_, y_, a_);
  data_->addAccountInfo(record);  // the store adopts the record
  data_->setCurrentAccountInfo(record);
  // A failed write keeps the account in memory for this run; the file tells it on standard error.
  data_->writeAccountInfoToFile(data_->findAccountIndex(y_));
  M_->open_account();
  return true;
}
