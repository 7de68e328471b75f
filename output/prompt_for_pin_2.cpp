#include "output/prompt_for_pin_2.h"

#include <iostream>

bool prompt_for_pin_2::prompt_for_pin(Data* /*data_*/) {
  std::cout << "Enter pin";  // the dialog finishes the line
  return true;
}
