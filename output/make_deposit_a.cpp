#include "output/make_deposit_a.h"

#include "data/AccountInfo.h"
#include "data/Data.h"

void make_deposit_a::applyDeposit(Data* data_) {
  AccountInfo* account = data_->getCurrentAccountInfo();
  const int balance = account->getB() + data_->getD();
  // Reaching the minimum ends an overdraft; a deposit never starts one, however low the balance stays.
  if (balance >= data_->getMinBalance()) account->setIsOverdrawn(false);
  account->setB(balance);
  data_->setNeedsToBeFlushedToFile(account->getID(), true);
}
