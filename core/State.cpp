/*
 * Gives every event a default that refuses it, and gives the concrete states their shared ways to
 * answer. A default leaves nextStateId_ untouched, so it keeps the -1 that MDA_EFSM::dispatch put
 * there and no switch follows. The helpers at the end write the id, call the output processor, or
 * do both.
 */
#include "core/State.h"

#include "output/OutputProcessor.h"

// An id of -1 matches no list position, and _OP is null until addState sets both.
State::State() : _stateIds(), _id(-1), _description(), _OP(nullptr) {}

State::~State() = default;

bool State::correct_login(int& /*nextStateId_*/) {
  return false;
}
bool State::incorrect_login() {
  return false;
}
bool State::logout(int& /*nextStateId_*/) {
  return false;
}
bool State::correct_pin(int& /*nextStateId_*/) {
  return false;
}
bool State::correct_pin(bool /*isAboveMinBalance_*/, int& /*nextStateId_*/) {
  return false;
}
bool State::correct_pin(bool /*isAboveMinBalance_*/, bool /*isActive_*/, int& /*nextStateId_*/) {
  return false;
}
bool State::incorrect_pin() {
  return false;
}
bool State::incorrect_pin(bool /*attemptsRemain_*/, int& /*nextStateId_*/) {
  return false;
}
bool State::attempts_remain() {
  return false;
}
bool State::too_many_attempts(int& /*nextStateId_*/) {
  return false;
}
bool State::active(bool /*isAboveMinBalance_*/, int& /*nextStateId_*/) {
  return false;
}
bool State::inactive(int& /*nextStateId_*/) {
  return false;
}
bool State::above_min_balance(int& /*nextStateId_*/) {
  return false;
}
bool State::below_min_balance(int& /*nextStateId_*/) {
  return false;
}
bool State::activate(bool /*isPinCorrect_*/, bool /*isAboveMinBalance_*/, int& /*nextStateId_*/) {
  return false;
}
bool State::deactivate(bool /*isPinCorrect_*/, int& /*nextStateId_*/) {
  return false;
}
bool State::balance() {
  return false;
}
bool State::withdraw(bool /*isLessThanMinBalance_*/, int& /*nextStateId_*/) {
  return false;
}
bool State::deposit(bool /*isLessThanMinBalance_*/, int& /*nextStateId_*/) {
  return false;
}
bool State::diff_more_or_equal_to_min_balance() {
  return false;
}
bool State::diff_less_than_min_balance(int& /*nextStateId_*/) {
  return false;
}
bool State::sum_more_or_equal_to_min_balance(int& /*nextStateId_*/) {
  return false;
}
bool State::sum_less_than_min_balance() {
  return false;
}
bool State::account_changed(bool /*isAboveMinBalance_*/, bool /*isActive_*/, int& /*nextStateId_*/) {
  return false;
}

// The active flag outranks the balance: an inactive account below the minimum goes to INACTIVE,
// not OVERDRAWN.
bool State::followAccount(bool isAboveMinBalance_, bool isActive_, int& nextStateId_) {
  if (!isActive_) {
    nextStateId_ = StateIds::INACTIVE;
  } else if (!isAboveMinBalance_) {
    nextStateId_ = StateIds::OVERDRAWN;
  } else {
    nextStateId_ = StateIds::READY;
  }
  return true;
}

bool State::leaveForIdle(int& nextStateId_) {
  nextStateId_ = StateIds::IDLE;
  return true;
}

// Needs the output processor to be set, as _OP is not checked. The result is kept before the menu
// runs, so a false from output_ still reaches the caller; what display_menu returns is dropped.
bool State::showWithMenu(Output output_) const {
  const bool shown = (_OP->*output_)();
  _OP->display_menu();
  return shown;
}

// The move stands even when output_ returns false, because dispatch goes by the id and not by the
// result. The machine's current state is still the old one while the output runs.
bool State::moveAndShowWithMenu(int nextState_, int& nextStateId_, Output output_) const {
  nextStateId_ = nextState_;
  return showWithMenu(output_);
}
