#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/masks/font.h"
#include "platform/services/image_exporter.h"
#include "shell/batch/batch_run.h"
#include "shell/images/export_settings.h"

class QMdiSubWindow;

namespace captrix {

class TMainScreen;

// Runs batch jobs in the MDI client's windows: regions open as they do from
// the command line, collections open for the style they lend and close
// again, and each region's frame is destroyed without a question when its
// job ends. The fonts of a closed region are held until the next region has
// opened, so that a run of titles from one template finds, loads and
// measures each font once rather than once a title. Images are encoded and
// written on the render pool while the next titles render, with the export
// settings read once for the run; the run waits for its writes before the
// host goes. User-interface thread only.
class ScreenBatchHost final : public BatchHost {
 public:
  explicit ScreenBatchHost(TMainScreen& screen) : screen_(screen) {}
  ~ScreenBatchHost() override;
  ScreenBatchHost(const ScreenBatchHost&) = delete;
  ScreenBatchHost& operator=(const ScreenBatchHost&) = delete;

  RegionBatchEntry* OpenRegion(const std::string& path) override;
  void CloseRegion(RegionBatchEntry& region) override;
  StyleResult ApplyStyle(RegionBatchEntry& region, const std::string& collection,
                         int style) override;
  std::future<ImageWriteResult> WriteImage(const std::string& path, BatchImage image) override;

 private:
  TMainScreen& screen_;
  std::shared_ptr<ImageExporter> exporter_;
  std::unique_ptr<ExportSettingsStorage> options_;
  std::map<RegionBatchEntry*, QMdiSubWindow*> opened_;
  std::vector<FontRef> previous_fonts_;
};

// Runs the batch file at `path` in `screen`'s windows, with message boxes
// written to standard error instead of shown, and reports each failed job
// on standard error. The number of failed jobs.
int RunBatchInScreen(TMainScreen& screen, const std::string& path);

}  // namespace captrix
