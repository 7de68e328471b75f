/*
 * Declares a concrete withdrawal step, with the base's applyWithdraw at hand for the balance.
 */
#ifndef BANK_OUTPUT_MAKE_WITHDRAW_1_H
#define BANK_OUTPUT_MAKE_WITHDRAW_1_H

#include "output/make_withdraw_a.h"

// Configuration #1: says nothing.
class make_withdraw_1 : public make_withdraw_a {
 public:
  bool make_withdraw(Data* data_) override;
};

#endif  // BANK_OUTPUT_MAKE_WITHDRAW_1_H
