#include "editor/frame/region_saving.h"

#include <QString>
#include <QWidget>
#include <string>

#include "document/files/region/background_name.h"
#include "document/files/region/region_file.h"
#include "document/region/region_model.h"
#include "document/streams/stream_records.h"
#include "document/text/page_object.h"
#include "document/tree/graphic_object_node.h"
#include "editor/frame/close_decision.h"
#include "engine/support/messages.h"
#include "engine/support/path_parts.h"
#include "engine/support/resource_strings.h"
#include "resources/string_ids.h"
#include "shell/application/qt_ui_hooks.h"
#include "shell/dialogs/file_dialogs.h"
#include "shell/dialogs/file_families.h"
#include "shell/mdi/document_names.h"
#include "shell/mdi/held_files.h"

namespace captrix {
namespace {

// The first words of the region's first text box, "..." after them when
// more follow; empty without text.
std::string FirstWords(const RegionModel& region) {
  constexpr int kWords = 4;
  for (const TTreeObject* item = region.Objects().Root()->FirstChild(); item != nullptr;
       item = item->Next()) {
    const TPageObject* box = item->IsA(classes::TTreePageObject)
                                 ? static_cast<const TTreePageObject*>(item)->Box()
                                 : nullptr;
    if (box == nullptr) {
      continue;
    }
    std::u32string text;
    int words = 0;
    for (const TLParagraph* p = box->Page().Paragraphs().First(); p != nullptr; p = p->Next()) {
      for (std::int32_t i = 0; i <= p->SymbolCount(); ++i) {
        const TLSymbol* symbol = i < p->SymbolCount() ? p->SymbolAtIndex(i) : nullptr;
        const std::optional<char32_t> letter =
            symbol != nullptr && !symbol->IsSpace() && symbol->Font() != nullptr
                ? symbol->Font()->LetterOf(symbol->Code())
                : std::nullopt;
        if (!letter) {
          // A blank or a paragraph's end ends a word.
          if (!text.empty() && text.back() != U' ') {
            if (++words == kWords) {
              text += U"...";
              return QString::fromStdU32String(text).toStdString();
            }
            text += U' ';
          }
          continue;
        }
        text += *letter;
      }
    }
    while (!text.empty() && text.back() == U' ') {
      text.pop_back();
    }
    return QString::fromStdU32String(text).toStdString();
  }
  return {};
}

}  // namespace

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
  // The family is shared by every region: the dialog proposes this
  // region's own file or name, not the last file another region was saved
  // to.
  files.file_name = file_path_.empty() ? std::string(PathFileName(region_.Name())) : file_path_;
  std::string title = LoadResString(ids::kSaveRegionAsCaption);
  // A command that saves several regions before its own file (Save
  // session) asks about each by its name and first words.
  if (ClaimedFile::Any()) {
    title += " - " + region_.Name();
    if (const std::string words = FirstWords(region_); !words.empty()) {
      title += ": \"" + words + '"';
    }
  }
  if (!RunFileSaveDialog(files, owner_, title, owner_)) {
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
