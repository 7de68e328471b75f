#ifndef BANK_TESTS_SUPPORT_TEST_BANK_H
#define BANK_TESTS_SUPPORT_TEST_BANK_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "core/Account.h"
#include "data/Data.h"
#include "data/SafeFile.h"
#include "tests/support/TempFolder.h"

// One account as the file stores it.
struct Block {
  int id;
  int pin;
  int balance;
  bool active;
  bool overdrawn;

  bool operator==(const Block&) const = default;
};

inline void PrintTo(const Block& block_, std::ostream* out_) {
  *out_ << "{id " << block_.id << ", pin " << block_.pin << ", balance " << block_.balance
        << (block_.active ? ", active" : ", inactive") << (block_.overdrawn ? ", overdrawn}" : "}");
}

// The account menu of configuration #1 as the output prints it.
inline std::string accountMenu(bool active_) {
  return std::string("\n==================================\n          MENU SELECTIONS\n") +
         "==================================\n1) Balance\n2) Deposit\n3) Withdraw\n" +
         (active_ ? "4) Deactivate Account\n" : "4) Activate Account\n") + "5) Current State\n6) Logout\n\n";
}

// A file's mode bits as ls and chmod write them: "0600".
inline std::string modeText(unsigned mode_) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", mode_ & 07777u);
  return text;
}

// Every byte of the file at path_; none when it is missing.
inline std::string readFileBytes(const std::filesystem::path& path_) {
  std::ifstream file(path_, std::ios::binary | std::ios::ate);
  if (!file) return "";
  std::string bytes(static_cast<std::size_t>(file.tellg()), '\0');
  file.seekg(0).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));  // in one go: files may be large
  return bytes;
}

// Writes bytes_ as the whole of the file at path_, which is for its owner alone as the program's account file is: a
// missing file is made as the program makes it, an existing one is made private as the program would make it and
// rewritten in place, so that a program that has it open goes on reading the same file.
inline void writePrivateFile(const std::filesystem::path& path_, const std::string& bytes_) {
  SafeFile::openForUpdate(path_).close();
  std::ofstream(path_, std::ios::binary | std::ios::trunc) << bytes_;
}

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
  std::string bytes(16 * blocks_.size(), '\0');
  char* at = bytes.data();
  for (const Block& block : blocks_) {
    for (const int value : {block.id, block.pin, block.balance}) {
      const auto bits = static_cast<std::uint32_t>(value);
      for (int i = 0; i < 4; ++i) *at++ = static_cast<char>((bits >> (8 * i)) & 0xFFu);
    }
    at[0] = static_cast<char>(block.active ? 1 : 0);
    at[2] = static_cast<char>(block.overdrawn ? 1 : 0);
    at += 4;
  }
  writePrivateFile(path_, bytes);
}

// A whole account core whose account file lives in a fresh folder of its own.
class TestBank {
 public:
  TestBank() {
    Data* data = _account.getData();
    data->setFileDrive("");
    data->setFileDirectory(_folder.prefix());
    data->setFileName("accounts.bin");
  }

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

#endif
