#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/support/setting.h"

namespace captrix {

// How the older board rolls and crawls a region: what the roll and crawl
// commands read and the board's settings page edits. Percentages are of
// the free screen length (0..100); durations are in seconds.
struct RollCrawlSettings {
  std::int32_t TitleShowType = 1;  // the playback bank, as the settings page codes it
  double RollDuration = 3.0;
  std::int32_t RollType = 0;  // 0 down to up, 1 up to down
  std::int32_t RollCenter = 50;
  std::int32_t SkipUp = 0;
  std::int32_t SkipSown = 0;  // the free part at the bottom
  std::int32_t PauseRollPos = 50;
  bool PauseRoll = false;
  double CrawlDuration = 3.0;
  std::int32_t CrawlType = 0;  // 0 right to left, 1 left to right
  std::int32_t CrawlCenter = 50;
  std::int32_t SkipLeft = 0;
  std::int32_t SkipRight = 0;
  std::int32_t PauseCrawlPos = 50;
  bool PauseCrawl = false;
};

// Section "VELMORA": integers as DWORD values, the durations as strings.
inline constexpr std::string_view kVelmoraSection = "VELMORA";

// Reads every key, in the order the settings are written; a missing value
// gives the default. A duration that is not a finite number keeps the
// default, and percentages are clamped to 0..100, since the roll and crawl
// arithmetic takes them as they stand.
RollCrawlSettings LoadRollCrawlSettings();
void SaveRollCrawlSettings(const RollCrawlSettings& settings);

// A duration as stored: six decimals and a point, whatever the locale.
std::string FormatDuration(double seconds);
// A stored duration: leading blanks skipped, a number read as far as it
// goes; none when there is no number or it is not finite.
std::optional<double> ParseDuration(std::string_view text);

}  // namespace captrix
