#ifndef BANK_UI_TRACE_WRITER_H
#define BANK_UI_TRACE_WRITER_H

#include <ostream>
#include <string>

#include "core/MachineObserver.h"

// The trace of `bank --trace`: one line for each event the machine receives, with the state before and after it,
// as in "withdraw(isLessThanMinBalance=true): READY -> OVERDRAWN".
class TraceWriter : public MachineObserver {
 public:
  explicit TraceWriter(std::ostream& out_) : _out(out_) {}
  void eventReceived(const std::string& event_, const State& before_, const State& after_) override;

 private:
  std::ostream& _out;
};

#endif
