// The block codec against bytes written out by hand: little-endian two's complement ints, a flag byte and a filler.
#include "data/AccountBlock.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string bytesOf(const AccountBlock::Bytes& bytes_) {
  return std::string(bytes_.begin(), bytes_.end());
}

TEST(AccountBlockTest, EncodesAndDecodesTheBytesOfTheFile) {
  struct Case {
    const char* what;
    AccountBlock block;
    std::string bytes;
  };
  const Case cases[] = {
      {"an active account",
       {5, 0x04030201, 100, true, false},
       std::string("\x05\0\0\0\x01\x02\x03\x04\x64\0\0\0\x01\0\0\0", 16)},
      {"negative numbers, inactive and overdrawn",
       {-1, -2, -45, false, true},
       std::string("\xff\xff\xff\xff\xfe\xff\xff\xff\xd3\xff\xff\xff\0\0\x01\0", 16)},
      {"the extremes of an int",
       {2147483647, -2147483647 - 1, 0, true, true},
       std::string("\xff\xff\xff\x7f\0\0\0\x80\0\0\0\0\x01\0\x01\0", 16)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.bytes, bytesOf(c.block.encode()));
    EXPECT_EQ(c.block, AccountBlock::decode(c.bytes.data()));
    EXPECT_EQ(c.block.id, AccountBlock::decodeId(c.bytes.data()));
  }
}

// Another tool may leave other values in the flag bytes and the fillers: a flag is set when its byte is not 0, and
// the fillers are never read.
TEST(AccountBlockTest, ReadsAnyFlagByteOtherThanZeroAsSetAndIgnoresTheFillers) {
  const std::string bytes("\x07\0\0\0\x07\0\0\0\x07\0\0\0\x02\xff\x80\xff", 16);
  EXPECT_EQ((AccountBlock{7, 7, 7, true, true}), AccountBlock::decode(bytes.data()));
  const std::string cleared("\x07\0\0\0\x07\0\0\0\x07\0\0\0\0\xff\0\xff", 16);
  EXPECT_EQ((AccountBlock{7, 7, 7, false, false}), AccountBlock::decode(cleared.data()));
}

}  // namespace
