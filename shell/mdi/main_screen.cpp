#include "shell/mdi/main_screen.h"

#include <QKeySequence>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTimerEvent>
#include <algorithm>
#include <string>
#include <vector>

#include "engine/color/color_reference.h"
#include "engine/color/texture.h"
#include "engine/core/errors.h"
#include "engine/support/messages.h"
#include "engine/support/path_parts.h"
#include "engine/support/resource_strings.h"
#include "engine/support/same_file.h"
#include "platform/storage/compound_storage.h"
#include "platform/storage/regular_file.h"
#include "resources/command_ids.h"
#include "resources/string_ids.h"
#include "resources/window_icons.h"
#include "shell/application/app_settings.h"
#include "shell/batch/batch_run.h"
#include "shell/batch/screen_batch_host.h"
#include "shell/commands/posted_message.h"
#include "shell/dialogs/file_dialogs.h"
#include "shell/dialogs/file_families.h"
#include "shell/mdi/screen_painting.h"
#include "shell/mdi/sessions.h"
#include "shell/settings/recent_files.h"
#include "shell/startup/startup_files.h"
#include "shell/support/window_icon.h"
#include "shell/tool_windows/tool_window_registry.h"

namespace captrix {
namespace {

// Why a document file named to open could not be read, said under the
// report's first line.
constexpr char kDamagedContainer[] =
    "The file is damaged: the parts a document file is made of cannot be found in it.";
constexpr char kUnreadableContents[] =
    "It holds no document of this kind that can be read: it is damaged, or of another kind.";

// Why a file could not be opened: not there, a folder, not to be read.
std::string OpenFailureReason(const std::string& path) {
  std::string why = StartupFileProblem(path);
  return why.empty() ? "It may not be read." : why;
}

// The reason for a failure of a file that is no compound document; empty
// where the message says it already (no memory, cancelled).
std::string LegacyReadFailureReason(int code, const std::string& path) {
  switch (code) {
    case Errors::kBadFormat:
      return "It is not a document of this kind, neither as this program writes it nor in an "
             "older format.";
    case Errors::kReadFailure:
      return "It cannot be read to its end: the file is damaged or was cut short.";
    case Errors::kCannotOpenFile:
      return OpenFailureReason(path);
    default:
      return {};
  }
}

TMainScreen* g_main_screen = nullptr;

// The size a region window has before its file is read.
constexpr int kOpenedRegionWidth = 640;
constexpr int kOpenedRegionHeight = 480;
// Names of new regions hold at most 260 characters.
constexpr std::size_t kMaxRegionName = 260;

// An MDI child's Close answers Ctrl+F4, the MDI child's own key, alone: Qt
// gives it the platform's close keys, which include Ctrl+W, the Repaint
// command's accelerator; a key claimed twice runs neither command.
void CloseChildOnCtrlF4(QMdiSubWindow& child) {
  QMenu* menu = child.systemMenu();
  if (menu == nullptr) {
    return;
  }
  const QList<QKeySequence> platform_close = QKeySequence::keyBindings(QKeySequence::Close);
  for (QAction* item : menu->actions()) {
    if (!item->shortcuts().isEmpty() && item->shortcuts() == platform_close) {
      item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    }
  }
}

// Where the `index`-th of the document windows opened one after another
// goes: each a title bar's height lower and to the right of the one
// before, starting again at the top-left corner before half the client is
// used up.
QPoint CascadePosition(int index, int step, const QSize& client) {
  step = std::max(step, 1);
  const int steps = std::max(1, std::min(client.width(), client.height()) / 2 / step);
  const int place = (index % steps) * step;
  return {place, place};
}

// Keeps a document window's caption from its MDI child while it lives. A
// QMdiSubWindow elides its caption anew each time it works out its title
// bar, about seventy times while it is framed, placed, shown, focused and
// fitted; with no caption it elides nothing, and the child takes the
// caption once, when it stands. A caption the document gives itself
// meanwhile stays. User-interface thread only.
class CaptionHeldBack {
 public:
  explicit CaptionHeldBack(QWidget& window) : window_(&window), caption_(window.windowTitle()) {
    window.setWindowTitle(QString());
  }
  CaptionHeldBack(const CaptionHeldBack&) = delete;
  CaptionHeldBack& operator=(const CaptionHeldBack&) = delete;
  ~CaptionHeldBack() {
    if (window_ != nullptr && window_->windowTitle().isEmpty()) {
      window_->setWindowTitle(caption_);
    }
  }

 private:
  QPointer<QWidget> window_;
  QString caption_;
};

// The command each start dialog choice posts.
constexpr int kStartDialogCommands[] = {cmd::kNewRegion, cmd::kOpenRegion, cmd::kOpenRegionAsCopy,
                                        cmd::kOpenSession, cmd::kExit};

}  // namespace

TMainScreen* MainScreen() {
  return g_main_screen;
}

TMainScreen::TMainScreen(DocumentKinds kinds, ApplicationSettings& settings,
                         TRecentFiles* recent_files, MainScreenHooks hooks, QWidget* parent)
    : QMdiArea(parent),
      kinds_(kinds),
      settings_(settings),
      recent_files_(recent_files),
      hooks_(std::move(hooks)),
      screen_w_(static_cast<int>(ReadSetting(kScreenWSetting))),
      screen_h_(static_cast<int>(ReadSetting(kScreenHSetting))),
      color_(ReadSetting(kScreenColorSetting)),
      geometry_(ComputeScreenGeometry(screen_w_, screen_h_)) {
  g_main_screen = this;
  Commands().On(
      cmd::kNewRegion, [this] { CmNewRegion(); },
      [this](CommandState& state) { state.enabled = kinds_.regions != nullptr; });
  Commands().On(cmd::kOpenRegion, [this] { CmOpenRegions(false); });
  Commands().On(cmd::kOpenRegionAsCopy, [this] { CmOpenRegions(true); });
  Commands().On(
      cmd::kNewCollection, [this] { CmNewCollection(); },
      [this](CommandState& state) { state.enabled = kinds_.collections != nullptr; });
  Commands().On(cmd::kOpenCollection, [this] { CmOpenCollections(); });
  Commands().On(cmd::kScreenBackgroundImage, [this] { CmScreenBackgroundImage(); });
  Commands().On(
      cmd::kScreenSizes, [this] { CmScreenSizes(); },
      [this](CommandState& state) { state.enabled = bool{hooks_.run_screen_size_dialog}; });
  Commands().On(cmd::kScreenColor, [this] { CmScreenColor(); });
  const auto documents_open = [this](CommandState& state) { state.enabled = !Documents().empty(); };
  Commands().On(cmd::kOpenSession, [this] { CmOpenSession(*this); });
  Commands().On(
      cmd::kCascadeChildren, [this] { cascadeSubWindows(); }, documents_open);
  Commands().On(
      cmd::kTileChildren, [this] { tileSubWindows(); }, documents_open);
  Commands().On(
      cmd::kArrangeIcons, [this] { ArrangeIcons(); }, documents_open);
  Commands().On(
      cmd::kSaveSession, [this] { CmSaveSession(*this); }, documents_open);
  Commands().On(
      cmd::kCloseSession, [this] { CmCloseSession(*this); }, documents_open);
  PostMessageTo(this, kWmDeferredStartup, 0);
}

TMainScreen::~TMainScreen() {
  WriteSetting(kScreenWSetting, static_cast<std::uint32_t>(screen_w_));
  WriteSetting(kScreenHSetting, static_cast<std::uint32_t>(screen_h_));
  WriteSetting(kScreenColorSetting, color_);
  if (g_main_screen == this) {
    g_main_screen = nullptr;
  }
}

bool TMainScreen::event(QEvent* event) {
  if (const PostedMessageEvent* message = AsPostedMessage(event)) {
    if (message->Message() == kWmDeferredStartup) {
      DeferredStartup(message->WParam());
      return true;
    }
  }
  return QMdiArea::event(event);
}

void TMainScreen::timerEvent(QTimerEvent* event) {
  if (event->timerId() != batch_start_.timerId()) {
    QMdiArea::timerEvent(event);
    return;
  }
  batch_start_.stop();
  RunBatchFile(batch_path_);
}

void TMainScreen::DeferredStartup(std::uintptr_t step) {
  if (step == 0) {
    if (hooks_.build_toolbars_and_tool_windows) {
      hooks_.build_toolbars_and_tool_windows();
    }
    PostMessageTo(this, kWmDeferredStartup, kDeferredStartupPasses);
  } else if (step >= 2) {
    PostMessageTo(this, kWmDeferredStartup, step - 1);
  } else {
    OpenStartupFiles();
  }
}

void TMainScreen::OpenStartupFiles() {
  const std::vector<std::string> files = StartupFiles();
  for (const std::string& file : files) {
    // A request to end the program (a signal while a report was up) ends
    // the start too: nothing more opens and no start dialog comes.
    if (Ending()) {
      return;
    }
    if (file.starts_with('@')) {
      // The batch runs from a timer of its own once this posted step is
      // over: while a posted event is delivered, Qt keeps the events posted
      // meanwhile in its queue, spent ones too, and each window the run
      // made and destroys would search them all.
      batch_path_ = file.substr(1);
      batch_start_.start(0, this);
      return;
    }
    OpenStartupFile(file);
  }
  // Nothing opened: the start goes on as one without files.
  if (Documents().empty() && !Ending()) {
    RunStartDialog();
  }
}

void TMainScreen::OpenStartupFile(const std::string& path) {
  // A file named at start that cannot open is reported, once, and the
  // start goes on without it.
  if (std::string problem = StartupFileProblem(path); !problem.empty() || !IsDocumentFile(path)) {
    if (problem.empty()) {
      problem = LoadResString(ids::kNotADocumentFile);
    }
    ShowFileErrorMessage(Errors::kCannotOpenFile, StartupCaption(path), path, problem);
  } else {
    OpenDocumentFile(path);
  }
}

bool TMainScreen::Ending() const {
  return hooks_.ending && hooks_.ending();
}

void TMainScreen::RunStartDialog() {
  if (!settings_.show_start_dialog || !hooks_.run_start_dialog) {
    return;
  }
  const std::optional<StartDialogAnswer> answer = hooks_.run_start_dialog(window());
  if (!answer) {
    return;
  }
  settings_.show_start_dialog = !answer->do_not_show_again;
  if (answer->choice >= 0 && answer->choice < 5 && hooks_.post_command) {
    hooks_.post_command(kStartDialogCommands[answer->choice]);
  }
}

int TMainScreen::RunBatchFile(const std::string& path) {
  const int failed =
      hooks_.run_batch_file ? hooks_.run_batch_file(path) : RunBatchInScreen(*this, path);
  BatchExitStatus() = failed == 0 ? 0 : 1;
  // The command line asked for the batch alone: the program ends with it.
  QMetaObject::invokeMethod(window(), &QWidget::close, Qt::QueuedConnection);
  return failed;
}

bool TMainScreen::IsDocumentFile(const std::string& path) {
  return DocumentFamilyOf(path).has_value();
}

std::string TMainScreen::StartupCaption(const std::string& path) const {
  switch (DocumentFamilyOf(path).value_or(FileFamily::kText)) {
    case FileFamily::kCollections:
      return LoadResString(ids::kOpenCollectionCaption);
    case FileFamily::kSessions:
      return LoadResString(ids::kOpenSessionCaption);
    default:
      // A name of no document kind was opened as a region would be: its
      // report says so, never the title of whatever window is active.
      return LoadResString(ids::kOpenRegionCaption);
  }
}

void TMainScreen::OpenDocumentFile(const std::string& path) {
  switch (DocumentFamilyOf(path).value_or(FileFamily::kText)) {
    case FileFamily::kRegions:
      OpenRegionFile(path, true);
      break;
    case FileFamily::kCollections:
      OpenCollectionFile(path);
      break;
    case FileFamily::kSessions:
      OpenSession(*this, path, 0);
      break;
    default:
      break;
  }
}

int TMainScreen::ReadDocumentFile(DocumentKind* kind, DocumentWindow* window,
                                  const std::string& path, int caption_id, bool& fit) {
  const std::string caption = LoadResString(caption_id);
  // Its textures named by relative names lie beside it.
  const TexturesBeside textures(path);
  if (CompoundFile::IsCompoundFile(path)) {
    std::unique_ptr<CompoundFile> file;
    HResult result = CompoundFile::Open(path, file);
    if (!Failed(result) && kind != nullptr && window != nullptr) {
      try {
        const std::unique_ptr<Storage> root = file->Root();
        result = kind->ReadDocument(*window, *root, path);
      } catch (const std::exception&) {
        result = hr::kFail;  // a format failure ends as a failed read
      }
    } else if (!Failed(result)) {
      result = hr::kFail;  // nothing here can read this kind of document yet
    }
    if (Failed(result)) {
      ShowFileErrorMessage(Errors::kReadFailure, caption, path,
                           file == nullptr ? kDamagedContainer : kUnreadableContents);
      return Errors::kReadFailure;
    }
    return 0;
  }
  RegularFileStream file(path);
  if (!file) {
    ShowFileErrorMessage(Errors::kCannotOpenFile, caption, path, OpenFailureReason(path));
    return Errors::kCannotOpenFile;
  }
  int code = Errors::kReadFailure;
  if (kind != nullptr && window != nullptr) {
    try {
      code = kind->ReadLegacyFile(*window, file, path);
    } catch (const Errors& error) {
      code = error.Code();
    } catch (const std::exception&) {
      code = Errors::kReadFailure;
    }
  }
  if (const std::string why = LegacyReadFailureReason(code, path); !why.empty()) {
    ShowFileErrorMessage(code, caption, path, why);
  } else {
    ShowErrorMessage(code, caption, path);
  }
  fit = true;
  return code;
}

QMdiSubWindow* TMainScreen::OpenRegionFile(const std::string& path, bool fit, Showing showing) {
  if (showing == Showing::kShown) {
    if (QMdiSubWindow* open = BringOpenFileToFront(path)) {
      return open;
    }
  }
  return ReadRegionFile(path, fit, showing);
}

QMdiSubWindow* TMainScreen::ReadRegionFile(const std::string& path, bool fit, Showing showing) {
  std::unique_ptr<DocumentWindow> window;
  if (kinds_.regions != nullptr) {
    window = kinds_.regions->Create(std::string(PathFileName(path)), kOpenedRegionWidth,
                                    kOpenedRegionHeight);
  }
  if (ReadDocumentFile(kinds_.regions, window.get(), path, ids::kOpenRegionCaption, fit) != 0) {
    return nullptr;  // the window goes with its failed read
  }
  QMdiSubWindow* child = AddDocument(std::move(window), fit, showing);
  if (recent_files_ != nullptr) {
    recent_files_->SaveMenuChoice(path);
  }
  return child;
}

QMdiSubWindow* TMainScreen::OpenCollectionFile(const std::string& path, Showing showing) {
  if (showing == Showing::kShown) {
    if (QMdiSubWindow* open = BringOpenFileToFront(path)) {
      return open;
    }
  }
  std::unique_ptr<DocumentWindow> window;
  if (kinds_.collections != nullptr) {
    window = kinds_.collections->Create(std::string(PathFileName(path)), 0, 0);
  }
  bool fit = false;
  if (ReadDocumentFile(kinds_.collections, window.get(), path, ids::kOpenCollectionCaption, fit) !=
      0) {
    return nullptr;
  }
  QMdiSubWindow* child = AddDocument(std::move(window), false, showing);
  if (recent_files_ != nullptr) {
    recent_files_->SaveMenuChoice(path);
  }
  return child;
}

QMdiSubWindow* TMainScreen::BringOpenFileToFront(const std::string& path) {
  for (QMdiSubWindow* child : subWindowList()) {
    const auto* document = dynamic_cast<const DocumentWindow*>(child->widget());
    // A hidden child is a batch run's own copy, which it closes itself.
    if (document == nullptr || child->isHidden() || !IsSameFile(document->FilePath(), path)) {
      continue;
    }
    BringToFront(*child);
    return child;
  }
  return nullptr;
}

void TMainScreen::BringToFront(QMdiSubWindow& child) {
  if (child.isMinimized()) {
    child.showNormal();
  }
  setActiveSubWindow(&child);
  child.widget()->setFocus();
}

QMdiSubWindow* TMainScreen::AddDocument(std::unique_ptr<DocumentWindow> window, bool fit,
                                        Showing showing) {
  const QMdiSubWindow* active = activeSubWindow();
  const bool maximized = active != nullptr && active->isMaximized();
  DocumentWindow* document = window.get();
  const CaptionHeldBack caption(*document);
  // The MDI area takes the window over; the child deletes itself on close.
  QMdiSubWindow* child = addSubWindow(window.release());
  child->setAttribute(Qt::WA_DeleteOnClose);
  // A window that comes or takes another file may change how much of
  // their folders the others' names need (one that goes: eventFilter).
  connect(document, &QWidget::windowTitleChanged, this, &TMainScreen::RenewCaptions);
  CloseChildOnCtrlF4(*child);
  child->setWindowIcon(DocumentIcon(document->Type()));
  if (showing == Showing::kHidden) {
    document->Framed();
    document->FitAfterOpening(fit);
    return child;
  }
  if (maximized) {
    child->showMaximized();
  } else {
    int shown = 0;
    for (const QMdiSubWindow* other : subWindowList()) {
      shown += other != child && other->isVisible() && !other->isMinimized() ? 1 : 0;
    }
    const int step = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, child);
    child->move(CascadePosition(shown, step, viewport()->size()));
    document->Framed();
    child->show();
  }
  setActiveSubWindow(child);
  document->setFocus();
  document->FitAfterOpening(fit);
  RenewCaptions();
  return child;
}

bool TMainScreen::eventFilter(QObject* watched, QEvent* event) {
  // The area watches its children. One hidden, as it closes, leaves the
  // names of those left needing less of their folders, once it is gone.
  if (event->type() == QEvent::Hide && qobject_cast<QMdiSubWindow*>(watched) != nullptr) {
    QMetaObject::invokeMethod(this, &TMainScreen::RenewCaptions, Qt::QueuedConnection);
  }
  return QMdiArea::eventFilter(watched, event);
}

void TMainScreen::RenewCaptions() {
  if (renewing_captions_) {
    return;  // a caption this pass changed: the pass renews them all
  }
  const QScopedValueRollback renewing(renewing_captions_, true);
  for (DocumentWindow* document : Documents()) {
    document->RenewCaption();
  }
}

const QIcon& TMainScreen::DocumentIcon(DocumentType type) {
  const bool region = type == DocumentType::kRegion;
  QIcon& icon = region ? region_icon_ : collection_icon_;
  if (icon.isNull()) {
    icon = WindowIconOf(region ? resources::kRegionIcon : resources::kCollectionIcon);
  }
  return icon;
}

std::vector<DocumentWindow*> TMainScreen::Documents(std::optional<DocumentType> type) const {
  std::vector<DocumentWindow*> documents;
  for (QMdiSubWindow* child : subWindowList(QMdiArea::CreationOrder)) {
    auto* document = dynamic_cast<DocumentWindow*>(child->widget());
    if (document != nullptr && (!type || document->Type() == *type)) {
      documents.push_back(document);
    }
  }
  return documents;
}

bool TMainScreen::CloseAllDocuments() {
  // A question runs a loop of its own, in which a window may go.
  std::vector<QPointer<DocumentWindow>> documents;
  for (DocumentWindow* document : Documents()) {
    documents.emplace_back(document);
  }
  for (const QPointer<DocumentWindow>& document : documents) {
    if (document != nullptr && !document->CanClose()) {
      return false;
    }
  }
  for (const QPointer<DocumentWindow>& document : documents) {
    if (document != nullptr) {
      document->CloseAsAgreed();
    }
  }
  return true;
}

void TMainScreen::ArrangeIcons() {
  const int width = viewport()->width();
  int x = 0;
  int bottom = viewport()->height();
  int row_height = 0;
  for (QMdiSubWindow* child : subWindowList(QMdiArea::CreationOrder)) {
    if (!child->isMinimized() || child->isHidden()) {
      continue;
    }
    const QSize size = child->size();
    if (x > 0 && x + size.width() > width) {
      bottom -= row_height;  // the next row stands above this one
      x = 0;
      row_height = 0;
    }
    child->move(x, bottom - size.height());
    x += size.width();
    row_height = std::max(row_height, size.height());
  }
}

void TMainScreen::SetScreenSize(int width, int height) {
  screen_w_ = width;
  screen_h_ = height;
  geometry_ = ComputeScreenGeometry(width, height);
  viewport()->update();
}

void TMainScreen::paintEvent(QPaintEvent* event) {
  QMdiArea::paintEvent(event);
  if (background_.pixels.data() != drawn_pixels_) {
    drawn_pixels_ = background_.pixels.data();
    drawn_background_ = ScreenBackgroundToImage(background_);
  }
  QPainter painter(viewport());
  PaintScreen(painter, ScreenPlacement(viewport()->size(), screen_w_, screen_h_), geometry_, color_,
              drawn_background_);
}

void TMainScreen::CmScreenSizes() {
  if (!hooks_.run_screen_size_dialog) {
    return;
  }
  const std::optional<QSize> size =
      hooks_.run_screen_size_dialog(window(), QSize(screen_w_, screen_h_));
  if (!size) {
    return;
  }
  SetScreenSize(size->width(), size->height());
  viewport()->update();
}

void TMainScreen::CmNewRegion() {
  ++region_counter_;
  if (kinds_.regions == nullptr) {
    --region_counter_;
    return;
  }
  const std::string name = LoadResString(ids::kRegionName) + std::to_string(region_counter_);
  const std::optional<NewRegionAnswer> answer = kinds_.regions->RunNewRegionDialog(
      window(), name, settings_.new_region_width, settings_.new_region_height);
  if (!answer) {
    --region_counter_;
    return;
  }
  settings_.new_region_width = answer->width;
  settings_.new_region_height = answer->height;
  std::unique_ptr<DocumentWindow> created =
      kinds_.regions->Create(answer->name.substr(0, kMaxRegionName), answer->width, answer->height);
  if (!created) {
    return;
  }
  AddDocument(std::move(created), true);
}

void TMainScreen::CmOpenRegions(bool as_copies) {
  std::vector<std::string> files;
  const int title = as_copies ? ids::kOpenTemplateCaption : ids::kOpenRegionCaption;
  if (!RunMultiFileOpenDialog(FileFamilyData(FileFamily::kRegions), window(), LoadResString(title),
                              files)) {
    return;
  }
  for (const std::string& file : files) {
    // A copy is a window of its own beside the file's.
    QMdiSubWindow* child =
        as_copies ? ReadRegionFile(file, true, Showing::kShown) : OpenRegionFile(file, true);
    if (as_copies && child != nullptr) {
      if (auto* document = dynamic_cast<DocumentWindow*>(child->widget())) {
        document->RenameAsCopy(file);
      }
    }
  }
}

void TMainScreen::CmNewCollection() {
  ++collection_counter_;
  if (kinds_.collections == nullptr) {
    --collection_counter_;
    return;
  }
  const std::string name =
      LoadResString(ids::kCollectionName) + std::to_string(collection_counter_);
  if (std::unique_ptr<DocumentWindow> created = kinds_.collections->Create(name, 0, 0)) {
    AddDocument(std::move(created), false);
  }
}

void TMainScreen::CmOpenCollections() {
  std::vector<std::string> files;
  if (!RunMultiFileOpenDialog(FileFamilyData(FileFamily::kCollections), window(),
                              LoadResString(ids::kOpenCollectionCaption), files)) {
    return;
  }
  for (const std::string& file : files) {
    OpenCollectionFile(file);
  }
}

void TMainScreen::CmScreenBackgroundImage() {
  FileData& images = FileFamilyData(FileFamily::kImages);
  if (!RunFileOpenDialog(images, window(), LoadResString(ids::kBackgroundImageCaption))) {
    return;
  }
  LoadScreenBackground(images.file_name);
}

void TMainScreen::CmScreenColor() {
  // The colour window edits colour words; the setting holds a colour
  // reference, and the screen is opaque.
  const std::optional<std::uint32_t> chosen =
      ChooseColorModally(window(), EffectColorFromReference(color_));
  if (!chosen) {
    return;
  }
  color_ = ColorReferenceFromEffectColor(*chosen & 0xFFFFFF);
  background_ = {};
  viewport()->update();
  for (QMdiSubWindow* child : subWindowList()) {
    if (QWidget* document = child->widget()) {
      document->update();
    }
  }
}

int TMainScreen::LoadScreenBackground(const std::string& path) {
  const std::string caption = LoadResString(ids::kLoadBackgroundImageCaption);
  RegularFileStream file(path);
  if (!file) {
    ShowErrorMessage(Errors::kCannotOpenFile, caption, path);
    return Errors::kCannotOpenFile;
  }
  TargaHeader header;
  if (!ReadTargaHeader(file, header)) {
    ShowErrorMessage(Errors::kReadFailure, caption, path);
    return Errors::kReadFailure;
  }
  if (!IsAcceptedScreenTarga(header)) {
    MessageBoxFmt(nullptr, caption, mb::kOk | mb::kIconError,
                  LoadResString(ids::kFileHasBadParameters), path);
    return Errors::kUserCancelled;
  }
  if (header.width != screen_w_ || header.height != screen_h_) {
    if (MessageBoxFmt(nullptr, caption, mb::kOkCancel | mb::kIconQuestion,
                      LoadResString(ids::kFileHasDifferentSizes), path) != mb::kIdOk) {
      return Errors::kUserCancelled;
    }
    SetScreenSize(header.width, header.height);
  }
  Ui().SetWaitCursor(true);
  ScreenBackgroundImage image;
  const int code = ReadTargaPixels(file, header, image);
  Ui().SetWaitCursor(false);
  if (code == Errors::kOutOfMemory) {
    ShowErrorMessage(code, caption, static_cast<std::int64_t>(TargaBufferBytes(header)));
  } else if (code != 0) {
    ShowErrorMessage(code, caption, path);
  }
  if (code != 0) {
    background_ = {};  // the old image was given up for this one
  } else {
    background_ = std::move(image);
  }
  viewport()->update();
  return code;
}

}  // namespace captrix
