#ifndef BANK_TESTS_OUTPUT_OUTPUT_TEST_H
#define BANK_TESTS_OUTPUT_OUTPUT_TEST_H

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "data/AccountInfo.h"
#include "data/Data.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/ErrorCapture.h"

// Everything an output may touch: the current account, its flush flag and the login in progress.
struct Snapshot {
  int balance;
  bool active;
  bool overdrawn;
  bool flush;
  int tempId;
  int tempPin;
  bool operator==(const Snapshot&) const = default;
};

inline std::ostream& operator<<(std::ostream& out_, const Snapshot& s_) {
  return out_ << "{balance " << s_.balance << ", active " << s_.active << ", overdrawn " << s_.overdrawn << ", flush "
              << s_.flush << ", tempId " << s_.tempId << ", tempPin " << s_.tempPin << "}";
}

// A store with configuration #1 numbers and one current account, with the console captured. The store has no account
// folder, so every write fails and an account that an output marks for the file stays marked; standard error, where
// the failures are told, is captured too.
class OutputTest : public ::testing::Test {
 protected:
  static constexpr int ID = 42;

  OutputTest() {
    settle(0, 25, 3);
    _data.addAccountInfo(new AccountInfo(1234, ID, 0));
    _data.setCurrentAccountInfo(_data.getAccountInfo(ID));
  }

  void settle(int minBalance_, int overdrawPenalty_, int maxAttempts_) {
    _data.setMinBalance(minBalance_);
    _data.setOverdrawPenalty(overdrawPenalty_);
    _data.setMaxAttempts(maxAttempts_);
  }

  // Puts the account and the store into s_ and forgets what was printed so far.
  void arrange(const Snapshot& s_) {
    AccountInfo* account = _data.getAccountInfo(ID);
    account->setB(s_.balance);
    account->setIsActive(s_.active);
    account->setIsOverdrawn(s_.overdrawn);
    _data.setNeedsToBeFlushedToFile(ID, s_.flush);
    _data.setTempId(s_.tempId);
    _data.setTempPin(s_.tempPin);
    _console.clear();
  }

  // The account menu with fourth_ as its fourth choice.
  static std::string menu(const std::string& fourth_) {
    return "\n"
           "==================================\n"
           "          MENU SELECTIONS\n"
           "==================================\n"
           "1) Balance\n"
           "2) Deposit\n"
           "3) Withdraw\n" +
           fourth_ +
           "\n"
           "5) Current State\n"
           "6) Logout\n"
           "\n";
  }

  Snapshot snapshot() const {
    const AccountInfo* account = _data.getAccountInfo(ID);
    return {account->getB(),   account->getIsActive(), account->getIsOverdrawn(), _data.getNeedsToBeFlushedToFile(ID),
            _data.getTempId(), _data.getTempPin()};
  }

  ErrorCapture _errors;
  Data _data;
  ConsoleCapture _console;
};

#endif
