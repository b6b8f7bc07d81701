/*
 * Checks that a view over raw bytes answers a request past its end with false, nullopt, zero or an
 * empty slice, and reads numbers high byte first.
 */
#include "util/byte_view.h"

#include <gtest/gtest.h>

using namespace cantava;

namespace {

TEST(ByteView, answers_absent_or_empty_for_everything_past_its_end) {
  const TByteView v(std::string_view("\x01\x02\x03\x04\x05", 5));
  EXPECT_TRUE(v.Has(0, 5));
  EXPECT_FALSE(v.Has(1, 5));
  EXPECT_FALSE(v.Has(6, 0));
  EXPECT_FALSE(v.Has(1, static_cast<std::size_t>(-1)));  // no wrap-around of offset + n
  EXPECT_EQ(v.At(4), 5);
  EXPECT_FALSE(v.At(5).has_value());
  EXPECT_EQ(v.ByteOr0(99), 0);
  EXPECT_EQ(v.Slice(3).size(), 2u);
  EXPECT_TRUE(v.Slice(9, 3).empty());
  // Slice shortens to the bytes that are left, while Exact gives the full count or nothing: from
  // offset 3 of 5 two bytes remain, so three are refused.
  EXPECT_FALSE(v.Exact(3, 3).has_value());
  EXPECT_EQ(v.Exact(3, 2)->view(), "\x04\x05");
  EXPECT_EQ(v.Last(2)->view(), "\x04\x05");
  EXPECT_FALSE(v.Last(6).has_value());
}

TEST(ByteView, reads_big_endian_numbers_only_when_every_byte_is_there) {
  const TByteView v(std::string_view("\x12\x34\x56\x78\x9a", 5));
  EXPECT_EQ(v.BigEndian(0, 4), 0x12345678u);
  EXPECT_EQ(v.BigEndian(1, 4), 0x3456789au);
  EXPECT_EQ(v.BigEndian(3, 2), 0x789au);
  EXPECT_FALSE(v.BigEndian(2, 4).has_value());
  // All five bytes are there, so it is the width that is refused here, not the end of the view.
  EXPECT_FALSE(v.BigEndian(0, 5).has_value());
}

}  // namespace
