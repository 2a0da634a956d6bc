#pragma once

#include <future>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "shell/batch/batch_entry.h"

namespace captrix {

// How an image write ended: 0 or the Errors code of its failure, and, for
// a failure the system gave a cause for, that cause in a few words
// ("permission denied", "read-only file system", "disk full").
struct ImageWriteResult {
  int code = 0;
  std::string why;
};

// What a batch run needs of the program: region windows opened from files
// and closed without a question, and styles of collections applied to them.
class BatchHost {
 public:
  virtual ~BatchHost() = default;

  // The opened region's entry points; null after its error was shown.
  virtual RegionBatchEntry* OpenRegion(const std::string& path) = 0;
  // Drops the region's changes and closes its window.
  virtual void CloseRegion(RegionBatchEntry& region) = 0;
  // What applying a collection's style came to.
  enum class StyleResult { kApplied, kNoCollection, kNoSuchStyle };
  // Opens the collection and applies its style `style` (from 0) to the
  // region's selected items; a number the collection has no style of
  // (negative, or not below its style count) applies nothing.
  virtual StyleResult ApplyStyle(RegionBatchEntry& region, const std::string& collection,
                                 int style) = 0;
  // Starts writing `image` to `path`, its type following the extension;
  // the write may go on while the run goes on. The future answers how it
  // ended.
  virtual std::future<ImageWriteResult> WriteImage(const std::string& path, BatchImage image) = 0;
};

// Runs the jobs of a batch file, one a line: "region text-source image
// [collection style-number]", names relative to `folder` unless absolute.
// Lines of fewer than three tokens are skipped. Every job is attempted; a
// job that fails, its image write included, is reported on `errors` in
// one line, "name:line: what failed", followed by ": " and the words of the
// message boxes it showed (joined by "; "), in line order; a job that ran
// but showed a message is reported so too, without a failure. Letters a
// text box's font cannot hold are noted before their line's report. A line
// longer than the line limit is not run: cut, its names could name other
// files. When no job succeeded, "name: no line could be run" follows. It
// returns once every image is written; the result is the number of failed
// jobs, at least 1 when none succeeded or the file could not be read to its
// end. User-interface thread only.
int RunBatch(std::istream& file, std::string_view folder, std::string_view name, BatchHost& host,
             std::ostream& errors);

// Runs the batch file at `path`; a file that cannot be opened or read (a
// folder, no permission) is reported and counts as one failure.
int RunBatchFile(const std::string& path, BatchHost& host, std::ostream& errors);

// Where the notes of a batch line go (a letter written as '?', with its
// file and line): before that line's report, which the run writes out in
// line order; standard error outside a run. User-interface thread only.
std::ostream& BatchMessageStream();

// A message box shown while no one is at the screen: its words go into the
// report of the line being run; outside a run, "caption: text" goes to
// standard error. User-interface thread only.
void ShowInBatchReport(std::string_view caption, std::string_view text);

// The exit status the program ends with after a command-line batch run:
// 0 when every job succeeded, 1 otherwise; unset (-1) without a batch run.
int& BatchExitStatus();

}  // namespace captrix
