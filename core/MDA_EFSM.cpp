#include "core/MDA_EFSM.h"

#include <cassert>
#include <cstddef>
#include <string>

#include "core/CheckPin.h"
#include "core/Idle.h"
#include "core/Inactive.h"
#include "core/MachineObserver.h"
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

}  // namespace

MDA_EFSM::MDA_EFSM(OutputProcessor* OP_)
    : _states(std::make_unique<std::vector<State*>>()), _currentState(nullptr), _observer(nullptr) {
  // Each state sits at the position equal to its id, which is how changeState finds it.
  try {
    addState(*_states, std::make_unique<Idle>(), StateIds::IDLE, "IDLE", OP_);
    addState(*_states, std::make_unique<CheckPin>(), StateIds::CHECK_PIN, "CHECKPIN", OP_);
    addState(*_states, std::make_unique<Ready>(), StateIds::READY, "READY", OP_);
    addState(*_states, std::make_unique<Overdrawn>(), StateIds::OVERDRAWN, "OVERDRAWN", OP_);
    addState(*_states, std::make_unique<Inactive>(), StateIds::INACTIVE, "INACTIVE", OP_);
  } catch (...) {
    // Memory ran out for a later state: our destructor never runs, so the states made so far go here.
    deleteStates(_states.get());
    throw;
  }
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

template <typename Operation>
bool MDA_EFSM::dispatch(const char* event_, std::initializer_list<Flag> flags_, Operation operation_) {
  State& before = *_currentState;
  int nextStateId = -1;
  const bool result = operation_(before, nextStateId);
  if (nextStateId >= 0) changeState(nextStateId);  // not if (result): a lock-out returns false yet goes to IDLE
  if (_observer != nullptr) {
    std::string event = std::string(event_) + "(";
    for (const Flag& flag : flags_) {
      if (&flag != flags_.begin()) event += ", ";
      event += std::string(flag.name) + (flag.value ? "=true" : "=false");
    }
    _observer->eventReceived(event + ")", before, *_currentState);
  }
  return result;
}

bool MDA_EFSM::open_account() {
  // A new account always waits for its login, whatever state we were in: the state is not asked.
  return dispatch("open_account", {}, [](State& /*state_*/, int& nextStateId_) {
    nextStateId_ = StateIds::IDLE;
    return true;
  });
}

bool MDA_EFSM::correct_login() {
  return dispatch("correct_login", {},
                  [](State& state_, int& nextStateId_) { return state_.correct_login(nextStateId_); });
}

bool MDA_EFSM::incorrect_login() {
  return dispatch("incorrect_login", {}, [](State& state_, int& /*nextStateId_*/) { return state_.incorrect_login(); });
}

bool MDA_EFSM::logout() {
  return dispatch("logout", {}, [](State& state_, int& nextStateId_) { return state_.logout(nextStateId_); });
}

bool MDA_EFSM::correct_pin(bool isAboveMinBalance_, bool isActive_) {
  return dispatch("correct_pin", {{"isAboveMinBalance", isAboveMinBalance_}, {"isActive", isActive_}},
                  [=](State& state_, int& nextStateId_) {
                    return state_.correct_pin(isAboveMinBalance_, isActive_, nextStateId_);
                  });
}

bool MDA_EFSM::incorrect_pin(bool attemptsRemain_) {
  return dispatch("incorrect_pin", {{"attemptsRemain", attemptsRemain_}}, [=](State& state_, int& nextStateId_) {
    return state_.incorrect_pin(attemptsRemain_, nextStateId_);
  });
}

bool MDA_EFSM::activate(bool isPinCorrect_, bool isAboveMinBalance_) {
  return dispatch("activate", {{"isPinCorrect", isPinCorrect_}, {"isAboveMinBalance", isAboveMinBalance_}},
                  [=](State& state_, int& nextStateId_) {
                    return state_.activate(isPinCorrect_, isAboveMinBalance_, nextStateId_);
                  });
}

bool MDA_EFSM::deactivate(bool isPinCorrect_) {
  return dispatch("deactivate", {{"isPinCorrect", isPinCorrect_}},
                  [=](State& state_, int& nextStateId_) { return state_.deactivate(isPinCorrect_, nextStateId_); });
}

bool MDA_EFSM::balance() {
  return dispatch("balance", {}, [](State& state_, int& /*nextStateId_*/) { return state_.balance(); });
}

bool MDA_EFSM::withdraw(bool isLessThanMinBalance_) {
  return dispatch("withdraw", {{"isLessThanMinBalance", isLessThanMinBalance_}}, [=](State& state_, int& nextStateId_) {
    return state_.withdraw(isLessThanMinBalance_, nextStateId_);
  });
}

bool MDA_EFSM::deposit(bool isLessThanMinBalance_) {
  return dispatch("deposit", {{"isLessThanMinBalance", isLessThanMinBalance_}}, [=](State& state_, int& nextStateId_) {
    return state_.deposit(isLessThanMinBalance_, nextStateId_);
  });
}

bool MDA_EFSM::account_changed(bool isAboveMinBalance_, bool isActive_) {
  return dispatch("account_changed", {{"isAboveMinBalance", isAboveMinBalance_}, {"isActive", isActive_}},
                  [=](State& state_, int& nextStateId_) {
                    return state_.account_changed(isAboveMinBalance_, isActive_, nextStateId_);
                  });
}
