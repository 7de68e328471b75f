/*
 * Holds the state change that the activation strategies make before printing; Data must have a
 * current account.
 */
#include "output/activate_msg_a.h"

#include "data/AccountInfo.h"
#include "data/Data.h"

void activate_msg_a::applyActivation(Data* data_) {
  AccountInfo* account = data_->getCurrentAccountInfo();
  account->setIsActive(true);
  data_->setNeedsToBeFlushedToFile(account->getID(), true);  // even when it was active already
  data_->setTempPin(-1);
}
