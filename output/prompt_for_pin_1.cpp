#include "output/prompt_for_pin_1.h"

#include <iostream>

#include "core/MessageIds.h"
#include "data/Data.h"

bool prompt_for_pin_1::prompt_for_pin(Data* data_) {
  std::cout << *data_->getMessage(MessageIds::PIN_PROMPT);  // the dialog finishes the line
  return true;
}
