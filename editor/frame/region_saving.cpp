#include "editor/frame/region_saving.h"

#include <QWidget>
#include <string>

#include "document/files/region/background_name.h"
#include "document/files/region/region_file.h"
#include "document/region/region_model.h"
#include "document/streams/stream_records.h"
#include "editor/frame/close_decision.h"
#include "engine/support/messages.h"
#include "engine/support/path_parts.h"
#include "engine/support/resource_strings.h"
#include "resources/string_ids.h"
#include "shell/application/qt_ui_hooks.h"
#include "shell/dialogs/file_dialogs.h"
#include "shell/dialogs/file_families.h"
#include "shell/mdi/document_names.h"

namespace captrix {

RegionSaving::RegionSaving(RegionModel& region, QWidget* owner,
                           std::function<void(const std::string& name)> renamed)
    : region_(region), owner_(owner), renamed_(std::move(renamed)) {}

bool RegionSaving::Save() {
  const FileResult result = SaveRegionFile(region_, file_path_);
  if (result.code == hr::kInvalidName) {
    ShowFileErrorMessage(
        result.error, LoadResString(ids::kSaveRegionCaption), file_path_,
        "The background image's name is longer than a region file holds (" +
            std::to_string(kMaxRecordStringLength) +
            " bytes); keep the image beside the region, or in a folder of a shorter path: " +
            StoredBackgroundName(region_.State().background_name, file_path_));
    return false;
  }
  if (!result.Succeeded()) {
    ShowErrorMessage(result.error, LoadResString(ids::kSaveRegionCaption), file_path_);
    return false;
  }
  return true;
}

bool RegionSaving::SaveAs() {
  FileData& files = FileFamilyData(FileFamily::kRegions);
  if (!RunFileSaveDialog(files, owner_, LoadResString(ids::kSaveRegionAsCaption), owner_)) {
    return false;
  }
  // A file not written is not the region's: it keeps the file (and name)
  // it had, so that a later save does not go to the path that failed.
  // The caption shows the new name once the file is written: while a
  // failure is reported it still names the file the region has.
  const std::string old_path = file_path_;
  const std::string old_name = region_.Name();
  file_path_ = files.file_name;
  region_.SetName(PathFileName(file_path_));
  if (Save()) {
    if (renamed_) {
      renamed_(region_.Name());
    }
    return true;
  }
  file_path_ = old_path;
  region_.SetName(old_name);
  return false;
}

bool RegionSaving::SaveRegion() {
  return file_path_.empty() ? SaveAs() : Save();
}

bool RegionSaving::CanClose(bool save_without_asking) {
  const bool modified = region_.IsModified();
  int answer = mb::kIdNo;
  if (modified && !save_without_asking) {
    if (owner_ != nullptr) {
      owner_->setFocus();
    }
    const bool has_file = !file_path_.empty();
    const std::string caption = owner_ != nullptr ? owner_->windowTitle().toStdString() : "";
    // A region with a file is asked about by the file's name, as its
    // caption names it (with the folder that tells it from another window's
    // file of that name): a copy of another file stores that file's name.
    const std::string name = has_file ? ShownFileName(owner_, file_path_) : region_.Name();
    answer = MessageBoxFmt(
        HandleOf(owner_), caption, mb::kYesNoCancel | mb::kIconQuestion,
        LoadResString(has_file ? ids::kFileChangedQuestion : ids::kRegionChangedQuestion), name);
  }
  switch (DecideClose(modified, save_without_asking, answer)) {
    case CloseStep::kClose:
      return true;
    case CloseStep::kKeepOpen:
      return false;
    case CloseStep::kSave:
      break;
  }
  return SaveRegion();
}

void RegionSaving::RenameAsCopy(std::string_view path, const LocalMinute& when) {
  TakePath(CopyNameFor(path, when));
  region_.SetModified(true);
  FileFamilyData(FileFamily::kRegions).file_name = file_path_;
}

void RegionSaving::TakePath(std::string_view path) {
  file_path_.assign(path);
  region_.SetName(PathFileName(file_path_));
  if (renamed_) {
    renamed_(region_.Name());
  }
}

}  // namespace captrix
