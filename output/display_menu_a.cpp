/*
 * Prints one fixed account menu in which the caller supplies only the fourth line; showMenu adds
 * the reset of the temporary pin to -1 once the menu is out.
 */
#include "output/display_menu_a.h"

#include <iostream>

#include "data/Data.h"
#include "output/Output_Utilities.h"

void display_menu_a::printMenu(const char* accountLine_) {
  printBanner("          MENU SELECTIONS");
  std::cout << "1) Balance" << std::endl;
  std::cout << "2) Deposit" << std::endl;
  std::cout << "3) Withdraw" << std::endl;
  std::cout << accountLine_ << std::endl;
  std::cout << "5) Current State" << std::endl;
  std::cout << "6) Logout" << std::endl;
  std::cout << std::endl;
}

void display_menu_a::showMenu(Data* data_, const char* accountLine_) {
  printMenu(accountLine_);
  data_->setTempPin(-1);
}
