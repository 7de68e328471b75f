#ifndef BANK_OUTPUT_PROMPT_FOR_PIN_1_H
#define BANK_OUTPUT_PROMPT_FOR_PIN_1_H

#include "output/prompt_for_pin_a.h"

// Configuration #1: the prompt from the message table.
class prompt_for_pin_1 : public prompt_for_pin_a {
 public:
  bool prompt_for_pin(Data* data_) override;
};

#endif  // BANK_OUTPUT_PROMPT_FOR_PIN_1_H
