#ifndef BANK_OUTPUT_PROMPT_FOR_PIN_A_H
#define BANK_OUTPUT_PROMPT_FOR_PIN_A_H

class Data;

// Asks for the pin after an accepted user id.
class prompt_for_pin_a {
 public:
  virtual ~prompt_for_pin_a() = default;
  virtual bool prompt_for_pin(Data* data_) = 0;
};

#endif  // BANK_OUTPUT_PROMPT_FOR_PIN_A_H
