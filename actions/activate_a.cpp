#include "actions/activate_a.h"

#include <iostream>
#include <string>

#include "core/MessageIds.h"
#include "data/AccountInfo.h"
#include "data/Data.h"
#include "ui/String_Utilities.h"

activate_a::~activate_a() = default;

bool activate_a::isEnteredPinCorrect(Data* data_) {
  std::cout << *data_->getMessage(MessageIds::PIN_PROMPT) << ": ";
  std::string line;
  // readLine has already removed every line end; at the end of input the line is empty, like an empty entry.
  readLine(line, 1000);
  const int pin = strToInt(line);
  return data_->isPinCorrect(pin, data_->getCurrentAccountInfo()->getID());
}
