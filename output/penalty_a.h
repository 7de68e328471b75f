#ifndef BANK_OUTPUT_PENALTY_A_H
#define BANK_OUTPUT_PENALTY_A_H

class Data;

// Charges the overdraw penalty to the current account.
class penalty_a {
 public:
  virtual ~penalty_a() = default;
  virtual bool penalty(Data* data_) = 0;

 protected:
  // Sets the overdrawn flag, subtracts the penalty and marks the account for the file: the change that holds the
  // withdrawal writes the two at once.
  static void applyPenalty(Data* data_);
};

#endif  // BANK_OUTPUT_PENALTY_A_H
