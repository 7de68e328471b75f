/*
 * Handles the events of a session whose account is deactivated. A right pin on activate() reaches
 * correct_pin, which picks READY or OVERDRAWN by the balance; a wrong one reaches incorrect_pin.
 * The refusals leave nextStateId_ alone, and the machine reads that as staying here. Answers that
 * show something put the menu last and return the result of the message, not of the menu.
 */
#include "core/Inactive.h"

#include "output/OutputProcessor.h"

bool Inactive::logout(int& nextStateId_) {
  nextStateId_ = StateIds::IDLE;
  return true;
}

bool Inactive::correct_pin(bool isAboveMinBalance_, int& nextStateId_) {
  if (isAboveMinBalance_) return above_min_balance(nextStateId_);
  return below_min_balance(nextStateId_);
}

// There is no lock-out as at a login: however often the pin is wrong, we ask for no transition.
bool Inactive::incorrect_pin() {
  OutputProcessor* output = getOutputProcessor();
  const bool shown = output->incorrect_pin_msg();
  output->display_menu();
  return shown;
}

bool Inactive::above_min_balance(int& nextStateId_) {
  // This only names the target: the machine switches after we return, so the message and the menu
  // go out while INACTIVE is still current.
  nextStateId_ = StateIds::READY;
  OutputProcessor* output = getOutputProcessor();
  const bool shown = output->activate_msg();
  output->display_menu();
  return shown;
}

bool Inactive::below_min_balance(int& nextStateId_) {
  nextStateId_ = StateIds::OVERDRAWN;
  OutputProcessor* output = getOutputProcessor();
  const bool shown = output->activate_msg();
  output->display_menu();
  return shown;
}

bool Inactive::activate(bool isPinCorrect_, bool isAboveMinBalance_, int& nextStateId_) {
  if (isPinCorrect_) return correct_pin(isAboveMinBalance_, nextStateId_);
  return incorrect_pin();
}

bool Inactive::balance() {
  OutputProcessor* output = getOutputProcessor();
  const bool shown = output->inactive_account_msg();
  output->display_menu();
  return shown;
}

// The transactions are refused whatever the amount, and we stay.
bool Inactive::withdraw(bool /*isLessThanMinBalance_*/, int& /*nextStateId_*/) {
  OutputProcessor* output = getOutputProcessor();
  const bool shown = output->inactive_account_msg();
  output->display_menu();
  return shown;
}

bool Inactive::deposit(bool /*isLessThanMinBalance_*/, int& /*nextStateId_*/) {
  OutputProcessor* output = getOutputProcessor();
  const bool shown = output->inactive_account_msg();
  output->display_menu();
  return shown;
}

// Another program may have activated the account, so this can lead out of here without a pin.
bool Inactive::account_changed(bool isAboveMinBalance_, bool isActive_, int& nextStateId_) {
  return followAccount(isAboveMinBalance_, isActive_, nextStateId_);
}
