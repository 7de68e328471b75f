#include "core/MDA_EFSM.h"

#include <cassert>
#include <cstddef>

#include "core/CheckPin.h"
#include "core/Idle.h"
#include "core/Inactive.h"
#include "core/Overdrawn.h"
#include "core/Ready.h"
#include "core/State.h"

namespace {

// The list takes the state only once push_back has succeeded, so a failed append frees it.
void addState(std::vector<State*>& states_, std::unique_ptr<State> state_, int id_, const char* description_,
              OutputProcessor* OP_) {
  state_->setID(id_);
  state_->setDescription(description_);
  state_->setOutputProcessor(OP_);
  states_.push_back(state_.get());
  static_cast<void>(state_.release());
}

// We own the states in our list: letting go of a list means deleting them.
void deleteStates(const std::vector<State*>* states_) {
  if (states_ == nullptr) return;
  for (State* state : *states_) delete state;
}

// Hands one event to the current state and switches only once its operation, output and all, has returned.
template <typename Operation>
bool dispatch(MDA_EFSM& M_, Operation operation_) {
  int nextStateId = -1;
  const bool result = operation_(*M_.getCurrentState(), nextStateId);
  if (nextStateId >= 0) M_.changeState(nextStateId);  // not if (result): a lock-out returns false yet goes to IDLE
  return result;
}

}  // namespace

MDA_EFSM::MDA_EFSM(OutputProcessor* OP_) : _states(std::make_unique<std::vector<State*>>()), _currentState(nullptr) {
  // Each state sits at the position equal to its id, which is how changeState finds it.
  addState(*_states, std::make_unique<Idle>(), StateIds::IDLE, "IDLE", OP_);
  addState(*_states, std::make_unique<CheckPin>(), StateIds::CHECK_PIN, "CHECKPIN", OP_);
  addState(*_states, std::make_unique<Ready>(), StateIds::READY, "READY", OP_);
  addState(*_states, std::make_unique<Overdrawn>(), StateIds::OVERDRAWN, "OVERDRAWN", OP_);
  addState(*_states, std::make_unique<Inactive>(), StateIds::INACTIVE, "INACTIVE", OP_);
  _currentState = _states->at(StateIds::IDLE);
}

MDA_EFSM::~MDA_EFSM() {
  deleteStates(_states.get());
}

void MDA_EFSM::setStates(std::vector<State*>* states_) {
  assert(states_ != nullptr && states_ != _states.get());  // adopting our own list would free its states
  State* const first = states_->at(0);  // before we let go of anything: an empty list changes nothing
  deleteStates(_states.get());
  _states.reset(states_);
  _currentState = first;
}

void MDA_EFSM::changeState(int stateId_) {
  // A negative id turns into a huge position, which at() refuses as well.
  _currentState = _states->at(static_cast<std::size_t>(stateId_));
}

bool MDA_EFSM::open_account() {
  // A new account always waits for its login, whatever state we were in.
  changeState(StateIds::IDLE);
  return true;
}

bool MDA_EFSM::correct_login() {
  return dispatch(*this, [](State& state_, int& nextStateId_) { return state_.correct_login(nextStateId_); });
}

bool MDA_EFSM::incorrect_login() {
  return _currentState->incorrect_login();
}

bool MDA_EFSM::logout() {
  return dispatch(*this, [](State& state_, int& nextStateId_) { return state_.logout(nextStateId_); });
}

bool MDA_EFSM::correct_pin(bool isAboveMinBalance_, bool isActive_) {
  return dispatch(*this, [=](State& state_, int& nextStateId_) {
    return state_.correct_pin(isAboveMinBalance_, isActive_, nextStateId_);
  });
}

bool MDA_EFSM::incorrect_pin(bool attemptsRemain_) {
  return dispatch(
      *this, [=](State& state_, int& nextStateId_) { return state_.incorrect_pin(attemptsRemain_, nextStateId_); });
}

bool MDA_EFSM::activate(bool isPinCorrect_, bool isAboveMinBalance_) {
  return dispatch(*this, [=](State& state_, int& nextStateId_) {
    return state_.activate(isPinCorrect_, isAboveMinBalance_, nextStateId_);
  });
}

bool MDA_EFSM::deactivate(bool isPinCorrect_) {
  return dispatch(*this,
                  [=](State& state_, int& nextStateId_) { return state_.deactivate(isPinCorrect_, nextStateId_); });
}

bool MDA_EFSM::balance() {
  return _currentState->balance();
}

bool MDA_EFSM::withdraw(bool isLessThanMinBalance_) {
  return dispatch(
      *this, [=](State& state_, int& nextStateId_) { return state_.withdraw(isLessThanMinBalance_, nextStateId_); });
}

bool MDA_EFSM::deposit(bool isLessThanMinBalance_) {
  return dispatch(
      *this, [=](State& state_, int& nextStateId_) { return state_.deposit(isLessThanMinBalance_, nextStateId_); });
}
