#ifndef BANK_CORE_CHECK_PIN_H
#define BANK_CORE_CHECK_PIN_H

#include "core/State.h"

// A user id was accepted: we wait for its pin.
class CheckPin : public State {
 public:
  using State::correct_pin;    // we override the login overload of each;
  using State::incorrect_pin;  // the account-menu ones keep State's defaults
  bool correct_pin(bool isAboveMinBalance_, bool isActive_, int& nextStateId_) override;
  bool incorrect_pin(bool attemptsRemain_, int& nextStateId_) override;
  bool attempts_remain() override;
  bool too_many_attempts(int& nextStateId_) override;
  bool active(bool isAboveMinBalance_, int& nextStateId_) override;
  bool inactive(int& nextStateId_) override;
  bool above_min_balance(int& nextStateId_) override;
  bool below_min_balance(int& nextStateId_) override;
};

#endif  // BANK_CORE_CHECK_PIN_H
