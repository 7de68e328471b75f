/*
 * Works out the flag before the event, while the balance still lacks the deposit.
 */
#include "actions/deposit_1.h"

#include "core/MDA_EFSM.h"

bool deposit_1::deposit(Data* data_, MDA_EFSM* M_) {
  const bool isLessThanMinBalance = isSumLessThanMinBalance(data_);
  M_->deposit(isLessThanMinBalance);
  return true;
}
