/*
 * Turns a machine event into one line, written directly or through the dialogue.
 */
#include "ui/TraceWriter.h"

#include "core/State.h"
#include "ui/DialogueOutput.h"

void TraceWriter::eventReceived(const std::string& event_, const State& before_, const State& after_) {
  const std::string line = event_ + ": " + before_.getDescription() + " -> " + after_.getDescription();
  if (_dialogue == nullptr) {
    // The flush keeps lines already traced from being lost in a crash.
    _out << line << std::endl;
  } else {
    _dialogue->writeAtLineStart(_out, line);
  }
}
