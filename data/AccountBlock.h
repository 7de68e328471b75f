#ifndef BANK_DATA_ACCOUNT_BLOCK_H
#define BANK_DATA_ACCOUNT_BLOCK_H

#include <array>
#include <cstddef>

// One account as the account file holds it: a block of 16 bytes. The id, the pin and the balance come first, each a
// 32-bit two's complement int, least significant byte first; then the active flag and the overdrawn flag, each a byte
// (1 or 0) followed by a filler byte that we write as 0 and never read. The one place that knows this layout.
struct AccountBlock {
  static constexpr int intSize = 4;
  static constexpr int boolSize = 2;  // the flag byte and its filler
  static constexpr int size = 3 * intSize + 2 * boolSize;
  using Bytes = std::array<char, size>;

  int id;
  int pin;
  int balance;
  bool active;
  bool overdrawn;

  static AccountBlock decode(const char* bytes_);  // size bytes
  static int decodeId(const char* bytes_);         // intSize bytes: the start of a block
  Bytes encode() const;

  bool operator==(const AccountBlock&) const = default;
};

#endif  // BANK_DATA_ACCOUNT_BLOCK_H
