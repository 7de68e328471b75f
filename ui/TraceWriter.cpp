/*
 * Writes one machine event as a single flushed line to the given stream.
 */
#include "ui/TraceWriter.h"

#include "core/State.h"

void TraceWriter::eventReceived(const std::string& event_, const State& before_, const State& after_) {
  _out << event_ << ": " << before_.getDescription() << " -> " << after_.getDescription() << std::endl;
}
