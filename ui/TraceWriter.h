#ifndef BANK_UI_TRACE_WRITER_H
#define BANK_UI_TRACE_WRITER_H

#include <ostream>
#include <string>

#include "core/MachineObserver.h"

class DialogueOutput;

// The trace of `bank --trace`: one line for each event the machine receives, with the state before and after it,
// as in "withdraw(isLessThanMinBalance=true): READY -> OVERDRAWN". With a dialogue_ (not ours), each line waits for the
// start of a line of the dialogue, so that it never breaks into a prompt that shares a terminal with it.
class TraceWriter : public MachineObserver {
 public:
  explicit TraceWriter(std::ostream& out_, DialogueOutput* dialogue_ = nullptr) : _out(out_), _dialogue(dialogue_) {}
  void eventReceived(const std::string& event_, const State& before_, const State& after_) override;

 private:
  std::ostream& _out;
  DialogueOutput* _dialogue;
};

#endif  // BANK_UI_TRACE_WRITER_H
