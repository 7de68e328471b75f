#ifndef BANK_TESTS_DATA_ACCOUNT_FILE_TEST_H
#define BANK_TESTS_DATA_ACCOUNT_FILE_TEST_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "data/AccountFile.h"
#include "data/AccountInfo.h"
#include "tests/support/Block.h"
#include "tests/support/ErrorCapture.h"
#include "tests/support/Files.h"
#include "tests/support/TempFolder.h"

// An account file of its own in a fresh folder, with what it tells on standard error captured, and its bytes written
// and read by hand. The account file tests of every system share it, and those of one system alone too: its helpers
// are its own members, so that no name of theirs meets one of another test file.
class AccountFileTest : public testing::Test {
 protected:
  using Bytes = std::vector<unsigned char>;

  AccountFileTest() { point(_file); }

  static Bytes block(int id_, int pin_, int balance_, unsigned char active_, unsigned char overdrawn_) {
    const std::string bytes = blockBytes(id_, pin_, balance_, active_, overdrawn_);
    return Bytes(bytes.begin(), bytes.end());
  }
  static std::shared_ptr<AccountInfo> record(int pin_, int id_, int balance_, bool active_ = true,
                                             bool overdrawn_ = false) {
    auto made = std::make_shared<AccountInfo>(pin_, id_, balance_);
    made->setIsActive(active_);
    made->setIsOverdrawn(overdrawn_);
    return made;
  }

  void point(AccountFile& file_) const { _folder.placeAccountFile(file_); }
  std::filesystem::path path() const { return _folder.path() / "accounts.bin"; }

  Bytes bytes() const {
    const std::string bytes = readFileBytes(path());
    return Bytes(bytes.begin(), bytes.end());
  }
  // A session of writes as a few hundred openings and logouts make it: count_ accounts opened, then each loaded and
  // rewritten in its block. How many of its calls failed.
  int writeMany(int count_) {
    int failed = 0;
    for (int id = 1; id <= count_; ++id) {
      _file.setAccountInfo(record(id, id, 10 * id));
      if (!_file.hasAccountInfo(id) && !_file.writeAccountInfoToFile()) ++failed;
    }
    for (int id = 1; id <= count_; ++id) {
      if (!_file.loadAccountInfoFromFile(id)) ++failed;
      _file.getAccountInfo()->setB(20 * id);
      if (!_file.writeAccountInfoToFile()) ++failed;
    }
    return failed;
  }
  void plant(const Bytes& bytes_) const { writePrivateFile(path(), std::string(bytes_.begin(), bytes_.end())); }
  // The lines the file tells on standard error. They show the path as we gave it, with its separators.
  std::string readLine(const std::string& reason_) const {
    return "bank: cannot read accounts from " + _folder.prefix() + "accounts.bin: " + reason_ + "\n";
  }
  std::string saveLine(int id_, const std::string& reason_) const {
    return "bank: cannot save account " + std::to_string(id_) + " to " + _folder.prefix() + "accounts.bin: " + reason_ +
           "\n";
  }
  std::string wentAwayLine(const std::string& what_) const {
    return "bank: " + _folder.prefix() + "accounts.bin was " + what_ + " since this session last used it\n";
  }
  std::string cutShortLine() const { return wentAwayLine("cut short"); }
  // The first block of id_ in file_; none if it holds none.
  static Bytes blockOf(const Bytes& file_, int id_) {
    const Bytes wanted = block(id_, 0, 0, 0, 0);
    for (std::size_t at = 0; at + 16 <= file_.size(); at += 16) {
      if (std::equal(wanted.begin(), wanted.begin() + 4, file_.begin() + static_cast<std::ptrdiff_t>(at))) {
        return Bytes(file_.begin() + static_cast<std::ptrdiff_t>(at),
                     file_.begin() + static_cast<std::ptrdiff_t>(at + 16));
      }
    }
    return {};
  }
  static Bytes join(std::initializer_list<Bytes> blocks_) {
    Bytes joined;
    for (const Bytes& part : blocks_) joined.insert(joined.end(), part.begin(), part.end());
    return joined;
  }
  // Bytes 12 to 15 of every block hold the flags and fillers; we compare only the flag bytes.
  static void expectBlock(const Bytes& file_, std::size_t page_, const Bytes& expected_) {
    ASSERT_GE(file_.size(), 16 * (page_ + 1));
    for (std::size_t i : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u, 14u}) {
      EXPECT_EQ(expected_[i], file_[16 * page_ + i]) << "page " << page_ << " byte " << i;
    }
  }

  ErrorCapture _errors;
  TempFolder _folder;
  AccountFile _file;
};

#endif  // BANK_TESTS_DATA_ACCOUNT_FILE_TEST_H
