#include "core/CheckPin.h"

#include "output/OutputProcessor.h"

bool CheckPin::correct_pin(bool isAboveMinBalance_, bool isActive_, int& nextStateId_) {
  // An inactive account logs in all the same; its balance decides nothing until it is activated.
  if (isActive_) return active(isAboveMinBalance_, nextStateId_);
  return inactive(nextStateId_);
}

bool CheckPin::incorrect_pin(bool attemptsRemain_, int& nextStateId_) {
  if (attemptsRemain_) return attempts_remain();
  return too_many_attempts(nextStateId_);
}

bool CheckPin::attempts_remain() {
  // The count stays: the pin action has just counted this attempt, and the user may try again.
  return getOutputProcessor()->incorrect_pin_msg();
}

bool CheckPin::too_many_attempts(int& nextStateId_) {
  nextStateId_ = StateIds::IDLE;
  OutputProcessor* output = getOutputProcessor();
  const bool shown = output->too_many_attempts_msg();
  output->resetNumberOfAttempts();
  return shown;
}

bool CheckPin::active(bool isAboveMinBalance_, int& nextStateId_) {
  if (isAboveMinBalance_) return above_min_balance(nextStateId_);
  return below_min_balance(nextStateId_);
}

bool CheckPin::inactive(int& nextStateId_) {
  nextStateId_ = StateIds::INACTIVE;
  OutputProcessor* output = getOutputProcessor();
  const bool shown = output->deactivate_msg();
  output->resetNumberOfAttempts();
  output->display_menu();
  return shown;
}

bool CheckPin::above_min_balance(int& nextStateId_) {
  nextStateId_ = StateIds::READY;
  OutputProcessor* output = getOutputProcessor();
  output->resetNumberOfAttempts();
  return output->display_menu();
}

bool CheckPin::below_min_balance(int& nextStateId_) {
  nextStateId_ = StateIds::OVERDRAWN;
  OutputProcessor* output = getOutputProcessor();
  output->resetNumberOfAttempts();
  return output->display_menu();
}
