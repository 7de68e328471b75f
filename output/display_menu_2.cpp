/*
 * Passes a fixed fourth line, so no current account is read here.
 */
#include "output/display_menu_2.h"

bool display_menu_2::display_menu(Data* data_) {
  showMenu(data_, "4) Activate / Deactivate Account");
  return true;
}
