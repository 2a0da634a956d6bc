#include "board/older/roll_crawl_settings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace captrix {
namespace {

Setting<std::uint32_t> Dword(std::string_view name, std::int32_t default_value) {
  return {kVelmoraSection, name, static_cast<std::uint32_t>(default_value)};
}

Setting<std::string_view> Text(std::string_view name) {
  return {kVelmoraSection, name, "3.0"};
}

std::int32_t ReadInteger(std::string_view name, std::int32_t default_value) {
  return ReadSignedSetting(Dword(name, default_value));
}

std::int32_t ReadPercent(std::string_view name, std::int32_t default_value) {
  return std::clamp(ReadInteger(name, default_value), 0, 100);
}

double ReadDuration(std::string_view name, double default_value) {
  return ParseDuration(ReadSetting(Text(name))).value_or(default_value);
}

void WriteInteger(std::string_view name, std::int32_t value) {
  WriteSignedSetting(Dword(name, 0), value);
}

void WriteDuration(std::string_view name, double value) {
  WriteSetting(Text(name), FormatDuration(value));
}

}  // namespace

RollCrawlSettings LoadRollCrawlSettings() {
  const RollCrawlSettings defaults;
  RollCrawlSettings s;
  s.TitleShowType = ReadInteger("TitleShowType", defaults.TitleShowType);
  s.RollType = ReadInteger("RollType", defaults.RollType);
  s.RollDuration = ReadDuration("RollDuration", defaults.RollDuration);
  s.RollCenter = ReadPercent("RollCenter", defaults.RollCenter);
  s.SkipUp = ReadPercent("SkipUp", defaults.SkipUp);
  s.SkipSown = ReadPercent("SkipSown", defaults.SkipSown);
  s.PauseRoll = ReadInteger("PauseRoll", 0) != 0;
  s.PauseRollPos = ReadPercent("PauseRollPos", defaults.PauseRollPos);
  s.CrawlType = ReadInteger("CrawlType", defaults.CrawlType);
  s.CrawlDuration = ReadDuration("CrawlDuration", defaults.CrawlDuration);
  s.CrawlCenter = ReadPercent("CrawlCenter", defaults.CrawlCenter);
  s.SkipLeft = ReadPercent("SkipLeft", defaults.SkipLeft);
  s.SkipRight = ReadPercent("SkipRight", defaults.SkipRight);
  s.PauseCrawl = ReadInteger("PauseCrawl", 0) != 0;
  s.PauseCrawlPos = ReadPercent("PauseCrawlPos", defaults.PauseCrawlPos);
  return s;
}

void SaveRollCrawlSettings(const RollCrawlSettings& s) {
  WriteInteger("TitleShowType", s.TitleShowType);
  WriteInteger("RollType", s.RollType);
  WriteDuration("RollDuration", s.RollDuration);
  WriteInteger("RollCenter", s.RollCenter);
  WriteInteger("SkipUp", s.SkipUp);
  WriteInteger("SkipSown", s.SkipSown);
  WriteInteger("PauseRoll", s.PauseRoll ? 1 : 0);
  WriteInteger("PauseRollPos", s.PauseRollPos);
  WriteInteger("CrawlType", s.CrawlType);
  WriteDuration("CrawlDuration", s.CrawlDuration);
  WriteInteger("CrawlCenter", s.CrawlCenter);
  WriteInteger("SkipLeft", s.SkipLeft);
  WriteInteger("SkipRight", s.SkipRight);
  WriteInteger("PauseCrawl", s.PauseCrawl ? 1 : 0);
  WriteInteger("PauseCrawlPos", s.PauseCrawlPos);
}

std::string FormatDuration(double seconds) {
  std::array<char, 400> text{};
  const auto result =
      std::to_chars(text.data(), text.data() + text.size(), seconds, std::chars_format::fixed, 6);
  if (result.ec != std::errc{}) {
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
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
  }
  double value = 0.0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc{} || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

}  // namespace captrix
