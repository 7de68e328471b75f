/*
 * Runs a child program against deadlines, on top of the reading and exit checks that each system
 * supplies. Each wait turns its timeout into a fixed deadline, then alternates a check with a
 * bounded read. Reads fill both buffers whichever text is awaited, so neither stream's output is
 * lost.
 */
#include "tests/support/BankProcess.h"

#include <algorithm>
#include <stdexcept>

namespace {

using Clock = std::chrono::steady_clock;

std::chrono::milliseconds remaining(Clock::time_point deadline_) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
  return left.count() > 0 ? left : std::chrono::milliseconds(0);
}

}  // namespace

std::filesystem::path BankProcess::executable() {
  return BANK_EXECUTABLE;
}

BankProcess::Run BankProcess::run(const std::filesystem::path& folder_, const std::string& input_,
                                  const Options& options_) {
  BankProcess bank(folder_, options_);
  bank.send(input_);
  // Must precede the wait: a program that reads to the end of its input would otherwise run into
  // the time limit.
  bank.closeInput();
  const std::optional<Ending> ending = bank.wait(std::chrono::seconds(30));
  if (!ending) throw std::runtime_error("bank did not end within 30 seconds");
  return {*ending, bank.output(), bank.errors()};
}

bool BankProcess::waitForOutput(const std::string& text_, std::chrono::milliseconds timeout_, std::size_t from_) {
  return waitFor(_output, text_, timeout_, from_);
}

bool BankProcess::waitForErrors(const std::string& text_, std::chrono::milliseconds timeout_, std::size_t from_) {
  return waitFor(_errors, text_, timeout_, from_);
}

bool BankProcess::waitFor(const std::string& text_, const std::string& what_, std::chrono::milliseconds timeout_,
                          std::size_t from_) {
  const Clock::time_point deadline = Clock::now() + timeout_;
  // text_ refers to the buffer that readAvailable extends. Searching again from from_ finds text
  // split between two reads, and looking before the deadline check lets a zero timeout match what
  // was already read.
  while (text_.find(what_, from_) == std::string::npos) {
    if (Clock::now() >= deadline || !reading()) return false;
    readAvailable(remaining(deadline));
  }
  return true;
}

std::optional<BankProcess::Ending> BankProcess::wait(std::chrono::milliseconds timeout_) {
  const Clock::time_point deadline = Clock::now() + timeout_;
  std::optional<Ending> ending;
  while (!(ending = ended())) {
    if (Clock::now() >= deadline) return std::nullopt;
    // The cap makes ended() run again soon even when the pipes stay silent: 500 ms left waits at
    // most 20, 5 ms left at most 5.
    readAvailable(std::min(remaining(deadline), std::chrono::milliseconds(20)));
  }
  // It has ended, and so has every writer of its pipes: read them to their ends.
  while (reading()) readAvailable(std::chrono::milliseconds(1000));
  return ending;
}
