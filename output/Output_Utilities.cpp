#include "output/Output_Utilities.h"

#include "data/AccountInfo.h"
#include "data/Data.h"

int pinAccountId(const Data* data_) {
  if (data_->getTempId() >= 0) return data_->getTempId();
  return data_->getCurrentAccountInfo()->getID();
}
