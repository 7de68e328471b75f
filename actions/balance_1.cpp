#include "actions/balance_1.h"

#include "core/MDA_EFSM.h"

bool balance_1::balance(MDA_EFSM* M_) {
  M_->balance();  // the state's own result says nothing the user has not already seen
  return true;
}
