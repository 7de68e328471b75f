#ifndef BANK_OUTPUT_DISPLAY_MENU_1_H
#define BANK_OUTPUT_DISPLAY_MENU_1_H

#include "output/display_menu_a.h"

// Configuration #1: the fourth choice names what it would do to this account.
class display_menu_1 : public display_menu_a {
 public:
  bool display_menu(Data* data_) override;
};

#endif  // BANK_OUTPUT_DISPLAY_MENU_1_H
