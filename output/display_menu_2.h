#ifndef BANK_OUTPUT_DISPLAY_MENU_2_H
#define BANK_OUTPUT_DISPLAY_MENU_2_H

#include "output/display_menu_a.h"

// Configuration #2: one fourth choice for both ways.
class display_menu_2 : public display_menu_a {
 public:
  bool display_menu(Data* data_) override;
};

#endif  // BANK_OUTPUT_DISPLAY_MENU_2_H
