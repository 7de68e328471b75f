#ifndef BANK_TESTS_SUPPORT_TEST_BANK_H
#define BANK_TESTS_SUPPORT_TEST_BANK_H

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Account.h"
#include "data/Data.h"
#include "tests/support/Block.h"
#include "tests/support/Files.h"
#include "tests/support/TempFolder.h"

// The account file at path_ as blocks, little-endian, fillers skipped; a damaged length fails the test.
inline std::vector<Block> readBlocks(const std::filesystem::path& path_) {
  const std::string bytes = readFileBytes(path_);
  EXPECT_EQ(0u, bytes.size() % 16) << "the account file is not made of whole blocks";
  const auto readInt = [&bytes](std::size_t at_) {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i) bits |= std::uint32_t{static_cast<unsigned char>(bytes[at_ + i])} << (8 * i);
    return static_cast<int>(bits);
  };
  std::vector<Block> result;
  for (std::size_t at = 0; at + 16 <= bytes.size(); at += 16) {
    result.push_back({readInt(at), readInt(at + 4), readInt(at + 8), bytes[at + 12] == 1, bytes[at + 14] == 1});
  }
  return result;
}

// The account file at path_ as an earlier run left it: these blocks, fillers 0.
inline void writeBlocks(const std::filesystem::path& path_, const std::vector<Block>& blocks_) {
  std::string bytes;
  for (const Block& block : blocks_) bytes += blockBytes(block);
  writePrivateFile(path_, bytes);
}

// A whole account core whose account file lives in a fresh folder of its own.
class TestBank {
 public:
  TestBank() { _folder.placeAccountFile(*_account.getData()); }

  Account& account() { return _account; }
  Data* data() const { return _account.getData(); }
  std::filesystem::path filePath() const { return _folder.path() / "accounts.bin"; }

  std::string fileBytes() const { return readFileBytes(filePath()); }
  std::vector<Block> blocks() const { return readBlocks(filePath()); }

  // An account file as an earlier run left it.
  void writeBlocks(const std::vector<Block>& blocks_) const { ::writeBlocks(filePath(), blocks_); }

  // An unreachable file (its folder is missing) cannot be read or written, as when a disk fails.
  void setFileReachable(bool reachable_) const {
    data()->setFileDirectory(reachable_ ? _folder.prefix() : _folder.prefix() + "missing/");
  }

  // Login and pin; the caller captures the console.
  void logIn(int id_, int pin_) {
    ASSERT_TRUE(_account.login(id_));
    _account.pin(pin_);
  }

  // Logs into the one account of a file that an earlier run left.
  void logInTo(const Block& block_) {
    writeBlocks({block_});
    logIn(block_.id, block_.pin);
  }

 private:
  TempFolder _folder;  // first: the account may write into it until it is gone
  Account _account;
};

#endif  // BANK_TESTS_SUPPORT_TEST_BANK_H
