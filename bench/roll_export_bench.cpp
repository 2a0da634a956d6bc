// Exporting a credit roll as one strip image, offscreen: a 720 x 576
// region with a text box of 40 or 400 two-line credits in the board's
// style at 20 px (the 400 are about 20,000 pixels of text, far longer than
// a region may be), the whole strip built, rendered and written as a PNG
// file, as Export as roll image does after its file dialog. Reports the
// strip's height, the file's bytes and the peak of the bytes held while
// exporting (the strip's image is width x height x 4 bytes; the writer
// holds a copy and the encoded file besides).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/allocation_counter.h"
#include "bench/heavy_board.h"
#include "bench/offscreen_app.h"
#include "document/manager/object_manager.h"
#include "document/tree/graphic_object_node.h"
#include "editor/canvas/region_window.h"
#include "editor/export/region_image_export.h"
#include "editor/export/strip_export.h"
#include "editor/scrolling/region_scroll_window.h"
#include "engine/core/class_records.h"
#include "engine/support/resource_strings.h"
#include "resources/string_table.h"
#include "shell/images/qt_image_exporter.h"

namespace captrix::bench {
namespace {

// The region with its text box of `credits` credits focused.
class CreditRoll {
 public:
  explicit CreditRoll(int credits) {
    OffscreenApp();
    RegisterClassRecords();
    InstallStringTable(&resources::FindString);
    DefaultTextFontSettings().font = BoardFontDescription(20);
    host_ = TTreeRegionWindow::CreateInHost("Credits", 720, 576);
    TTreeObjectManager& objects = Canvas().ObjectManager();
    TTreeObject* box = objects.AddObject(object_type::kTextBox, objects.Root(),
                                         Rect{60, 40, 660, 120}, tree_flag::kState1, "Credits");
    objects.Select(box, select_mode::kOnly);
    objects.SetFocus(box, true, false);
    std::string text;
    for (int credit = 1; credit <= credits; ++credit) {
      text += (credit > 1 ? "\nDirector of photography " : "Director of photography ") +
              std::to_string(credit) + "\nFirstname Lastname " + std::to_string(credit);
    }
    static_cast<TTreePageObject&>(*box).ImportUtf8Text(text, {});
  }

  TTreeRegionWindow& Canvas() const { return *host_->RegionCanvas(); }

 private:
  std::unique_ptr<TRScrollWindow> host_;
};

void BM_ExportCreditRoll(benchmark::State& state) {
  const CreditRoll roll(static_cast<int>(state.range(0)));
  QtImageExporter exporter;
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() /
      ("captrix-roll-export-bench-" + std::to_string(::getpid()) + ".png");
  std::size_t peak = 0;
  std::int32_t height = 0;
  for (auto _ : state) {
    ResetAllocationPeak();
    const std::size_t before = BytesAllocatedNow();
    const std::shared_ptr<const RegionStrip> strip =
        RegionStrip::OfFocusedBox(roll.Canvas(), StripDirection::kRoll);
    if (strip == nullptr) {
      state.SkipWithError("no strip");
      break;
    }
    const StripSize size = strip->Size();
    height = size.height;
    if (WriteRegionImage(StripRenderer(strip), size.width, size.height, path.string(),
                         ExportPixels::kStraightColor, &exporter) != 0) {
      state.SkipWithError("the export failed");
      break;
    }
    peak = std::max(peak, AllocationPeak() - before);
  }
  std::error_code error;
  state.counters["strip_height"] = height;
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path, error));
  state.counters["peak_bytes"] = static_cast<double>(peak);
  std::filesystem::remove(path, error);
}
BENCHMARK(BM_ExportCreditRoll)->Arg(40)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace captrix::bench
