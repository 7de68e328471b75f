/*
 * Answers the events of a session whose balance is under the minimum. deactivate and deposit
 * choose a handler by the flag they are given; nothing here reads the balance itself.
 */
#include "core/Overdrawn.h"

#include "output/OutputProcessor.h"

bool Overdrawn::logout(int& nextStateId_) {
  return leaveForIdle(nextStateId_);
}

bool Overdrawn::correct_pin(int& nextStateId_) {
  return moveAndShowWithMenu(StateIds::INACTIVE, nextStateId_, &OutputProcessor::deactivate_msg);
}

bool Overdrawn::incorrect_pin() {
  return showWithMenu(&OutputProcessor::incorrect_pin_msg);
}

bool Overdrawn::deactivate(bool isPinCorrect_, int& nextStateId_) {
  return isPinCorrect_ ? correct_pin(nextStateId_) : incorrect_pin();
}

bool Overdrawn::balance() {
  return showWithMenu(&OutputProcessor::display_balance);
}

// An overdrawn account pays nothing out, whatever the amount.
bool Overdrawn::withdraw(bool /*isLessThanMinBalance_*/, int& nextStateId_) {
  // Naming our own state keeps the session where it is: changeState picks the same object again.
  return moveAndShowWithMenu(StateIds::OVERDRAWN, nextStateId_, &OutputProcessor::below_min_balance_msg);
}

// Both branches make the deposit. The flag is settled by the caller before the money moves, and
// decides only whether we also go to READY.
bool Overdrawn::deposit(bool isLessThanMinBalance_, int& nextStateId_) {
  return isLessThanMinBalance_ ? sum_less_than_min_balance() : sum_more_or_equal_to_min_balance(nextStateId_);
}

bool Overdrawn::sum_more_or_equal_to_min_balance(int& nextStateId_) {
  return moveAndShowWithMenu(StateIds::READY, nextStateId_, &OutputProcessor::make_deposit);
}

bool Overdrawn::sum_less_than_min_balance() {
  return showWithMenu(&OutputProcessor::make_deposit);
}

bool Overdrawn::account_changed(bool isAboveMinBalance_, bool isActive_, int& nextStateId_) {
  return followAccount(isAboveMinBalance_, isActive_, nextStateId_);
}
