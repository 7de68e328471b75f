#include "output/make_withdraw_a.h"

#include "data/AccountInfo.h"
#include "data/Data.h"

void make_withdraw_a::applyWithdraw(Data* data_) {
  AccountInfo* account = data_->getCurrentAccountInfo();
  const int balance = account->getB() - data_->getW();
  // Exactly the minimum is no overdraft, and a withdrawal never ends one.
  if (balance < data_->getMinBalance()) account->setIsOverdrawn(true);
  account->setB(balance);
  data_->setNeedsToBeFlushedToFile(account->getID(), true);
}
