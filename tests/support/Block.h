#ifndef BANK_TESTS_SUPPORT_BLOCK_H
#define BANK_TESTS_SUPPORT_BLOCK_H

#include <cstdint>
#include <ostream>
#include <string>

#include "data/AccountBlock.h"

// One account as the file stores it. The tests write and read its bytes by hand, apart from the program's
// AccountBlock, so that a mistake in the program's layout cannot hide in theirs.
struct Block {
  int id;
  int pin;
  int balance;
  bool active;
  bool overdrawn;

  bool operator==(const Block&) const = default;
};

// A block of ours, or of the program, as a failure shows it, field by field.
inline void PrintTo(const Block& block_, std::ostream* out_) {
  *out_ << "{id " << block_.id << ", pin " << block_.pin << ", balance " << block_.balance
        << (block_.active ? ", active" : ", inactive") << (block_.overdrawn ? ", overdrawn}" : "}");
}
inline void PrintTo(const AccountBlock& block_, std::ostream* out_) {
  PrintTo(Block{block_.id, block_.pin, block_.balance, block_.active, block_.overdrawn}, out_);
}

// The 16 bytes of one account: the id, the pin and the balance, little-endian, then each flag's byte and a filler 0.
// The flags are bytes, so that a test can write one that is neither 0 nor 1.
inline std::string blockBytes(int id_, int pin_, int balance_, unsigned char active_, unsigned char overdrawn_) {
  std::string bytes;
  for (const int value : {id_, pin_, balance_}) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((bits >> (8 * i)) & 0xFFu);
  }
  for (const unsigned char flag : {active_, overdrawn_}) {
    bytes += static_cast<char>(flag);
    bytes += '\0';
  }
  return bytes;
}
inline std::string blockBytes(const Block& block_) {
  return blockBytes(block_.id, block_.pin, block_.balance, static_cast<unsigned char>(block_.active),
                    static_cast<unsigned char>(block_.overdrawn));
}

#endif  // BANK_TESTS_SUPPORT_BLOCK_H
