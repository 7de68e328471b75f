/*
 * Declares the prompt that prints fixed text, leaves the line open and returns true.
 */
#ifndef BANK_OUTPUT_PROMPT_FOR_PIN_2_H
#define BANK_OUTPUT_PROMPT_FOR_PIN_2_H

#include "output/prompt_for_pin_a.h"

// Configuration #2: its own wording.
class prompt_for_pin_2 : public prompt_for_pin_a {
 public:
  bool prompt_for_pin(Data* data_) override;
};

#endif  // BANK_OUTPUT_PROMPT_FOR_PIN_2_H
