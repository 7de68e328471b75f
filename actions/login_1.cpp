#include "actions/login_1.h"

#include "core/MDA_EFSM.h"
#include "data/Data.h"

bool login_1::login(int y_, Data* data_, MDA_EFSM* M_) {
  if (y_ < 0 || !data_->hasAccountInfo(y_)) return loginFromFile(y_, data_, M_);
  // Our copy may be older than the file: the pin reads it afresh, and derives the state from what the file holds then.
  data_->setCurrentAccountInfo(data_->getAccountInfo(y_));
  data_->setIsCurrentAccountFromFile(false);
  data_->setTempId(y_);
  return M_->correct_login();
}
