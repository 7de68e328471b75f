/*
 * Handles the events of a session whose active account is below the minimum balance. A right pin
 * on deactivate() leads to INACTIVE, a wrong one changes nothing. A deposit is made in both
 * branches, and the flag alone decides whether we move to READY. Operations that produce output
 * show the menu last and return the result of the step before it.
 */
#include "core/Overdrawn.h"

#include "output/OutputProcessor.h"

bool Overdrawn::logout(int& nextStateId_) {
  nextStateId_ = StateIds::IDLE;
  return true;
}

// Reached through deactivate(), not from the machine, whose own correct_pin event calls the login
// overload with two flags.
bool Overdrawn::correct_pin(int& nextStateId_) {
  nextStateId_ = StateIds::INACTIVE;
  OutputProcessor* output = getOutputProcessor();
  const bool shown = output->deactivate_msg();
  output->display_menu();
  return shown;
}

bool Overdrawn::incorrect_pin() {
  OutputProcessor* output = getOutputProcessor();
  const bool shown = output->incorrect_pin_msg();
  output->display_menu();
  return shown;
}

bool Overdrawn::deactivate(bool isPinCorrect_, int& nextStateId_) {
  if (isPinCorrect_) return correct_pin(nextStateId_);
  return incorrect_pin();
}

bool Overdrawn::balance() {
  OutputProcessor* output = getOutputProcessor();
  const bool shown = output->display_balance();
  output->display_menu();
  return shown;
}

// An overdrawn account pays nothing out, whatever the amount.
bool Overdrawn::withdraw(bool /*isLessThanMinBalance_*/, int& nextStateId_) {
  // Names the state we are already in: the machine looks it up again and ends where it was, just
  // as if the id had stayed -1.
  nextStateId_ = StateIds::OVERDRAWN;
  OutputProcessor* output = getOutputProcessor();
  const bool shown = output->below_min_balance_msg();
  output->display_menu();
  return shown;
}

// With true, nextStateId_ keeps the machine's -1 and we stay; with false it becomes 2, the
// position of READY.
bool Overdrawn::deposit(bool isLessThanMinBalance_, int& nextStateId_) {
  if (isLessThanMinBalance_) return sum_less_than_min_balance();
  return sum_more_or_equal_to_min_balance(nextStateId_);
}

bool Overdrawn::sum_more_or_equal_to_min_balance(int& nextStateId_) {
  nextStateId_ = StateIds::READY;
  OutputProcessor* output = getOutputProcessor();
  const bool deposited = output->make_deposit();
  output->display_menu();
  return deposited;
}

bool Overdrawn::sum_less_than_min_balance() {
  OutputProcessor* output = getOutputProcessor();
  const bool deposited = output->make_deposit();
  output->display_menu();
  return deposited;
}

bool Overdrawn::account_changed(bool isAboveMinBalance_, bool isActive_, int& nextStateId_) {
  return followAccount(isAboveMinBalance_, isActive_, nextStateId_);
}
