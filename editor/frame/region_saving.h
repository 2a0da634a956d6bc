#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "editor/frame/copy_name.h"

class QWidget;

namespace captrix {

class RegionModel;

// The file side of a region's frame: the path of the region's file, kept
// whole, saving there or under a name the user picks, the question before
// a modified region closes, and naming a region opened as a copy. A save
// replaces the old file only once the new one is complete; only a save
// that succeeded clears the modified flag and marks the undo store's
// states modified. User-interface thread only.
class RegionSaving {
 public:
  // `renamed` runs with the file name part whenever the path changes (the
  // frame then shows it in its caption); `owner` is the window the
  // questions and dialogs belong to.
  RegionSaving(RegionModel& region, QWidget* owner,
               std::function<void(const std::string& name)> renamed);

  // Empty for a region never saved.
  const std::string& FilePath() const { return file_path_; }
  // As the region is read from `path`.
  void SetFilePath(std::string_view path) { file_path_.assign(path); }

  // Writes the region to its file; a failure is shown (caption "Save
  // Region") and leaves the region modified. True when written.
  bool Save();
  // Asks for a file name ("Save Region As"), takes it and saves there.
  // False when cancelled or when writing failed.
  bool SaveAs();
  // The save command: Save with a file, else Save As.
  bool SaveRegion();
  // True when the frame may close: the region is unmodified, or saved, or
  // the user does not want it saved. With `save_without_asking` (the
  // save-all-on-exit option) a modified region is saved without a
  // question. A cancelled question, a cancelled Save As or a failed save
  // keeps the frame open.
  bool CanClose(bool save_without_asking);
  // Names a region opened from `path` as a copy made at `when` and marks it
  // modified; the file dialog proposes the new name.
  void RenameAsCopy(std::string_view path, const LocalMinute& when);

 private:
  // Takes `path` as the file, renaming the region after its name part.
  void TakePath(std::string_view path);

  RegionModel& region_;
  QWidget* owner_;
  std::function<void(const std::string& name)> renamed_;
  std::string file_path_;
};

}  // namespace captrix
