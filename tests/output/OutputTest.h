#ifndef BANK_TESTS_OUTPUT_OUTPUT_TEST_H
#define BANK_TESTS_OUTPUT_OUTPUT_TEST_H

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "data/AccountInfo.h"
#include "data/Data.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/ErrorCapture.h"
#include "tests/support/TempFolder.h"

// Everything an output may touch: the current account, whether it is marked for the file, and the login in progress.
struct Snapshot {
  int balance;
  bool active;
  bool overdrawn;
  bool marked;  // flagged for the file, which the output leaves alone: the change that holds it writes the account
  int tempId;
  int tempPin;
  bool operator==(const Snapshot&) const = default;
};

inline std::ostream& operator<<(std::ostream& out_, const Snapshot& s_) {
  return out_ << "{balance " << s_.balance << ", active " << s_.active << ", overdrawn " << s_.overdrawn << ", marked "
              << s_.marked << ", tempId " << s_.tempId << ", tempPin " << s_.tempPin << "}";
}

// A store with configuration #1 numbers and one current account, with the console captured, on an account file of
// its own, which no output may write: a change writes once, after all its outputs (AccountChange).
class OutputTest : public ::testing::Test {
 protected:
  static constexpr int ID = 42;
  static constexpr int PIN = 1234;

  OutputTest() : _folder(TempFolder::inMemory()) {
    _folder.placeAccountFile(_data);
    settle(0, 25, 3);
    _data.addAccountInfo(new AccountInfo(PIN, ID, 0));
    _data.setCurrentAccountInfo(_data.getAccountInfo(ID));
  }

  void settle(int minBalance_, int overdrawPenalty_, int maxAttempts_) {
    _data.setMinBalance(minBalance_);
    _data.setOverdrawPenalty(overdrawPenalty_);
    _data.setMaxAttempts(maxAttempts_);
  }

  void TearDown() override { EXPECT_EQ("", _errors.text()) << "an output tells nothing on standard error"; }

  // Puts the account and the store into s_ and forgets what was printed so far.
  void arrange(const Snapshot& s_) {
    AccountInfo* account = _data.getAccountInfo(ID);
    account->setB(s_.balance);
    account->setIsActive(s_.active);
    account->setIsOverdrawn(s_.overdrawn);
    EXPECT_FALSE(s_.marked) << "a test starts from an account that is not marked";
    _data.setNeedsToBeFlushedToFile(ID, false);
    _data.setTempId(s_.tempId);
    _data.setTempPin(s_.tempPin);
    _console.clear();
  }

  Snapshot snapshot() const {
    const AccountInfo* account = _data.getAccountInfo(ID);
    EXPECT_FALSE(std::filesystem::exists(_folder.path() / "accounts.bin")) << "an output wrote the file itself";
    return {account->getB(),   account->getIsActive(), account->getIsOverdrawn(), _data.getNeedsToBeFlushedToFile(ID),
            _data.getTempId(), _data.getTempPin()};
  }

  ErrorCapture _errors;
  TempFolder _folder;  // before the store, which may write into it until it is gone
  Data _data;
  ConsoleCapture _console;
};

#endif  // BANK_TESTS_OUTPUT_OUTPUT_TEST_H
