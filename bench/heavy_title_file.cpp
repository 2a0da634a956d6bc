// Writes the heavy titles of heavy_board.h as region files, for timing them
// at a real display (scripts/screen-latency):
//   heavy_title_file OUT.rgn BOXES          the board with BOXES rows
//   heavy_title_file OUT.rgn text [LINES]   the roll of LINES lines (500)
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "bench/heavy_board.h"
#include "document/files/region/region_file.h"
#include "document/region/region_model.h"
#include "engine/core/class_records.h"

int main(int argc, char** argv) {
  using namespace captrix;
  using namespace captrix::bench;
  const bool text = argc >= 3 && std::string_view(argv[2]) == "text";
  if (argc != 3 && !(text && argc == 4)) {
    std::fputs("usage: heavy_title_file OUT.rgn BOXES|text [LINES]\n", stderr);
    return 2;
  }
  RegisterClassRecords();
  const int count = text ? (argc == 4 ? std::atoi(argv[3]) : kLongTextLines) : std::atoi(argv[2]);
  const int most = text ? kMaxLongTextLines : kMaxBoardBoxes;
  if (count < 1 || count > most) {
    std::fprintf(stderr, "heavy_title_file: 1 to %d %s\n", most, text ? "lines" : "boxes");
    return 2;
  }
  RegionModel region(kRegionWidth, text ? kRegionHeight : BoardRegionHeight(count));
  region.SetName("Board");
  if (text) {
    AddLongText(region.Objects(), count);
  } else {
    AddBoardRows(region.Objects(), count);
  }
  if (!SaveRegionFile(region, argv[1]).Succeeded()) {
    std::fprintf(stderr, "heavy_title_file: could not write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
