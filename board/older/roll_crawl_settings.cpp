/*
 * Loads and saves the roll and crawl settings through one key table, so both walk the same keys in
 * the same order. Each entry's kind picks which member pointer it uses and how the value is
 * stored: integers and percentages as signed DWORD values, flags as 0 or 1, and durations as
 * fixed-point text handled by FormatDuration and ParseDuration.
 */
#include "board/older/roll_crawl_settings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace captrix {
namespace {

// One key of the section and the field it holds, in the order the keys are
// read and written.
struct Key {
  // kInteger and kPercent entries use integer, kFlag uses flag and kDuration uses duration; the
  // entry's other pointers stay null.
  enum class Kind { kInteger, kPercent, kFlag, kDuration };
  std::string_view name;
  Kind kind;
  std::int32_t RollCrawlSettings::*integer = nullptr;
  bool RollCrawlSettings::*flag = nullptr;
  double RollCrawlSettings::*duration = nullptr;
};

using S = RollCrawlSettings;
using K = Key::Kind;
const Key kKeys[] = {
    {"TitleShowType", K::kInteger, &S::TitleShowType},
    {"RollType", K::kInteger, &S::RollType},
    {"RollDuration", K::kDuration, nullptr, nullptr, &S::RollDuration},
    {"RollCenter", K::kPercent, &S::RollCenter},
    {"SkipUp", K::kPercent, &S::SkipUp},
    {"SkipSown", K::kPercent, &S::SkipSown},
    {"PauseRoll", K::kFlag, nullptr, &S::PauseRoll},
    {"PauseRollPos", K::kPercent, &S::PauseRollPos},
    {"CrawlType", K::kInteger, &S::CrawlType},
    {"CrawlDuration", K::kDuration, nullptr, nullptr, &S::CrawlDuration},
    {"CrawlCenter", K::kPercent, &S::CrawlCenter},
    {"SkipLeft", K::kPercent, &S::SkipLeft},
    {"SkipRight", K::kPercent, &S::SkipRight},
    {"PauseCrawl", K::kFlag, nullptr, &S::PauseCrawl},
    {"PauseCrawlPos", K::kPercent, &S::PauseCrawlPos},
};

// The signed default is carried in the bits of the unsigned setting.
Setting<std::uint32_t> Dword(std::string_view name, std::int32_t default_value) {
  return {kVelmoraSection, name, static_cast<std::uint32_t>(default_value)};
}

Setting<std::string_view> Text(std::string_view name) {
  // The text default parses to 3 seconds, which matches the struct's own default.
  return {kVelmoraSection, name, "3.0"};
}

}  // namespace

RollCrawlSettings LoadRollCrawlSettings() {
  RollCrawlSettings s;  // the defaults, until read
  for (const Key& key : kKeys) {
    switch (key.kind) {
      case K::kInteger:
        // Each read falls back to the value already in s, which is the struct's default.
        s.*key.integer = ReadSignedSetting(Dword(key.name, s.*key.integer));
        break;
      case K::kPercent:
        // For example, a stored 150 loads as 100 and a stored -5 loads as 0.
        s.*key.integer = std::clamp(ReadSignedSetting(Dword(key.name, s.*key.integer)), 0, 100);
        break;
      case K::kFlag:
        // Any nonzero stored value reads as true.
        s.*key.flag = ReadSignedSetting(Dword(key.name, 0)) != 0;
        break;
      case K::kDuration:
        s.*key.duration = ParseDuration(ReadSetting(Text(key.name))).value_or(s.*key.duration);
        break;
    }
  }
  return s;
}

void SaveRollCrawlSettings(const RollCrawlSettings& s) {
  for (const Key& key : kKeys) {
    switch (key.kind) {
      case K::kInteger:
      case K::kPercent:
        // Percentages are written as they are held, without clamping.
        WriteSignedSetting(Dword(key.name, 0), s.*key.integer);
        break;
      case K::kFlag:
        WriteSignedSetting(Dword(key.name, 0), s.*key.flag ? 1 : 0);
        break;
      case K::kDuration:
        WriteSetting(Text(key.name), FormatDuration(s.*key.duration));
        break;
    }
  }
}

std::string FormatDuration(double seconds) {
  // Fixed notation with six decimals turns 2.5 into "2.500000"; 400 characters hold even the
  // largest finite double, whose integer part has 309 digits.
  std::array<char, 400> text{};
  const auto result =
      std::to_chars(text.data(), text.data() + text.size(), seconds, std::chars_format::fixed, 6);
  if (result.ec != std::errc{}) {
    // The fallback text matches the 3-second default.
    return "3.000000";
  }
  return std::string(text.data(), result.ptr);
}

std::optional<double> ParseDuration(std::string_view text) {
  const auto start = text.find_first_not_of(" \t\n\v\f\r");
  if (start == std::string_view::npos) {
    return std::nullopt;
  }
  text.remove_prefix(start);
  // from_chars does not accept a leading '+', so one is stripped here: " +2.5" gives 2.5.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
  }
  double value = 0.0;
  // Parsing stops at the first character that cannot be part of a number, so "2.5s" gives 2.5. A
  // value out of range sets ec and gives none, and so does "inf" once isfinite rejects it.
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc{} || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

}  // namespace captrix
