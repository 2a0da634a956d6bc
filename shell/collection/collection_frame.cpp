#include "shell/collection/collection_frame.h"

#include <QMdiSubWindow>
#include <QVBoxLayout>

#include "document/files/collection/collection_document.h"
#include "document/files/collection/collection_file.h"
#include "document/files/shared/older_file_reader.h"
#include "engine/core/errors.h"
#include "engine/core/saturate.h"
#include "engine/support/messages.h"
#include "engine/support/path_parts.h"
#include "engine/support/resource_strings.h"
#include "resources/command_ids.h"
#include "resources/string_ids.h"
#include "shell/application/qt_ui_hooks.h"
#include "shell/collection/clip_collection_window.h"
#include "shell/dialogs/file_dialogs.h"
#include "shell/dialogs/file_families.h"
#include "shell/help/help_topic_ids.h"
#include "shell/help/own_help_topic.h"
#include "shell/mdi/document_names.h"
#include "shell/scrolling/e_scroll_window.h"

namespace captrix {
TCollectionFrame::TCollectionFrame(const std::string& title)
    : collection_(std::make_unique<ClipCollection>()) {
  setWindowTitle(QString::fromStdString(title));
  collection_->SetCaption(title);
  auto* layout = new QVBoxLayout(this);  // owned by this window
  layout->setContentsMargins(0, 0, 0, 0);
  window_ = new ClipCollectionWindow(*collection_, this);  // taken by its host
  layout->addWidget(&window_->Host());
  // The keys go to the collection window whichever way this window is
  // activated: a click on its title bar, too, focuses this window.
  setFocusProxy(window_);
  SetOwnHelpTopic(*this, kStylesCollectionTopic);

  Commands().On(
      cmd::kSaveCollection, [this] { CmSave(); },
      [this](CommandState& state) { state.enabled = IsModified(); });
  Commands().On(cmd::kSaveCollectionAs, [this] { SaveAs(); });
  Commands().On(cmd::kCloseCollection, [this] { CmClose(); });
}

TCollectionFrame::~TCollectionFrame() {
  // The tiles show the document's styles: they go first.
  delete &window_->Host();
}

bool TCollectionFrame::IsModified() const {
  return window_->IsModified();
}

MenuDescriptor TCollectionFrame::MenuDescr() const {
  return {{"&Edit",
           {cmd::kUndo, cmd::kMultiUndo, cmd::kRedo, cmd::kMultiRedo, 0, cmd::kAddStyle,
            cmd::kDeleteStyle, 0, cmd::kApplyEffects, cmd::kApplyFont, cmd::kApplyFontAndEffects, 0,
            cmd::kBackgroundColor, cmd::kStyleName}},
          {"&View",
           {cmd::kAutoSort, cmd::kSortByName, cmd::kSortByType, 0, cmd::kFullInfo, cmd::kSmallInfo,
            cmd::kLargeIcons, cmd::kSmallIcons}}};
}

const CommandTarget* TCollectionFrame::ClientTarget() const {
  return window_;
}

void TCollectionFrame::SetFileName(std::string_view path) {
  file_name_.assign(path);
}

bool TCollectionFrame::CanClose() {
  if (!IsModified()) {
    return true;
  }
  setFocus();
  const std::string caption = windowTitle().toStdString();
  const unsigned style = mb::kYesNoCancel | mb::kIconQuestion;
  const int answer = file_name_.empty()
                         ? MessageBoxFmt(HandleOf(this), caption, style, "Save this collection?")
                         : MessageBoxFmt(HandleOf(this), caption, style,
                                         "Save this collection as file '%s'?", file_name_.c_str());
  if (answer == mb::kIdNo) {
    return true;
  }
  if (answer != mb::kIdYes) {
    return false;
  }
  // A save that failed or was cancelled keeps the window and its edits.
  return file_name_.empty() ? SaveAs() : WriteFile();
}

bool TCollectionFrame::CmSave() {
  return file_name_.empty() ? SaveAs() : WriteFile();
}

bool TCollectionFrame::SaveAs() {
  FileData& files = FileFamilyData(FileFamily::kCollections);
  if (!RunFileSaveDialog(files, this, LoadResString(ids::kSaveCollectionAsCaption), this)) {
    return false;
  }
  // A file not written is not the collection's: it keeps the file and
  // caption it had, so that a later save does not go to the path that
  // failed.
  // The window shows the new name once the file is written: while a
  // failure is reported it still names the file it has.
  const std::string old_file = file_name_;
  const std::string old_caption = collection_->Caption();
  SetFileName(files.file_name);
  collection_->SetCaption(std::string(PathFileName(file_name_)));
  if (!WriteFile()) {
    SetFileName(old_file);
    collection_->SetCaption(old_caption);
    return false;
  }
  SetCaption(PathFileName(file_name_));
  return !IsModified();
}

bool TCollectionFrame::WriteFile() {
  // What the file keeps of this window: its caption (the one it was read
  // or saved as with, whatever file it is written to now) and place.
  if (const std::optional<Rect> place = placement_.FrameRect()) {
    collection_->SetFrameRect(*place);
  }
  const FileResult result = SaveCollectionFile(*collection_, file_name_);
  if (!result.Succeeded()) {
    ShowErrorMessage(result.error, LoadResString(ids::kSaveRegionCaption), file_name_);
    return false;
  }
  return true;
}

void TCollectionFrame::CmClose() {
  if (QWidget* frame = placement_.Frame()) {
    frame->close();  // asks CanClose through closeEvent
  } else if (CanClose()) {
    deleteLater();
  }
}

bool TCollectionFrame::ApplyStyle(int index) {
  if (index < 0 || index >= window_->Count()) {
    return false;
  }
  window_->ApplyFontAndEffects(index);
  return true;
}

bool TCollectionFrame::IsMaximized() const {
  return placement_.IsMaximized();
}

void TCollectionFrame::MoveFrame(const Rect& rect) {
  placement_.MoveFrame(rect);
}

void TCollectionFrame::SetCaption(std::string_view caption) {
  collection_->SetCaption(std::string(caption));
  RenewCaption();
}

void TCollectionFrame::RenewCaption() {
  // The file keeps the caption; the window names the file a save writes,
  // which for a copy of another file is not the one the caption names.
  const std::string shown =
      file_name_.empty() ? collection_->Caption() : ShownFileName(this, file_name_);
  setWindowTitle(QString::fromStdString(shown));
}

void TCollectionFrame::Show() {
  placement_.Show();
}

void TCollectionFrame::Close() {
  placement_.CloseLater();
}

void TCollectionFrame::showEvent(QShowEvent* event) {
  DocumentWindow::showEvent(event);
  placement_.Shown();
}

std::unique_ptr<DocumentWindow> CollectionDocumentKind::Create(const std::string& name,
                                                               int /*width*/, int /*height*/) {
  return std::make_unique<TCollectionFrame>(name);
}

HResult CollectionDocumentKind::ReadDocument(DocumentWindow& window, Storage& root,
                                             const std::string& path) {
  auto& frame = static_cast<TCollectionFrame&>(window);
  frame.SetFileName(path);
  const HResult result = LoadClipCollectionDocument(frame.Document(), &root, &frame);
  frame.Collection().RebuildTiles();
  return result;
}

int CollectionDocumentKind::ReadLegacyFile(DocumentWindow& window, std::istream& /*file*/,
                                           const std::string& path) {
  auto& frame = static_cast<TCollectionFrame&>(window);
  frame.SetFileName(path);
  const FileResult result =
      ReadOlderChunkedFile(path, OlderFileTarget{nullptr, &frame.Document(), &frame});
  frame.Collection().RebuildTiles();
  return result.error;
}

}  // namespace captrix
