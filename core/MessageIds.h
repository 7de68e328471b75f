#ifndef BANK_CORE_MESSAGE_IDS_H
#define BANK_CORE_MESSAGE_IDS_H

// Positions in the message table of Data.
class MessageIds {
 public:
  static constexpr int PIN_PROMPT = 0;
  static constexpr int MENU_PROMPT = 1;
  static constexpr int DEACTIVATE = 2;
  static constexpr int B_PROMPT = 3;
  static constexpr int ACTIVATE = 4;
};

#endif  // BANK_CORE_MESSAGE_IDS_H
