/*
 * Holds the arithmetic behind the colour table and the user colour cells. It covers grid
 * dimensions from the size k, rounded pixel boundaries, hit testing by counting boundaries, and
 * building the colour list. BuildColorList converts the centre colour with ColorToModel, fills the
 * RGB rows by stepping the three channels of mode 0, then fills the HLS rows by stepping hue,
 * lightness and saturation of kHlsMode. The functions keep no state.
 */
#include "effect_ui/colour_controls/colour_list_geometry.h"

#include <algorithm>

#include "effect_ui/colour_models/colour_models.h"

namespace captrix {
namespace {

// The HLS mode the list steps in.
constexpr ColorMode kHlsMode = 9;

}  // namespace

std::int32_t ColorListColumns(std::int32_t k) {
  // k = 1 gives 9 columns and k = 2 gives 25.
  return (2 * k + 1) * (2 * k + 1);
}

std::int32_t ColorListRows(std::int32_t k) {
  // k = 2 gives 14 rows: 5 of RGB steps and 9 of HLS steps.
  return 6 * k + 2;
}

std::int32_t ColorListHlsRow(std::int32_t k) {
  return 2 * k + 1;
}

std::vector<std::int32_t> CellBoundaries(std::int32_t extent, std::int32_t count) {
  std::vector<std::int32_t> boundaries;
  // A count of zero or less yields no boundaries, which IndexAt treats as no cells.
  if (count <= 0) {
    return boundaries;
  }
  boundaries.reserve(static_cast<std::size_t>(count) + 1);
  for (std::int32_t i = 0; i <= count; ++i) {
    // Each boundary is rounded to the nearest pixel; an extent of 100 split into 3 cells gives 0,
    // 33, 67 and 100.
    boundaries.push_back((extent * i + count / 2) / count);
  }
  return boundaries;
}

std::int32_t CellAt(const std::vector<std::int32_t>& boundaries, std::int32_t at) {
  std::int32_t cell = 0;
  // The first and last boundaries are skipped; with 0, 33, 67, 100, a point at 50 passes only 33
  // and lands in cell 1.
  for (std::size_t i = 1; i + 1 < boundaries.size(); ++i) {
    if (boundaries[i] <= at) {
      ++cell;
    }
  }
  return cell;
}

ColorListEntries BuildColorList(std::uint32_t colour, std::int32_t step, std::int32_t k) {
  ColorListEntries list;
  const std::int32_t side = 2 * k + 1;
  const std::int32_t columns = ColorListColumns(k);
  list.colours.assign(static_cast<std::size_t>(columns * ColorListRows(k)), 0);

  std::int32_t red = 0;
  std::int32_t green = 0;
  std::int32_t blue = 0;
  ColorToModel(colour, 0, red, green, blue);
  // The RGB triple loop writes (2k + 1) cubed colours, exactly the first 2k + 1 rows, with blue
  // changing fastest; k = 2 and step 16 give offsets of -64, -32, 0, 32 and 64.
  const std::int32_t d = 2 * step;
  std::size_t index = 0;
  for (std::int32_t dr = -d * k; dr <= d * k; dr += d) {
    for (std::int32_t dg = -d * k; dg <= d * k; dg += d) {
      for (std::int32_t db = -d * k; db <= d * k; db += d) {
        list.colours[index++] = ModelToColor(0, red + dr, green + dg, blue + db);
      }
    }
  }

  std::int32_t hue = 0;
  std::int32_t lightness = 0;
  std::int32_t saturation = 0;
  ColorToModel(colour, kHlsMode, hue, lightness, saturation);
  // Lightness moves in half steps, never less than 1; step 1 gives 1 and step 16 gives 8.
  const std::int32_t hs = std::max(step / 2, 1);
  const std::int32_t first_row = ColorListHlsRow(k);
  for (std::int32_t l_index = 0; l_index < side; ++l_index) {
    const std::int32_t dl = (l_index - k) * hs;
    for (std::int32_t s_index = 0; s_index < side; ++s_index) {
      const std::int32_t ds = (s_index - k) * step;
      // Each column pairs a lightness offset with a saturation offset, and the 4k + 1 rows below
      // the RGB block each hold one hue offset.
      const std::int32_t column = l_index * side + s_index;
      for (std::int32_t h_index = 0; h_index < 4 * k + 1; ++h_index) {
        const std::int32_t dh = (h_index - 2 * k) * step;
        const auto at = static_cast<std::size_t>((first_row + h_index) * columns + column);
        list.colours[at] = ModelToColor(kHlsMode, hue + dh, lightness + dl, saturation + ds);
        if (dh == 0 && dl == 0 && ds == 0) {
          // For k = 2, the zero offsets fall at column 2 * 5 + 2 = 12 and hue row 5 + 4 = 9, which
          // is index 9 * 25 + 12 = 237.
          list.selected = at;
        }
      }
    }
  }
  return list;
}

std::vector<std::int32_t> UserColorColumnBoundaries(std::int32_t width) {
  std::vector<std::int32_t> boundaries;
  for (std::int32_t i = 0; i <= kUserColorColumns; ++i) {
    // A width of 80 gives boundaries 0, 10, 20 and so on up to 80; the + 4 rounds to the nearest
    // pixel.
    boundaries.push_back((width * i + 4) / 8);
  }
  return boundaries;
}

std::vector<std::int32_t> UserColorRowBoundaries(std::int32_t height) {
  std::vector<std::int32_t> boundaries;
  for (std::int32_t j = 0; j <= kUserColorRows; ++j) {
    boundaries.push_back((height * j + 1) / 2);
  }
  return boundaries;
}

std::int32_t UserColorAt(std::int32_t width, std::int32_t height, std::int32_t x, std::int32_t y) {
  const std::int32_t column = CellAt(UserColorColumnBoundaries(width), x);
  // There are only two rows, so the row follows from the middle boundary alone.
  const std::int32_t row = y >= UserColorRowBoundaries(height)[1] ? 1 : 0;
  return row * kUserColorColumns + column;
}

}  // namespace captrix
