/*
 * Handles the events of a session whose account is active and not overdrawn. withdraw() splits on
 * its flag: one branch makes the withdrawal and stays, the other adds the penalty and moves to
 * OVERDRAWN. The return value reports on the output step and nextStateId_ carries the transition;
 * the machine never derives one from the other.
 */
#include "core/Ready.h"

#include "output/OutputProcessor.h"

bool Ready::logout(int& nextStateId_) {
  nextStateId_ = StateIds::IDLE;
  return true;
}

bool Ready::correct_pin(int& nextStateId_) {
  nextStateId_ = StateIds::INACTIVE;
  OutputProcessor* output = getOutputProcessor();
  const bool shown = output->deactivate_msg();
  output->display_menu();
  return shown;
}

bool Ready::incorrect_pin() {
  OutputProcessor* output = getOutputProcessor();
  const bool shown = output->incorrect_pin_msg();
  output->display_menu();
  return shown;
}

// The pin was already compared by the caller; we only turn the flag into the matching step.
bool Ready::deactivate(bool isPinCorrect_, int& nextStateId_) {
  if (isPinCorrect_) return correct_pin(nextStateId_);
  return incorrect_pin();
}

bool Ready::balance() {
  OutputProcessor* output = getOutputProcessor();
  const bool shown = output->display_balance();
  output->display_menu();
  return shown;
}

// The flag is settled before any money moves, so the branch, and with it the next state, is fixed
// before make_withdraw runs.
bool Ready::withdraw(bool isLessThanMinBalance_, int& nextStateId_) {
  if (isLessThanMinBalance_) return diff_less_than_min_balance(nextStateId_);
  return diff_more_or_equal_to_min_balance();
}

// A deposit can only raise the balance, so an account that is not overdrawn stays so.
bool Ready::deposit(bool /*isLessThanMinBalance_*/, int& nextStateId_) {
  nextStateId_ = StateIds::READY;
  OutputProcessor* output = getOutputProcessor();
  const bool deposited = output->make_deposit();
  output->display_menu();
  return deposited;
}

// Takes no nextStateId_, so this branch cannot leave READY.
bool Ready::diff_more_or_equal_to_min_balance() {
  OutputProcessor* output = getOutputProcessor();
  const bool withdrawn = output->make_withdraw();
  output->display_menu();
  return withdrawn;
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
