/*
 * Fixes the flag before the event and returns it whatever the machine then does.
 */
#include "actions/withdraw_1.h"

#include "core/MDA_EFSM.h"

bool withdraw_1::withdraw(Data* data_, MDA_EFSM* M_) {
  const bool isLessThanMinBalance = isDifferenceLessThanMinBalance(data_);
  M_->withdraw(isLessThanMinBalance);
  return isLessThanMinBalance;
}
