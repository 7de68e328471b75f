#include "output/deactivate_msg_a.h"

#include "data/AccountInfo.h"
#include "data/Data.h"

void deactivate_msg_a::applyDeactivation(Data* data_) {
  AccountInfo* account = data_->getCurrentAccountInfo();
  account->setIsActive(false);
  // Marked even when it was inactive already: a login to an inactive account confirms it once more.
  data_->setNeedsToBeFlushedToFile(account->getID(), true);
  data_->setTempPin(-1);
}
