/*
 * Checks what five state classes, built by default and held through State pointers, report before
 * anything is set on them: an id of -1, an empty description and a null output processor.
 */
#include "core/State.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "core/CheckPin.h"
#include "core/Idle.h"
#include "core/Inactive.h"
#include "core/Overdrawn.h"
#include "core/Ready.h"

namespace {

TEST(StateTest, ANewStateHasNoIdDescriptionOrOutputProcessorUntilTheMachineSetsThem) {
  std::unique_ptr<State> states[] = {std::make_unique<Idle>(), std::make_unique<CheckPin>(), std::make_unique<Ready>(),
                                     std::make_unique<Overdrawn>(), std::make_unique<Inactive>()};
  for (const std::unique_ptr<State>& state : states) {
    // Names the dynamic type, because the same three checks run for every state and a failure
    // alone would not tell which.
    SCOPED_TRACE(typeid(*state).name());
    EXPECT_EQ(-1, state->getID());
    EXPECT_EQ("", state->getDescription());
    EXPECT_EQ(nullptr, state->getOutputProcessor());
  }
}

}  // namespace
