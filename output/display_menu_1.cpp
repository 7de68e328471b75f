/*
 * Chooses the fourth menu line from the active flag, so a current account must exist.
 */
#include "output/display_menu_1.h"

#include "data/AccountInfo.h"
#include "data/Data.h"

bool display_menu_1::display_menu(Data* data_) {
  const bool active = data_->getCurrentAccountInfo()->getIsActive();
  showMenu(data_, active ? "4) Deactivate Account" : "4) Activate Account");
  return true;
}
