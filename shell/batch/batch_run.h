#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <string_view>

namespace captrix {

class RegionBatchEntry;

// What a batch run needs of the program: region windows opened from files
// and closed without a question, and styles of collections applied to them.
class BatchHost {
 public:
  virtual ~BatchHost() = default;

  // The opened region's entry points; null after its error was shown.
  virtual RegionBatchEntry* OpenRegion(const std::string& path) = 0;
  // Drops the region's changes and closes its window.
  virtual void CloseRegion(RegionBatchEntry& region) = 0;
  // Opens the collection and applies its style `style` (from 0) to the
  // region's selected items; false when the collection cannot be opened
  // or has no such style.
  virtual bool ApplyStyle(RegionBatchEntry& region, const std::string& collection, int style) = 0;
};

// Runs the jobs of a batch file, one a line: "region text-source image
// [collection style-number]", names relative to `folder` unless absolute.
// Lines of fewer than three tokens are skipped. Every job is attempted; a
// job that fails is reported on `errors` as "name:line: what failed". The
// result is the number of failed jobs. User-interface thread only.
int RunBatch(std::istream& file, std::string_view folder, std::string_view name, BatchHost& host,
             std::ostream& errors);

// Runs the batch file at `path`; an unreadable file counts as one failure.
int RunBatchFile(const std::string& path, BatchHost& host, std::ostream& errors);

// The exit status the program ends with after a command-line batch run:
// 0 when every job succeeded, 1 otherwise; unset (-1) without a batch run.
int& BatchExitStatus();

}  // namespace captrix
