#ifndef BANK_CORE_ERROR_MESSAGE_IDS_H
#define BANK_CORE_ERROR_MESSAGE_IDS_H

// Positions in the error-message table of Data.
class ErrorMessageIds {
 public:
  static constexpr int BAD_ID = 0;
  static constexpr int BAD_PIN = 1;
  static constexpr int TOO_MANY = 2;
  static constexpr int BELOW_MIN = 3;
  static constexpr int INACTIVE = 4;
};

#endif  // BANK_CORE_ERROR_MESSAGE_IDS_H
