/*
 * The MDI document window for one region. It owns the scrolling host and its canvas, and routes
 * the region commands (saving, closing, image and board exports, undo and redo, fitting) to the
 * canvas, its object manager and the saving helper. The constructor hands the host to a layout and
 * registers each command with a test that decides when it is enabled. Saving and closing first
 * store the frame's current rectangle in the region. placement_ gives the subwindow, which may be
 * absent, so each method that uses it checks for null. Showing the window ties the canvas's active
 * state to the MDI area and adds the board items to the system menu.
 */
#include "editor/frame/region_frame.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QVBoxLayout>

#include "document/region/region_model.h"
#include "editor/canvas/region_window.h"
#include "editor/canvas/region_zoom.h"
#include "editor/export/region_image_export.h"
#include "editor/export/strip_export.h"
#include "editor/frame/frame_fit.h"
#include "editor/scrolling/region_scroll_window.h"
#include "engine/support/resource_strings.h"
#include "platform/services/image_exporter.h"
#include "resources/command_ids.h"
#include "resources/string_ids.h"
#include "shell/application/app_settings.h"
#include "shell/application/captrix_app.h"
#include "shell/board_link/board_device.h"
#include "shell/board_link/region_exports.h"
#include "shell/mdi/document_names.h"
#include "shell/scrolling/e_scroll_window.h"
#include "shell/scrolling/scroll_bar_metrics.h"

namespace captrix {
namespace {

// The save-all-on-exit option: a modified region is saved without a
// question when it closes.
constexpr int kBoardCommands[] = {cmd::kBoardClear, cmd::kBoardPreview, cmd::kBoardCrawl,
                                  cmd::kBoardRoll};

// Without an application object, this is treated as the option being off.
bool SaveWithoutAsking() {
  CaptrixApp* application = Application();
  return application != nullptr && application->Settings().auto_save;
}

}  // namespace

// The initializers read host before it is released below. canvas_ comes from the host, and saving_
// refreshes the caption through its callback.
TTreeRegionFrame::TTreeRegionFrame(std::unique_ptr<TRScrollWindow> host)
    : host_(host.get()),
      canvas_(host->RegionCanvas()),
      saving_(canvas_->Region(), this, [this](const std::string&) { UpdateCaption(); }),
      batch_entry_(*canvas_) {
  auto* layout = new QVBoxLayout(this);  // owned by this window
  layout->setContentsMargins(0, 0, 0, 0);
  // The layout makes the host a child of this window; release hands over ownership so the
  // unique_ptr does not delete it as well.
  layout->addWidget(host.release());  // the layout makes the host a child of this window
  // The canvas points back to this frame until the destructor clears that link.
  canvas_->SetFrame(this);
  canvas_->SetFrameStyleMode(frame_style_mode::kAtRest);
  UpdateCaption();

  // Saving is offered only while the region is modified.
  Commands().On(
      cmd::kSaveRegion, [this] { SaveRegion(); },
      [this](CommandState& state) { state.enabled = IsModified(); });
  Commands().On(cmd::kSaveRegionAs, [this] { SaveAs(); });
  Commands().On(cmd::kCloseRegion, [this] { CmClose(); });
  // Both image exports need an installed exporter.
  const auto can_export = [](CommandState& state) {
    state.enabled = InstalledImageExporter() != nullptr;
  };
  Commands().On(
      cmd::kExportGraphicFile, [this] { CmExportImage(*canvas_, ExportPixels::kStraightColor); },
      can_export);
  Commands().On(
      cmd::kExportAlphaFile, [this] { CmExportImage(*canvas_, ExportPixels::kAlpha); }, can_export);
  Commands().On(cmd::kToClipboard, [this] { CmCopyImage(*canvas_); });
  // The YUV files are written by the board output, which installs them.
  for (const int id : {cmd::kExportYuvFile, cmd::kExportYuvFileWithMask}) {
    Commands().On(
        id, [this, id] { CmExportRegion(id); },
        [id](CommandState& state) {
          // A YUV export needs both a registered region export for its command and an image
          // exporter.
          state.enabled = HasRegionExport(id) && InstalledImageExporter() != nullptr;
        });
  }
  // So are the board commands; the current board device decides which of
  // them it offers.
  for (const int id : kBoardCommands) {
    Commands().On(
        id, [this, id] { CmExportRegion(id); },
        [id](CommandState& state) {
          // A board command is enabled only when its export is registered and the current device
          // offers it.
          state.enabled = HasRegionExport(id) && OffersBoardCommand(CurrentBoardDevice(), id);
        });
  }
  // Fitting makes no sense while the window is maximized.
  Commands().On(
      cmd::kFitWindowToRegion, [this] { FitToRegion(); },
      [this](CommandState& state) { state.enabled = !IsMaximized(); });
  // The lambdas capture the manager pointer, which is only valid while the canvas lives.
  TTreeObjectManager* manager = &canvas_->ObjectManager();
  const auto can_undo = [manager](CommandState& state) { state.enabled = manager->CanUndo(); };
  const auto can_redo = [manager](CommandState& state) { state.enabled = manager->CanRedo(); };
  Commands().On(
      cmd::kUndo, [manager] { manager->Undo(); }, can_undo);
  Commands().On(
      cmd::kMultiUndo, [manager] { manager->MultiUndo(); }, can_undo);
  Commands().On(
      cmd::kRedo, [manager] { manager->Redo(); }, can_redo);
  Commands().On(
      cmd::kMultiRedo, [manager] { manager->MultiRedo(); }, can_redo);
}

void TTreeRegionFrame::CmExportRegion(int command) {
  // The source describes the canvas as it is shown: the region's size, the scroll position (the
  // host's offset with its sign flipped), a renderer for the canvas, and a way to put the cursor
  // back afterwards.
  TTreeRegionWindow* canvas = canvas_;
  RegionExportSource source;
  source.window = canvas;
  source.manager = &canvas->ObjectManager();
  source.width = canvas->Region().Width();
  source.height = canvas->Region().Height();
  const QPoint offset = GetWindowScrollOffset(host_);
  source.scroll_x = -offset.x();
  source.scroll_y = -offset.y();
  source.render = WindowRenderer(*canvas);
  source.restore_cursor = [canvas] {
    canvas->SetCursorMode(canvas->CursorMode(), QGuiApplication::keyboardModifiers());
  };
  // The board's roll and crawl of a focused text box play its strip, as the
  // roll and crawl exports write it: the box's whole text, however long.
  if ((command == cmd::kBoardRoll || command == cmd::kBoardCrawl) && HasRegionExport(command) &&
      canvas->ObjectManager().IsPageObjectFocused()) {
    const bool roll = command == cmd::kBoardRoll;
    const std::shared_ptr<const RegionStrip> strip =
        StripForCommand(*canvas, roll ? StripDirection::kRoll : StripDirection::kCrawl,
                        LoadResString(roll ? ids::kVelmoraRollCaption : ids::kVelmoraCrawlCaption));
    // When there is no strip (the person cancelled or even the first line does not fit), the
    // command stops. It does not fall back to exporting the region.
    if (strip == nullptr) {
      return;
    }
    // Only the size and renderer are replaced; the scroll values still come from the canvas.
    source.width = strip->Size().width;
    source.height = strip->Size().height;
    source.render = StripRenderer(strip);
  }
  RunRegionExport(command, source);
}

TTreeRegionFrame::~TTreeRegionFrame() {
  // The canvas outlives this object for a moment, as a child window.
  canvas_->SetFrame(nullptr);
}

RegionModel& TTreeRegionFrame::Region() const {
  return canvas_->Region();
}

bool TTreeRegionFrame::IsModified() const {
  return canvas_->IsModified();
}

void TTreeRegionFrame::FitAfterOpening(bool fit) {
  // Either the window is fitted to the region, or the zoom is fitted to the window. Only after
  // that are the scroll range and centring updated for the new size, and the canvas given focus.
  if (fit) {
    FitToRegion();
  } else {
    ZoomToFit();
  }
  setFocus();
  host_->UpdateScrollRange();
  host_->CentreChild();
  canvas_->setFocus();
}

void TTreeRegionFrame::RenameAsCopy(const std::string& path) {
  // The copy's name is stamped with the time clock_ gives.
  saving_.RenameAsCopy(path, clock_());
}

TTreeManager* TTreeRegionFrame::ObjectManager() {
  return &canvas_->ObjectManager();
}

void TTreeRegionFrame::SetFrameStyleMode(int mode) {
  canvas_->SetFrameStyleMode(mode);
}

MenuDescriptor TTreeRegionFrame::MenuDescr() const {
  return {{"&Edit",
           {cmd::kUndo, cmd::kMultiUndo, cmd::kRedo, cmd::kMultiRedo, 0, cmd::kDeleteObjects,
            cmd::kCutObjects, cmd::kCopyObjects, cmd::kPasteObjects, cmd::kDuplicateObject, 0,
            cmd::kSelectAllObjects, cmd::kSelectNoObjects, 0, cmd::kRegionBackgroundImage,
            cmd::kBackgroundColor, cmd::kRegionSize}},
          {"&View",
           {cmd::kActualSize, cmd::kZoomIn, cmd::kZoomOut, cmd::kFitWindowToRegion, 0,
            cmd::kEditMode, cmd::kZoomMode, 0, cmd::kRepaint}}};
}

const CommandTarget* TTreeRegionFrame::ClientTarget() const {
  // This is null when the canvas is not a command target.
  return dynamic_cast<const CommandTarget*>(canvas_);
}

bool TTreeRegionFrame::SaveRegion() {
  // The window's current rectangle is stored first, so the file records where the window was
  // placed.
  Region().SetFrameRect(FrameRect());
  return saving_.SaveRegion();
}

bool TTreeRegionFrame::SaveAs() {
  Region().SetFrameRect(FrameRect());
  return saving_.SaveAs();
}

bool TTreeRegionFrame::CanClose() {
  Region().SetFrameRect(FrameRect());
  return saving_.CanClose(SaveWithoutAsking());
}

void TTreeRegionFrame::CmClose() {
  // With a subwindow, closing goes through its close event. Without one, the close question is
  // asked here and the window is deleted once control returns to the event loop.
  if (QMdiSubWindow* frame = placement_.Frame()) {
    frame->close();  // asks CanClose through closeEvent
  } else if (CanClose()) {
    deleteLater();
  }
}

void TTreeRegionFrame::FitToRegion() {
  QMdiSubWindow* frame = placement_.Frame();
  // There is nothing to fit without a subwindow in an MDI area, and nothing to fit while the
  // window is maximized.
  if (frame == nullptr || frame->isMaximized() || frame->mdiArea() == nullptr) {
    return;
  }
  const QMdiArea& area = *frame->mdiArea();
  const QRect place = frame->geometry();
  FrameFitInput input;
  // The Rect's right and bottom are worked out from the width and height.
  input.frame =
      Rect{place.left(), place.top(), place.left() + place.width(), place.top() + place.height()};
  const QSize host_full = host_->GetFullClientSize();
  input.host_full_width = host_full.width();
  input.host_full_height = host_full.height();
  input.canvas_width = canvas_->width();
  input.canvas_height = canvas_->height();
  const QSize client = VisibleClientSize(area);
  input.client_width = client.width();
  input.client_height = client.height();
  input.hscroll_height = HorizontalBarHeight(*host_);
  input.vscroll_width = VerticalBarWidth(*host_);
  const Rect fitted = FitFrameToRegion(input);
  frame->setGeometry(fitted.left, fitted.top, fitted.Width(), fitted.Height());
}

void TTreeRegionFrame::ZoomToFit() {
  const RegionModel& region = Region();
  // The zoom fits the region into this window's current size and centres on the middle of the
  // region.
  const ZoomChoice zoom = ZoomToFitChoice(width(), height(), region.Width(), region.Height());
  canvas_->SetZoom(zoom.factor, zoom.zoom_in, Point{region.Width() / 2, region.Height() / 2},
                   false);
}

void TTreeRegionFrame::SetCaption(const std::string& /*caption*/) {
  UpdateCaption();
}

void TTreeRegionFrame::BringToTop() {
  QMdiSubWindow* frame = placement_.Frame();
  // A window that is already active is not activated again.
  if (frame != nullptr && frame->mdiArea() != nullptr &&
      frame->mdiArea()->activeSubWindow() != frame) {
    frame->mdiArea()->setActiveSubWindow(frame);
  }
}

bool TTreeRegionFrame::IsMaximized() const {
  return placement_.IsMaximized();
}

void TTreeRegionFrame::MoveFrame(const Rect& rect) {
  placement_.MoveFrame(rect);
}

void TTreeRegionFrame::SetCaption(std::string_view /*caption*/) {
  UpdateCaption();
}

void TTreeRegionFrame::Show() {
  placement_.Show();
}

void TTreeRegionFrame::Close() {
  placement_.CloseLater();
}

void TTreeRegionFrame::showEvent(QShowEvent* event) {
  DocumentWindow::showEvent(event);
  QMdiSubWindow* frame = placement_.Frame();
  if (frame == nullptr) {
    return;
  }
  // watched_frame_ ensures the signal is connected and the board items are added only once per
  // subwindow, however often the window is shown.
  if (watched_frame_ != frame && frame->mdiArea() != nullptr) {
    watched_frame_ = frame;
    // The MDI client tells which child is active; this canvas follows.
    connect(frame->mdiArea(), &QMdiArea::subWindowActivated, this,
            [this](QMdiSubWindow* active) { ActiveChildChanged(active); });
    // The canvas's active state is set straight away instead of waiting for the next change.
    ActiveChildChanged(frame->mdiArea()->activeSubWindow());
    AddBoardItems(*frame);
  }
  placement_.Shown();
}

void TTreeRegionFrame::AddBoardItems(QMdiSubWindow& frame) {
  QMenu* menu = frame.systemMenu();
  const std::vector<int> offered = OfferedBoardCommands(CurrentBoardDevice());
  if (menu == nullptr || offered.empty()) {
    return;
  }
  menu->addSeparator();
  for (const int id : offered) {
    // Each caption is found by its offset from kBoardClear, so the board captions must be in the
    // same order as the board commands.
    const int caption = id - cmd::kBoardClear + ids::kVelmoraClearCaption;
    QAction* item = menu->addAction(QString::fromStdString(LoadResString(caption)));
    item->setData(id);
    connect(item, &QAction::triggered, this, [this, id] {
      // The item checks the command's enabled state again when it is triggered, because the state
      // may have changed since the menu opened.
      if (BoardItemEnabled(id)) {
        Commands().Run(id);
      }
    });
    // The item's enabled state is refreshed each time the menu opens. The item is the connection's
    // context, so the connection ends when the item is destroyed.
    connect(menu, &QMenu::aboutToShow, item,
            [this, item, id] { item->setEnabled(BoardItemEnabled(id)); });
  }
}

bool TTreeRegionFrame::BoardItemEnabled(int command) const {
  CommandState state;
  // A command with no registered handler counts as disabled.
  return Commands().Enable(command, state) && state.enabled;
}

Rect TTreeRegionFrame::FrameRect() const {
  // If the placement gives no rectangle, the rectangle the region already stores is used.
  return placement_.FrameRect().value_or(Region().FrameRect());
}

void TTreeRegionFrame::ActiveChildChanged(const QMdiSubWindow* active) {
  const bool now_active = active != nullptr && active == placement_.Frame();
  // set_active is only called when the state actually changes.
  if (now_active != canvas_->IsActive()) {
    canvas_->SetActive(now_active);
  }
}

void TTreeRegionFrame::UpdateCaption() {
  // A region opened from a copy of another file keeps the name that file
  // stores; the caption says which file a save writes.
  const std::string& path = saving_.FilePath();
  // The caption shows the saved file's name if there is one, otherwise the region's name, together
  // with the current zoom.
  const std::string name = path.empty() ? Region().Name() : ShownFileName(this, path);
  setWindowTitle(QString::fromStdString(RegionWindowTitle(name, canvas_->Zoom())));
}

}  // namespace captrix
