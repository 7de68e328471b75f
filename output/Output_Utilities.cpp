#include "output/Output_Utilities.h"

#include <iostream>

#include "data/AccountInfo.h"
#include "data/Data.h"

int pinAccountId(const Data* data_) {
  const AccountInfo* current = data_->getCurrentAccountInfo();
  // With neither, the pin was entered for an id that named no account: we show that id.
  if (data_->getTempId() >= 0 || current == nullptr) return data_->getTempId();
  return current->getID();
}

void printBanner(const std::string& title_, std::size_t width_) {
  const std::string rule(width_, '=');
  std::cout << std::endl;
  std::cout << rule << std::endl;
  std::cout << title_ << std::endl;
  std::cout << rule << std::endl;
}
