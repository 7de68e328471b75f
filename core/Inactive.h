#ifndef BANK_CORE_INACTIVE_H
#define BANK_CORE_INACTIVE_H

#include "core/State.h"

// Logged in, and the account is deactivated: no transaction until it is activated again.
class Inactive : public State {
 public:
  using State::correct_pin;    // we override one overload of each;
  using State::incorrect_pin;  // the others keep State's defaults
  bool logout(int& nextStateId_) override;
  bool correct_pin(bool isAboveMinBalance_, int& nextStateId_) override;
  bool incorrect_pin() override;
  bool above_min_balance(int& nextStateId_) override;
  bool below_min_balance(int& nextStateId_) override;
  bool activate(bool isPinCorrect_, bool isAboveMinBalance_, int& nextStateId_) override;
  bool balance() override;
  bool withdraw(bool isLessThanMinBalance_, int& nextStateId_) override;
  bool deposit(bool isLessThanMinBalance_, int& nextStateId_) override;
  bool account_changed(bool isAboveMinBalance_, bool isActive_, int& nextStateId_) override;
};

#endif  // BANK_CORE_INACTIVE_H
