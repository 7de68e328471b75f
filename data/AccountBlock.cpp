#include "data/AccountBlock.h"

#include <cstdint>

namespace {

constexpr std::size_t pinAt = AccountBlock::intSize;
constexpr std::size_t balanceAt = 2 * AccountBlock::intSize;
constexpr std::size_t activeAt = 3 * AccountBlock::intSize;
constexpr std::size_t overdrawnAt = activeAt + AccountBlock::boolSize;

// Written out byte by byte, which the compiler turns into one load where the machine is little-endian: the index
// decodes a million ids at a run's first lookup.
int decodeInt(const char* bytes_) {
  const auto byte = [bytes_](std::size_t i_) { return std::uint32_t{static_cast<unsigned char>(bytes_[i_])}; };
  return static_cast<int>(byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24);
}

void encodeInt(char* bytes_, int value_) {
  const auto bits = static_cast<std::uint32_t>(value_);
  for (std::size_t i = 0; i < AccountBlock::intSize; ++i) bytes_[i] = static_cast<char>((bits >> (8 * i)) & 0xFFu);
}

}  // namespace

AccountBlock AccountBlock::decode(const char* bytes_) {
  return {decodeInt(bytes_), decodeInt(bytes_ + pinAt), decodeInt(bytes_ + balanceAt), bytes_[activeAt] != 0,
          bytes_[overdrawnAt] != 0};
}

int AccountBlock::decodeId(const char* bytes_) {
  return decodeInt(bytes_);
}

AccountBlock::Bytes AccountBlock::encode() const {
  Bytes bytes{};  // the fillers stay 0
  encodeInt(bytes.data(), id);
  encodeInt(bytes.data() + pinAt, pin);
  encodeInt(bytes.data() + balanceAt, balance);
  bytes[activeAt] = active ? 1 : 0;
  bytes[overdrawnAt] = overdrawn ? 1 : 0;
  return bytes;
}
