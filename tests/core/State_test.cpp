/*
 * Checks the states on their own, with no machine around them. One test reads the defaults of
 * newly built states. The other crosses a table of steps with a table of state factories, skips
 * the pairs where the state has its own version of the step, and calls the rest through a State
 * reference. Both tables are tied together by the StateIds values, which serve as skip keys and as
 * array indexes.
 */
#include "core/State.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/CheckPin.h"
#include "core/Idle.h"
#include "core/Inactive.h"
#include "core/Overdrawn.h"
#include "core/Ready.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TypeOf.h"

namespace {

TEST(StateTest, ANewStateHasNoIdDescriptionOrOutputProcessorUntilTheMachineSetsThem) {
  std::unique_ptr<State> states[] = {std::make_unique<Idle>(), std::make_unique<CheckPin>(), std::make_unique<Ready>(),
                                     std::make_unique<Overdrawn>(), std::make_unique<Inactive>()};
  for (const std::unique_ptr<State>& state : states) {
    SCOPED_TRACE(typeOf(state.get()).name());
    EXPECT_EQ(-1, state->getID());
    EXPECT_EQ("", state->getDescription());
    EXPECT_EQ(nullptr, state->getOutputProcessor());
  }
}

// The steps that a state takes on itself to settle a guard keep the base class's answer where the state does not have
// them: false, no transition, no output. No event of the machine reaches them there, so only a call of their own shows
// it (the machine's tests show the events). The states get no output processor: a step that used one would crash the
// test.
TEST(StateTest, EveryStepThatAStateDoesNotOverrideReturnsFalseAndDoesNothing) {
  using S = StateIds;
  // The wrapper gives steps with different parameters one signature. A step that takes no next
  // state leaves the int untouched, so the check on it holds trivially there.
  struct Step {
    const char* name;
    std::function<bool(State&, int&)> call;
    // Ids of the states to skip for this step. A state that gains an override must be added here,
    // or the loop will call that override without an output processor.
    std::vector<int> overriddenIn;
  };
  // 13 steps over 5 states make 65 pairs; 18 are listed as overridden, which leaves 47 calls.
  const Step steps[] = {
      {"correct_pin()", [](State& s, int& next) { return s.correct_pin(next); }, {S::READY, S::OVERDRAWN}},
      {"correct_pin(above)", [](State& s, int& next) { return s.correct_pin(true, next); }, {S::INACTIVE}},
      {"incorrect_pin()", [](State& s, int&) { return s.incorrect_pin(); }, {S::READY, S::OVERDRAWN, S::INACTIVE}},
      {"attempts_remain", [](State& s, int&) { return s.attempts_remain(); }, {S::CHECK_PIN}},
      {"too_many_attempts", [](State& s, int& next) { return s.too_many_attempts(next); }, {S::CHECK_PIN}},
      {"active", [](State& s, int& next) { return s.active(true, next); }, {S::CHECK_PIN}},
      {"inactive", [](State& s, int& next) { return s.inactive(next); }, {S::CHECK_PIN}},
      {"above_min_balance", [](State& s, int& next) { return s.above_min_balance(next); }, {S::CHECK_PIN, S::INACTIVE}},
      {"below_min_balance", [](State& s, int& next) { return s.below_min_balance(next); }, {S::CHECK_PIN, S::INACTIVE}},
      {"diff_more_or_equal_to_min_balance",
       [](State& s, int&) { return s.diff_more_or_equal_to_min_balance(); },
       {S::READY}},
      {"diff_less_than_min_balance",
       [](State& s, int& next) { return s.diff_less_than_min_balance(next); },
       {S::READY}},
      {"sum_more_or_equal_to_min_balance",
       [](State& s, int& next) { return s.sum_more_or_equal_to_min_balance(next); },
       {S::OVERDRAWN}},
      {"sum_less_than_min_balance", [](State& s, int&) { return s.sum_less_than_min_balance(); }, {S::OVERDRAWN}},
  };
  // Indexed by state id below, so the entries must stand in the order of StateIds, with IDLE as 0
  // and no gaps.
  const struct {
    const char* name;
    std::function<std::unique_ptr<State>()> make;
  } states[] = {{"Idle", [] { return std::make_unique<Idle>(); }},
                {"CheckPin", [] { return std::make_unique<CheckPin>(); }},
                {"Ready", [] { return std::make_unique<Ready>(); }},
                {"Overdrawn", [] { return std::make_unique<Overdrawn>(); }},
                {"Inactive", [] { return std::make_unique<Inactive>(); }}};
  for (int id = S::IDLE; id <= S::INACTIVE; ++id) {
    for (const Step& step : steps) {
      // For correct_pin() this skips READY and OVERDRAWN, so the step runs on Idle, CheckPin and
      // Inactive.
      if (std::find(step.overriddenIn.begin(), step.overriddenIn.end(), id) != step.overriddenIn.end()) {
        continue;
      }
      SCOPED_TRACE(std::string(states[id].name) + " " + step.name);
      // A new state for each pair, so that no step can see what an earlier one left behind.
      const std::unique_ptr<State> state = states[id].make();
      const ConsoleCapture console;
      // -1 lies outside the ids looped over, so a step that chose one of these states would show.
      int next = -1;
      EXPECT_FALSE(step.call(*state, next));
      EXPECT_EQ(-1, next);
      EXPECT_EQ("", console.output());
    }
  }
}

}  // namespace
