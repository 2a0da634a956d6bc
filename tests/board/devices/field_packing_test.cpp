#include "board/older/field_packing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <stdexcept>
#include <vector>

namespace captrix {
namespace {

// Where each byte of `total` bytes of groups lands when packed from 0: a
// page holds 341 groups and its last 4 bytes are the gap.
std::size_t PlaceOf(std::size_t byte) {
  return byte / 4092 * 4096 + byte % 4092;
}

TEST(FieldPackingTest, LinesOfAnyWidthSkipEveryPageBoundary) {
  // 720 crosses at most one boundary a line; 1400 and 2000 (beyond what one
  // step would manage) cross one or two.
  for (const std::size_t width : {720u, 1400u, 2000u}) {
    const std::size_t line = width * 3;
    const std::size_t lines = 9;
    std::vector<std::uint8_t> groups(line);
    std::vector<std::uint8_t> field(PackedFieldLength(line * lines) + 64, 0xAA);
    std::size_t length = 0;
    for (std::size_t k = 0; k < lines; ++k) {
      for (std::size_t i = 0; i < line; ++i) {
        groups[i] = static_cast<std::uint8_t>((k * line + i) % 251);
      }
      length = AppendFieldGroups(field, length, groups);
    }
    const std::size_t total = line * lines;
    EXPECT_EQ(length, PlaceOf(total - 1) + 1) << width;
    EXPECT_EQ(length, PackedFieldLength(total)) << width;
    for (std::size_t b = 0; b < total; ++b) {
      ASSERT_EQ(field[PlaceOf(b)], b % 251) << width << " byte " << b;
    }
    for (std::size_t page = 4096; page < length; page += 4096) {
      for (std::size_t gap = page - 4; gap < page; ++gap) {
        EXPECT_EQ(field[gap], 0) << "gap bytes are zeroed at " << gap;
      }
    }
    EXPECT_EQ(field[length], 0xAA) << "nothing is written past the end";
  }
}

TEST(FieldPackingTest, LengthsAroundAPage) {
  EXPECT_EQ(PackedFieldLength(0), 0u);
  EXPECT_EQ(PackedFieldLength(12), 12u);
  EXPECT_EQ(PackedFieldLength(4092), 4092u);
  EXPECT_EQ(PackedFieldLength(4104), 4108u);
  EXPECT_EQ(PackedFieldLength(8184), 8188u);
}

TEST(FieldPackingTest, ATooShortFieldIsRefusedBeforeWriting) {
  std::vector<std::uint8_t> field(4100, 0xAA);
  const std::vector<std::uint8_t> groups(4104, 1);
  EXPECT_THROW(AppendFieldGroups(field, 0, groups), std::length_error);
  EXPECT_EQ(field[0], 0xAA);
}

TEST(FieldPackingTest, BuffersStartOnAPage) {
  FieldBuffer buffer(10000);
  ASSERT_FALSE(buffer.IsEmpty());
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(buffer.Data()) % kFieldPageSize, 0u);
  EXPECT_EQ(buffer.Bytes().size(), 10000u);
}

}  // namespace
}  // namespace captrix
