#include "core/Ready.h"

#include "output/OutputProcessor.h"

bool Ready::logout(int& nextStateId_) {
  return leaveForIdle(nextStateId_);
}

bool Ready::correct_pin(int& nextStateId_) {
  return moveAndShowWithMenu(StateIds::INACTIVE, nextStateId_, &OutputProcessor::deactivate_msg);
}

bool Ready::incorrect_pin() {
  return showWithMenu(&OutputProcessor::incorrect_pin_msg);
}

bool Ready::deactivate(bool isPinCorrect_, int& nextStateId_) {
  return isPinCorrect_ ? correct_pin(nextStateId_) : incorrect_pin();
}

bool Ready::balance() {
  return showWithMenu(&OutputProcessor::display_balance);
}

bool Ready::withdraw(bool isLessThanMinBalance_, int& nextStateId_) {
  return isLessThanMinBalance_ ? diff_less_than_min_balance(nextStateId_) : diff_more_or_equal_to_min_balance();
}

// A deposit can only raise the balance, so an account that is not overdrawn stays so.
bool Ready::deposit(bool /*isLessThanMinBalance_*/, int& nextStateId_) {
  return moveAndShowWithMenu(StateIds::READY, nextStateId_, &OutputProcessor::make_deposit);
}

bool Ready::diff_more_or_equal_to_min_balance() {
  return showWithMenu(&OutputProcessor::make_withdraw);
}

bool Ready::diff_less_than_min_balance(int& nextStateId_) {
  nextStateId_ = StateIds::OVERDRAWN;
  OutputProcessor* output = getOutputProcessor();
  // Three statements, not `a && b`: the penalty and the menu run even when the withdrawal reports false.
  const bool withdrawn = output->make_withdraw();
  const bool penalised = output->penalty();
  output->display_menu();
  // True only when both steps reported true; the move to OVERDRAWN stands either way.
  return withdrawn && penalised;
}

bool Ready::account_changed(bool isAboveMinBalance_, bool isActive_, int& nextStateId_) {
  return followAccount(isAboveMinBalance_, isActive_, nextStateId_);
}
