#include "output/penalty_a.h"

#include "data/AccountInfo.h"
#include "data/Data.h"

void penalty_a::applyPenalty(Data* data_) {
  AccountInfo* account = data_->getCurrentAccountInfo();
  // The machine charges a penalty only for a withdrawal below the minimum, so the account is overdrawn now.
  account->setIsOverdrawn(true);
  account->setB(account->getB() - data_->getOverdrawPenalty());
  data_->setNeedsToBeFlushedToFile(account->getID(), true);
}
