#ifndef BANK_CORE_MACHINE_OBSERVER_H
#define BANK_CORE_MACHINE_OBSERVER_H

#include <string>

class State;

// Told of every event the machine receives, once the state has handled it (or ignored it: then before_ and after_
// are the same state).
class MachineObserver {
 public:
  virtual ~MachineObserver() = default;
  // event_ is the event as it was raised, with its flags: "withdraw(isLessThanMinBalance=true)".
  virtual void eventReceived(const std::string& event_, const State& before_, const State& after_) = 0;
};

#endif  // BANK_CORE_MACHINE_OBSERVER_H
