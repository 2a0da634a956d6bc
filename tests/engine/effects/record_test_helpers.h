#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/field_io.h"
#include "engine/effects/effect.h"
#include "tests/engine/effects/effect_test_support.h"

namespace captrix::testing {

// Runs `action` and returns the `Errors` code it throws, or 0.
inline int ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Errors& error) {
    return error.Code();
  }
  return 0;
}

// The signed 32-bit word of a record at `offset`, and that word replaced.
inline std::int32_t WordAt(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  return FieldReader(std::span(bytes).subspan(offset, 4)).I32();
}
inline void PutWord(std::vector<std::uint8_t>& bytes, std::size_t offset, std::int32_t value) {
  FieldWriter(std::span(bytes).subspan(offset, 4)).I32(value);
}

// An older record of `words` little-endian 32-bit words, cut to `size` bytes.
inline std::vector<std::uint8_t> OldRecord(const std::vector<std::uint32_t>& words,
                                           std::size_t size) {
  std::vector<std::uint8_t> bytes(std::max(size, words.size() * 4), 0);
  FieldWriter writer(bytes);
  for (const std::uint32_t word : words) {
    writer.U32(word);
  }
  bytes.resize(size);
  return bytes;
}

// The full record of a colour function or an effect.
template <typename Recorded>
std::vector<std::uint8_t> RecordOf(const Recorded& recorded) {
  std::vector<std::uint8_t> bytes(recorded.FullRecordSize());
  recorded.WriteFullRecord(bytes);
  return bytes;
}

// The short record of an effect.
inline std::vector<std::uint8_t> ShortRecordOf(const TLBaseEffect& effect) {
  std::vector<std::uint8_t> bytes(effect.ShortRecordSize());
  effect.GetShortRecord(bytes);
  return bytes;
}

// Feeds `bytes` to every record reader of `effect` (full, short, older) as
// a file could; each takes them or refuses them with `Errors` 6, and an
// effect that took a full record paints inside its buffer. Returns the
// full record's code.
inline int ReadAsEveryRecord(TLBaseEffect& effect, std::span<const std::uint8_t> bytes) {
  const int full = ErrorOf([&] { effect.ReadFullRecord(bytes); });
  if (full == 0) {
    MaskInfo mask = MakeMask(
        16, 16, 4, [](int c, int r) { return 200 - c * r; }, -8, -8);
    const Rect area{0, 0, 16, 16};
    PixelBuffer32 buffer(area);
    effect.Draw(buffer.Pixels(), area, area, ReferenceRects{area, area, area, area}, 8, 8, mask);
    effect.GetExtents(mask);
  }
  const int short_record = ErrorOf([&] { effect.SetShortRecord(bytes); });
  const int old = effect.LoadOldRecord(bytes);
  for (const int code : {full, short_record, old}) {
    EXPECT_TRUE(code == 0 || code == Errors::kBadFormat) << bytes.size() << " bytes";
  }
  return full;
}

// `varied`'s short record gives a fresh effect of its kind the same
// parameters, and a record one byte short is refused with `Errors` 6
// without changing anything.
inline void ExpectShortRecordRoundTrip(const TLBaseEffect& varied,
                                       std::unique_ptr<TLBaseEffect> target) {
  const std::vector<std::uint8_t> bytes = ShortRecordOf(varied);
  target->SetPassNumber(varied.PassNumber());  // not in the short record
  target->SetName(varied.Name());
  const std::vector<std::uint8_t> before = ShortRecordOf(*target);
  EXPECT_EQ(ErrorOf([&] { target->SetShortRecord(std::span(bytes).first(bytes.size() - 1)); }),
            Errors::kBadFormat);
  EXPECT_EQ(ShortRecordOf(*target), before);
  target->SetShortRecord(bytes);
  EXPECT_TRUE(*target == varied);
}

}  // namespace captrix::testing
