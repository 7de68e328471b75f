#include "actions/balance_2.h"

#include "core/MDA_EFSM.h"

bool balance_2::balance(MDA_EFSM* M_) {
  M_->balance();  // the state's own result says nothing the user has not already seen
  return true;
}
