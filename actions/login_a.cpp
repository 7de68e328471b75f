#include "actions/login_a.h"

#include "core/MDA_EFSM.h"
#include "data/Data.h"
#include "data/SessionEnd.h"

login_a::~login_a() = default;

bool login_a::loginFromFile(int y_, Data* data_, MDA_EFSM* M_) {
  // A negative id is how the console submits an entry that is no id: it names no account, even where a file
  // written by another tool holds a block with that id.
  const bool loaded = y_ >= 0 && data_->loadAccountInfoFromFile(y_);
  // Told to end meanwhile, while we waited for another program's lock say: the machine hears of no login, and nothing
  // more is shown.
  if (SessionEnd::isToldToEnd()) return false;
  data_->setIsCurrentAccountFromFile(loaded);
  data_->setTempId(y_);  // kept on a failure too: the message for an unknown id shows it
  return loaded ? M_->correct_login() : M_->incorrect_login();
}
