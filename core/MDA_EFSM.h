#ifndef BANK_CORE_MDA_EFSM_H
#define BANK_CORE_MDA_EFSM_H

#include <initializer_list>
#include <memory>
#include <vector>

#include "core/StateIds.h"

class MachineObserver;
class OutputProcessor;
class State;

// The platform-independent state machine: hands each event to the current state, then switches state.
class MDA_EFSM {
 public:
  explicit MDA_EFSM(OutputProcessor* OP_);
  ~MDA_EFSM();
  MDA_EFSM(const MDA_EFSM&) = delete;
  MDA_EFSM& operator=(const MDA_EFSM&) = delete;

  std::vector<State*>* getStates() const { return _states.get(); }
  // Adopts the list and its states, releasing the old ones; the first state becomes current.
  void setStates(std::vector<State*>* states_);
  State* getCurrentState() const { return _currentState; }
  void changeState(int stateId_);  // an id outside the list throws std::out_of_range
  // Told of every event from now on; not ours. Null, as at the start, tells no one.
  void setObserver(MachineObserver* observer_) { _observer = observer_; }
  MachineObserver* getObserver() const { return _observer; }

  bool open_account();
  bool correct_login();
  bool incorrect_login();
  bool logout();
  bool correct_pin(bool isAboveMinBalance_, bool isActive_);
  bool incorrect_pin(bool attemptsRemain_);
  bool activate(bool isPinCorrect_, bool isAboveMinBalance_);
  bool deactivate(bool isPinCorrect_);
  bool balance();
  bool withdraw(bool isLessThanMinBalance_);
  bool deposit(bool isLessThanMinBalance_);
  // Another program has written the account of the session; the flags are what it holds now, as at a login.
  bool account_changed(bool isAboveMinBalance_, bool isActive_);

 private:
  struct Flag {
    const char* name;
    bool value;
  };

  // Hands one event to the current state, switches once its operation, output and all, has returned, and tells
  // the observer.
  template <typename Operation>
  bool dispatch(const char* event_, std::initializer_list<Flag> flags_, Operation operation_);

  std::unique_ptr<std::vector<State*>> _states;  // the states are ours too: see the destructor
  State* _currentState;                          // one of _states
  [[maybe_unused]] const StateIds _stateIds{};   // its names are read as StateIds::...
  MachineObserver* _observer;
};

#endif  // BANK_CORE_MDA_EFSM_H
