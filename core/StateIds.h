#ifndef BANK_CORE_STATE_IDS_H
#define BANK_CORE_STATE_IDS_H

// The states of the machine; each value is also the state's position in the machine's state list.
class StateIds {
 public:
  static constexpr int IDLE = 0;
  static constexpr int CHECK_PIN = 1;
  static constexpr int READY = 2;
  static constexpr int OVERDRAWN = 3;
  static constexpr int INACTIVE = 4;
};

#endif  // BANK_CORE_STATE_IDS_H
