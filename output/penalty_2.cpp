/*
 * Charges first, then prints the penalty amount held in Data.
 */
#include "output/penalty_2.h"

#include <iostream>

#include "data/Data.h"

bool penalty_2::penalty(Data* data_) {
  applyPenalty(data_);
  std::cout << "overdraw penalty charged: " << data_->getOverdrawPenalty() << std::endl;
  return true;
}
