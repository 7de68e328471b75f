/*
 * Settles the login's data before raising either event, since the flags of both are read from it.
 */
#include "actions/pin_1.h"

#include "data/Data.h"

bool pin_1::pin(int p_, Data* data_, MDA_EFSM* M_) {
  if (isLoginPinCorrect(p_, data_)) {
    acceptLogin(data_);
    return raiseCorrectPin(data_, M_);
  }
  // With a maximum of 3, the third miss makes 3 < 3 false: no attempts remain.
  data_->setAttempts(data_->getAttempts() + 1);
  data_->setTempPin(p_);
  return raiseIncorrectPin(data_, M_);
}
