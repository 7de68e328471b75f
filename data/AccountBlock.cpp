#include "data/AccountBlock.h"

#include <cstdint>

namespace {

constexpr std::size_t pinAt = AccountBlock::intSize;
constexpr std::size_t balanceAt = 2 * AccountBlock::intSize;
constexpr std::size_t activeAt = 3 * AccountBlock::intSize;
constexpr std::size_t overdrawnAt = activeAt + AccountBlock::boolSize;

int decodeInt(const char* bytes_) {
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < AccountBlock::intSize; ++i) {
    bits |= std::uint32_t{static_cast<unsigned char>(bytes_[i])} << (8 * i);
  }
  return static_cast<int>(bits);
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
