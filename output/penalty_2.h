#ifndef BANK_OUTPUT_PENALTY_2_H
#define BANK_OUTPUT_PENALTY_2_H

#include "output/penalty_a.h"

// Configuration #2: shows the penalty charged.
class penalty_2 : public penalty_a {
 public:
  bool penalty(Data* data_) override;
};

#endif  // BANK_OUTPUT_PENALTY_2_H
