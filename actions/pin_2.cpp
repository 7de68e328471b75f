#include "actions/pin_2.h"

#include <iostream>

#include "data/Data.h"

bool pin_2::pin(int p_, Data* data_, MDA_EFSM* M_) {
  if (isLoginPinCorrect(p_, data_)) {
    acceptLogin(data_);
    data_->setTempPin(p_);  // before the event: the menu it shows clears the temporary pin again
    return raiseCorrectPin(data_, M_);
  }
  const int attempts = data_->getAttempts() + 1;
  std::cout << "\"pin\" attempts performed: " << attempts << std::endl;
  data_->setAttempts(attempts);
  data_->setTempPin(-1);
  return raiseIncorrectPin(data_, M_);
}
