// Writes the heavy titles of heavy_board.h as region files, for timing them
// at a real display (scripts/screen-latency):
//   heavy_title_file OUT.rgn BOXES   the board with BOXES rows
//   heavy_title_file OUT.rgn text    the text box of 500 lines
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
  if (argc != 3) {
    std::fputs("usage: heavy_title_file OUT.rgn BOXES|text\n", stderr);
    return 2;
  }
  RegisterClassRecords();
  RegionModel region(kRegionWidth, kRegionHeight);
  region.SetName("Board");
  if (std::string_view(argv[2]) == "text") {
    AddLongText(region.Objects());
  } else {
    const int boxes = std::atoi(argv[2]);
    if (boxes < 1 || boxes > 200) {
      std::fputs("heavy_title_file: 1 to 200 boxes\n", stderr);
      return 2;
    }
    AddBoardRows(region.Objects(), boxes);
  }
  if (!SaveRegionFile(region, argv[1]).Succeeded()) {
    std::fprintf(stderr, "heavy_title_file: could not write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
