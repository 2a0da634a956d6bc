#pragma once

#include <cstdint>
#include <vector>

namespace captrix {

// The colour list ("Table" view of the colour window): a grid of colours
// around one colour, of size k (1: 3x3 blocks, 2: 5x5 blocks), with
// (2k + 1)^2 columns and 6k + 2 rows: first 2k + 1 rows of RGB steps, then
// 4k + 1 rows of HLS steps.
inline constexpr std::int32_t kColorListDefaultStep = 16;
inline constexpr std::int32_t kColorListDefaultSize = 2;

std::int32_t ColorListColumns(std::int32_t k);
std::int32_t ColorListRows(std::int32_t k);
// The first row of the HLS block.
std::int32_t ColorListHlsRow(std::int32_t k);

// The cell boundaries of a `count`-cell axis over `extent` pixels:
// (extent * i + count / 2) / count for i = 0..count.
std::vector<std::int32_t> CellBoundaries(std::int32_t extent, std::int32_t count);
// The cell under `at`: how many of the inner boundaries 1..count - 1 are
// at most `at`.
std::int32_t CellAt(const std::vector<std::int32_t>& boundaries, std::int32_t at);

// The colours of the list around `colour` (a colour word; its top byte is
// not kept) with step `step`, and the index of the colour itself.
struct ColorListEntries {
  std::vector<std::uint32_t> colours;  // row by row
  std::size_t selected = 0;
};
ColorListEntries BuildColorList(std::uint32_t colour, std::int32_t step, std::int32_t k);

// The steps the list's menu offers (commands 2001..2011).
inline constexpr std::int32_t kColorListSteps[] = {1, 2, 3, 5, 8, 12, 16, 24, 32, 64, 128};

// The user colours' cells: 2 rows of 8.
inline constexpr std::int32_t kUserColorColumns = 8;
inline constexpr std::int32_t kUserColorRows = 2;
// Column boundaries (width * i + 4) / 8 and row boundaries
// (height * j + 1) / 2.
std::vector<std::int32_t> UserColorColumnBoundaries(std::int32_t width);
std::vector<std::int32_t> UserColorRowBoundaries(std::int32_t height);
// The user colour under (x, y).
std::int32_t UserColorAt(std::int32_t width, std::int32_t height, std::int32_t x, std::int32_t y);

}  // namespace captrix
