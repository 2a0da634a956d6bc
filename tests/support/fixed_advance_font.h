#pragma once

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/fonts/glyph_device.h"
#include "tests/support/native_outline_writer.h"

namespace captrix::testing {

// A font whose every character but the space is a 6 x 7 box with advance 8,
// the space advance 4; ascent 8, descent 2, average width 8. With an empty
// effect list (which adds 1 px on either side) a character is 10 px wide
// and a space 6 px. Answers every face name, whatever the height asked for.
class FixedAdvanceGlyphDevice final : public GlyphDevice {
 public:
  static constexpr std::int16_t kLetterAdvance = 8;
  static constexpr std::int32_t kSpaceAdvance = 4;
  static constexpr std::int32_t kAscent = 8;
  static constexpr std::int32_t kDescent = 2;
  static constexpr std::int32_t kAverageWidth = 8;

  explicit FixedAdvanceGlyphDevice(const LOGFONTA& font)
      : font_(font),
        // Clockwise, y upwards, as outer contours of real fonts run.
        box_(NativeOutlineWriter()
                 .Polygon(1, 0)
                 .Curve(TT_PRIM_LINE, {{1, 7}, {7, 7}, {7, 0}})
                 .Bytes()) {}

  std::uint32_t GetGlyphOutline(std::uint16_t code, GLYPHMETRICS& metrics,
                                std::span<std::byte> buffer) override {
    if (code == 32) {
      metrics = GLYPHMETRICS{1, 1, POINT{0, 0}, static_cast<std::int16_t>(kSpaceAdvance), 0};
      return 0;
    }
    metrics = GLYPHMETRICS{6, 7, POINT{1, 7}, kLetterAdvance, 0};
    return AnswerGlyphOutline(box_, buffer);
  }
  bool GetTextMetrics(TEXTMETRICA& metrics) override {
    metrics = TEXTMETRICA{};
    metrics.tmHeight = kAscent + kDescent;
    metrics.tmAscent = kAscent;
    metrics.tmDescent = kDescent;
    metrics.tmAveCharWidth = kAverageWidth;
    metrics.tmMaxCharWidth = kLetterAdvance;
    metrics.tmWeight = 400;
    metrics.tmCharSet = font_.lfCharSet;
    return true;
  }
  bool GetCharABCWidths(std::uint16_t first, std::uint16_t last, std::span<ABC> widths) override {
    if (last < first || widths.size() < static_cast<std::size_t>(last - first + 1)) {
      return false;
    }
    for (std::uint32_t code = first; code <= last; ++code) {
      widths[code - first] = code == 32 ? ABC{0, kSpaceAdvance, 0} : ABC{1, 6, 1};
    }
    return true;
  }
  std::string GetTextFace() override { return font_.lfFaceName; }
  const LOGFONTA& LogicalFont() const override { return font_; }

 private:
  LOGFONTA font_;
  std::vector<std::byte> box_;
};

// Makes every font a FixedAdvanceGlyphDevice while it lives.
class FixedAdvanceFonts {
 public:
  FixedAdvanceFonts() { InstallGlyphDeviceMaker(&Make); }
  ~FixedAdvanceFonts() { InstallGlyphDeviceMaker(nullptr); }
  FixedAdvanceFonts(const FixedAdvanceFonts&) = delete;
  FixedAdvanceFonts& operator=(const FixedAdvanceFonts&) = delete;

  // A request for the fake font under a face name of its own, so that the
  // font cache never mixes it with real fonts.
  static LOGFONTA Request() {
    LOGFONTA font;
    font.lfHeight = -10;
    font.lfWeight = 400;
    std::strcpy(font.lfFaceName, "Fixed Advance Test");
    return font;
  }

 private:
  static std::unique_ptr<GlyphDevice> Make(const LOGFONTA& font) {
    return std::make_unique<FixedAdvanceGlyphDevice>(font);
  }
};

}  // namespace captrix::testing
