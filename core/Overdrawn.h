#ifndef BANK_CORE_OVERDRAWN_H
#define BANK_CORE_OVERDRAWN_H

#include "core/State.h"

// Logged in, and the active account's balance is below the minimum.
class Overdrawn : public State {
 public:
  using State::correct_pin;    // we override one overload of each;
  using State::incorrect_pin;  // the others keep State's defaults
  bool logout(int& nextStateId_) override;
  bool correct_pin(int& nextStateId_) override;
  bool incorrect_pin() override;
  bool deactivate(bool isPinCorrect_, int& nextStateId_) override;
  bool balance() override;
  bool withdraw(bool isLessThanMinBalance_, int& nextStateId_) override;
  bool deposit(bool isLessThanMinBalance_, int& nextStateId_) override;
  bool sum_more_or_equal_to_min_balance(int& nextStateId_) override;
  bool sum_less_than_min_balance() override;
  bool account_changed(bool isAboveMinBalance_, bool isActive_, int& nextStateId_) override;
};

#endif  // BANK_CORE_OVERDRAWN_H
