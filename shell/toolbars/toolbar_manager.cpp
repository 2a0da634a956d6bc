/*
 * Builds, shows, hides and stores the two docking toolbars. BuildToolbars makes each TToolbarDescr
 * from stored settings and gadget lists and hands it to the TToolbarManager, which owns it;
 * CreateToolbar turns a description into a ToolbarDock with actions and recoloured glyphs.
 * ShowToolbarDescr places a dock at its remembered edge or floating rectangle, and
 * RememberPlacement reads the place back before a hide, a close or SaveToolbarLayout. The free
 * functions reach the manager through ToolbarManager().
 */
#include "shell/toolbars/toolbar_manager.h"

#include <QAction>
#include <QMainWindow>
#include <QPixmap>
#include <QToolBar>
#include <algorithm>

#include "resources/command_ids.h"
#include "shell/board_link/board_device.h"
#include "shell/commands/command_actions.h"
#include "shell/support/qt_rect.h"
#include "shell/toolbars/glyph_image.h"
#include "shell/toolbars/glyph_recolor.h"

namespace captrix {
namespace {

// Set by each manager's constructor, cleared only by that same manager's destructor.
TToolbarManager* g_toolbar_manager = nullptr;

// Maps a stored location to a dock area; any other location gives none, which ShowToolbarDescr
// shows floating.
std::optional<Qt::DockWidgetArea> AreaOf(int location) {
  switch (location) {
    case kToolbarTop:
      return Qt::TopDockWidgetArea;
    case kToolbarBottom:
      return Qt::BottomDockWidgetArea;
    case kToolbarLeft:
      return Qt::LeftDockWidgetArea;
    case kToolbarRight:
      return Qt::RightDockWidgetArea;
    default:
      return std::nullopt;
  }
}

// The reverse; NoDockWidgetArea gives none, so RememberPlacement keeps the previous place.
std::optional<int> LocationOf(Qt::DockWidgetArea area) {
  switch (area) {
    case Qt::TopDockWidgetArea:
      return kToolbarTop;
    case Qt::BottomDockWidgetArea:
      return kToolbarBottom;
    case Qt::LeftDockWidgetArea:
      return kToolbarLeft;
    case Qt::RightDockWidgetArea:
      return kToolbarRight;
    default:
      return std::nullopt;
  }
}

// The keys of one toolbar's place.
struct PlaceSettings {
  int id;
  const Setting<std::uint32_t>& visible;
  const Setting<std::uint32_t>& location;
  const Setting<std::uint32_t>& left;
  const Setting<std::uint32_t>& top;
  const Setting<std::uint32_t>& right;
  const Setting<std::uint32_t>& bottom;
};

const PlaceSettings kMainPlace{cmd::kMainToolbar, kMainVisibleSetting, kMainLocationSetting,
                               kMainLeftSetting,  kMainTopSetting,     kMainRightSetting,
                               kMainBottomSetting};
const PlaceSettings kObjectsPlace{
    cmd::kObjectsToolbar, kObjectVisibleSetting, kObjectLocationSetting, kObjectLeftSetting,
    kObjectTopSetting,    kObjectRightSetting,   kObjectBottomSetting};

// A description from its stored place; a location that is none of the
// five keeps the toolbar's default.
std::unique_ptr<TToolbarDescr> MakeDescr(const PlaceSettings& place, const char* title) {
  // Read signed so that negative coordinates survive.
  const Rect rect{ReadSignedSetting(place.left), ReadSignedSetting(place.top),
                  ReadSignedSetting(place.right), ReadSignedSetting(place.bottom)};
  std::uint32_t location = ReadSetting(place.location);
  // Anything above kToolbarRight counts as unknown and takes the setting's default instead.
  if (location > kToolbarRight) {
    location = place.location.default_value;
  }
  return std::make_unique<TToolbarDescr>(place.id, title, static_cast<int>(location), rect);
}

void SavePlace(TToolbarManager* manager, const PlaceSettings& place) {
  TToolbarDescr* descr = FindToolbar(manager, place.id);
  if (descr == nullptr) {
    return;
  }
  // The place is refreshed from the live dock first, so a bar moved since it was last hidden is
  // saved where it is now.
  RememberPlacement(descr);
  const Rect& rect = descr->Remembered();
  // A bar never created saves 0.
  WriteSetting(place.visible, IsToolbarVisible(descr) ? 1u : 0u);
  WriteSetting(place.location, static_cast<std::uint32_t>(descr->Location()));
  WriteSignedSetting(place.left, rect.left);
  WriteSignedSetting(place.top, rect.top);
  WriteSignedSetting(place.right, rect.right);
  WriteSignedSetting(place.bottom, rect.bottom);
}

}  // namespace

TToolbarDescr::TToolbarDescr(int id, std::string title, int location, const Rect& rect)
    : id_(id), title_(std::move(title)), location_(location), rect_(rect) {}

void TToolbarDescr::Remember(int location, const Rect& rect) {
  location_ = location;
  rect_ = rect;
}

ToolbarDock* TToolbarDescr::CreateToolbar(QMainWindow* frame, const CommandActions& actions) {
  // With no gadgets no dock is made and window_ stays unset, so the bar counts as never created.
  if (gadgets_.empty()) {
    return nullptr;
  }
  auto* dock = new ToolbarDock(QString::fromStdString(title_), frame);  // owned by the frame
  QToolBar* bar = dock->Bar();
  const GlyphColors colors = GlyphColorsOf(bar->palette());
  for (const TGadgetDescr& gadget : gadgets_) {
    if (gadget.kind == GadgetKind::kSeparator) {
      bar->addSeparator();
      continue;
    }
    // Commands without an action are skipped.
    QAction* action = actions.Action(gadget.command);
    if (action == nullptr) {
      continue;
    }
    // An action that already has an icon keeps it; otherwise the glyph is recoloured to the bar's
    // palette and kept off menus.
    if (action->icon().isNull()) {
      const QImage glyph = ToolbarGlyphImage(gadget.glyph_id);
      if (!glyph.isNull()) {
        action->setIcon(QPixmap::fromImage(RecolorGlyph(glyph, colors)));
        action->setIconVisibleInMenu(false);
      }
    }
    bar->addAction(action);
  }
  // IsToolbarCreated and FindToolbarByTitle look for this window.
  window_ = dock;
  return dock;
}

TToolbarManager::TToolbarManager(QMainWindow* frame, CommandActions* actions)
    : frame_(frame), actions_(actions) {
  // Toolbars dock beside each other, never as tabs.
  frame_->setDockOptions(frame_->dockOptions() & ~QMainWindow::AllowTabbedDocks);
  g_toolbar_manager = this;
}

TToolbarManager::~TToolbarManager() {
  if (g_toolbar_manager == this) {
    g_toolbar_manager = nullptr;
  }
}

void TToolbarManager::AppendToolbar(std::unique_ptr<TToolbarDescr> descr) {
  if (descr != nullptr) {
    toolbars_.push_back(std::move(descr));
  }
}

void TToolbarManager::CreateToolbars() {
  for (const std::unique_ptr<TToolbarDescr>& descr : toolbars_) {
    descr->CreateToolbar(frame_, *actions_);
  }
}

TToolbarManager* ToolbarManager() {
  return g_toolbar_manager;
}

void BuildToolbars(TToolbarManager* manager, bool show) {
  if (manager == nullptr) {
    return;
  }
  // An empty list means no open device; roll alone decides the roll and crawl pair.
  const std::vector<int> offered = OfferedBoardCommands(CurrentBoardDevice());
  BoardButtons board;
  board.device_open = !offered.empty();
  board.roll_crawl_allowed = std::ranges::find(offered, cmd::kBoardRoll) != offered.end();
  auto main_tools = MakeDescr(kMainPlace, kMainToolsTitle);
  for (const TGadgetDescr& gadget : MainToolsGadgets(board)) {
    main_tools->AddGadget(gadget);
  }
  // The raw pointers stay valid after the move, as the manager now owns the same objects.
  TToolbarDescr* main_descr = main_tools.get();
  manager->AppendToolbar(std::move(main_tools));
  auto objects = MakeDescr(kObjectsPlace, kObjectsTitle);
  for (const TGadgetDescr& gadget : ObjectsGadgets()) {
    objects->AddGadget(gadget);
  }
  TToolbarDescr* objects_descr = objects.get();
  manager->AppendToolbar(std::move(objects));
  // Without `show` the descriptions exist but no dock is made; the bars are created when first
  // shown.
  if (!show) {
    return;
  }
  // Every bar is created, then only those whose Visible setting is set are placed and shown.
  manager->CreateToolbars();
  if (ReadSetting(kMainVisibleSetting) != 0) {
    ShowToolbarDescr(manager, main_descr, true);
  }
  if (ReadSetting(kObjectVisibleSetting) != 0) {
    ShowToolbarDescr(manager, objects_descr, true);
  }
}

void SaveToolbarLayout(TToolbarManager* manager) {
  if (manager == nullptr) {
    return;
  }
  SavePlace(manager, kMainPlace);
  SavePlace(manager, kObjectsPlace);
}

TToolbarDescr* FindToolbar(TToolbarManager* manager, int id) {
  if (manager == nullptr) {
    return nullptr;
  }
  for (const std::unique_ptr<TToolbarDescr>& descr : manager->Toolbars()) {
    if (descr->Id() == id) {
      return descr.get();
    }
  }
  return nullptr;
}

TToolbarDescr* FindToolbarByTitle(TToolbarManager* manager, const std::string& title) {
  if (manager == nullptr) {
    return nullptr;
  }
  for (const std::unique_ptr<TToolbarDescr>& descr : manager->Toolbars()) {
    // Only created bars match, as a closing dock looks itself up by its title.
    if (descr->Window() != nullptr && descr->Title() == title) {
      return descr.get();
    }
  }
  return nullptr;
}

void ShowToolbar(TToolbarManager* manager, int id, bool show) {
  if (TToolbarDescr* descr = FindToolbar(manager, id)) {
    ShowToolbarDescr(manager, descr, show);
  }
}

void ShowToolbarDescr(TToolbarManager* manager, TToolbarDescr* descr, bool show) {
  if (manager == nullptr || descr == nullptr) {
    return;
  }
  const bool visible = IsToolbarVisible(descr);
  // Hiding records the current place first, so the next show puts the bar back there.
  if (visible && !show) {
    RememberPlacement(descr);
    descr->Window()->hide();
    return;
  }
  // Already visible, or already hidden: nothing to do.
  if (visible || !show) {
    return;
  }
  ToolbarDock* dock = descr->Window();
  if (dock == nullptr) {
    dock = descr->CreateToolbar(manager->Frame(), manager->Actions());
  }
  if (dock == nullptr) {
    return;  // no gadgets, no bar
  }
  QMainWindow* frame = manager->Frame();
  const Rect& rect = descr->Remembered();
  // A docked bar is reattached at its remembered edge, upright at the sides: kToolbarLeft gives
  // LeftDockWidgetArea with Qt::Vertical.
  if (const std::optional<Qt::DockWidgetArea> area = AreaOf(descr->Location())) {
    const Qt::Orientation along =
        *area == Qt::LeftDockWidgetArea || *area == Qt::RightDockWidgetArea ? Qt::Vertical
                                                                            : Qt::Horizontal;
    dock->setFloating(false);
    frame->addDockWidget(*area, dock, along);
  } else {
    // A floating dock is first added at the top when it is in no area, then floated at the
    // remembered top-left corner.
    if (frame->dockWidgetArea(dock) == Qt::NoDockWidgetArea) {
      frame->addDockWidget(Qt::TopDockWidgetArea, dock);  // it can dock again from there
    }
    dock->setFloating(true);
    dock->move(rect.left, rect.top);
  }
  dock->show();
}

bool IsToolbarCreated(const TToolbarDescr* descr) {
  return descr != nullptr && descr->Window() != nullptr;
}

bool IsToolbarVisible(const TToolbarDescr* descr) {
  // Shown, whether or not the main window itself is on the screen.
  return IsToolbarCreated(descr) && !descr->Window()->isHidden();
}

void RememberPlacement(TToolbarDescr* descr) {
  ToolbarDock* dock = descr != nullptr ? descr->Window() : nullptr;
  // Only a dock whose parent is a main window can report its area.
  auto* frame = dock != nullptr ? qobject_cast<QMainWindow*>(dock->parentWidget()) : nullptr;
  if (frame == nullptr) {
    return;
  }
  if (dock->isFloating()) {
    // A floating bar stores its frame geometry, whose top-left corner the later move takes back.
    descr->Remember(kToolbarFloating, RectOf(dock->frameGeometry()));
    return;
  }
  // A dock in no edge area leaves the remembered place untouched.
  if (const std::optional<int> location = LocationOf(frame->dockWidgetArea(dock))) {
    descr->Remember(*location, RectOf(dock->geometry()));
  }
}

}  // namespace captrix
