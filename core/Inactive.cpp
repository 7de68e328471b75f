/*
 * Answers the events of a session whose account is deactivated. activate looks at the pin flag
 * first and the balance flag second; the handler it reaches names the next state and shows its
 * message with the menu. A handler that leaves nextStateId_ alone keeps the machine here.
 */
#include "core/Inactive.h"

#include "output/OutputProcessor.h"

bool Inactive::logout(int& nextStateId_) {
  return leaveForIdle(nextStateId_);
}

bool Inactive::correct_pin(bool isAboveMinBalance_, int& nextStateId_) {
  return isAboveMinBalance_ ? above_min_balance(nextStateId_) : below_min_balance(nextStateId_);
}

bool Inactive::incorrect_pin() {
  return showWithMenu(&OutputProcessor::incorrect_pin_msg);
}

bool Inactive::above_min_balance(int& nextStateId_) {
  return moveAndShowWithMenu(StateIds::READY, nextStateId_, &OutputProcessor::activate_msg);
}

bool Inactive::below_min_balance(int& nextStateId_) {
  return moveAndShowWithMenu(StateIds::OVERDRAWN, nextStateId_, &OutputProcessor::activate_msg);
}

// With a correct pin and isAboveMinBalance_ false, below_min_balance sets nextStateId_ to 3,
// OVERDRAWN. With a wrong pin the balance flag is not looked at.
bool Inactive::activate(bool isPinCorrect_, bool isAboveMinBalance_, int& nextStateId_) {
  return isPinCorrect_ ? correct_pin(isAboveMinBalance_, nextStateId_) : incorrect_pin();
}

// Balance and the transactions are refused whatever the amount, and we stay.
bool Inactive::balance() {
  return showWithMenu(&OutputProcessor::inactive_account_msg);
}

bool Inactive::withdraw(bool /*isLessThanMinBalance_*/, int& /*nextStateId_*/) {
  return showWithMenu(&OutputProcessor::inactive_account_msg);
}

bool Inactive::deposit(bool /*isLessThanMinBalance_*/, int& /*nextStateId_*/) {
  return showWithMenu(&OutputProcessor::inactive_account_msg);
}

bool Inactive::account_changed(bool isAboveMinBalance_, bool isActive_, int& nextStateId_) {
  return followAccount(isAboveMinBalance_, isActive_, nextStateId_);
}
