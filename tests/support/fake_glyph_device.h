#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/fonts/glyph_device.h"

namespace captrix::testing {

// A glyph device that answers every character with one given outline and
// metrics, and counts its calls.
class FakeGlyphDevice final : public GlyphDevice {
 public:
  std::uint32_t GetGlyphOutline(std::uint16_t code, GLYPHMETRICS& out_metrics,
                                std::span<std::byte> buffer) override {
    ++outline_calls;
    last_code = code;
    out_metrics = metrics;
    if (buffer.empty()) {
      return size_answer.value_or(static_cast<std::uint32_t>(outline.size()));
    }
    const std::size_t count = std::min(buffer.size(), outline.size());
    std::copy_n(outline.begin(), count, buffer.begin());
    return fill_answer.value_or(static_cast<std::uint32_t>(outline.size()));
  }
  bool GetTextMetrics(TEXTMETRICA& out) override {
    out = TEXTMETRICA{};
    return false;
  }
  bool GetCharABCWidths(std::uint16_t, std::uint16_t, std::span<ABC>) override { return false; }
  std::string GetTextFace() override { return "Fake"; }
  const LOGFONTA& LogicalFont() const override { return font; }

  std::vector<std::byte> outline;
  GLYPHMETRICS metrics;
  std::optional<std::uint32_t> size_answer;  // what the size query returns instead
  std::optional<std::uint32_t> fill_answer;  // what the fetch returns instead
  LOGFONTA font;
  int outline_calls = 0;
  std::uint16_t last_code = 0;
};

}  // namespace captrix::testing
