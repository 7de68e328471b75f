#include "actions/activate_a.h"

#include <iostream>
#include <string>

#include "actions/AccountChange.h"
#include "core/MDA_EFSM.h"
#include "core/MessageIds.h"
#include "core/State.h"
#include "core/StateIds.h"
#include "data/AccountInfo.h"
#include "data/Data.h"
#include "output/OutputProcessor.h"
#include "ui/String_Utilities.h"

activate_a::~activate_a() = default;

bool activate_a::readEnteredPin(Data* data_, bool& isPinCorrect_) {
  std::string line;
  // The line comes without its line end, as at every prompt of the console.
  if (!readHiddenLine(*data_->getMessage(MessageIds::PIN_PROMPT) + ": ", line, 1000)) {
    std::cout << std::endl;  // ends the prompt's line, as the console does at each of its own prompts
    return false;
  }
  isPinCorrect_ = data_->isPinCorrect(strToInt(line), data_->getCurrentAccountInfo()->getID());
  return true;
}

bool activate_a::isChoiceStillMeant(const AccountChange& change_, MDA_EFSM* M_, bool activating_) {
  if (change_.isEnded()) return false;
  if (!change_.hasMoved()) return true;
  const State* state = M_->getCurrentState();
  // A move between READY and OVERDRAWN leaves a deactivation what it was.
  if ((state->getID() == StateIds::INACTIVE) == activating_) return true;
  state->getOutputProcessor()->display_menu();
  return false;
}
