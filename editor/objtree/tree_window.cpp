#include "editor/objtree/tree_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QMetaObject>
#include <QPointer>
#include <QScreen>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

#include "editor/objtree/object_box.h"
#include "editor/objtree/status_list.h"
#include "editor/objtree/tree_icons.h"
#include "engine/support/resource_strings.h"
#include "resources/command_ids.h"
#include "resources/string_ids.h"
#include "shell/application/captrix_app.h"
#include "shell/frame/main_frame.h"
#include "shell/mdi/mdi_children_shown.h"
#include "shell/support/menu_titles.h"
#include "shell/support/qt_rect.h"
#include "shell/support/window_frame.h"
#include "shell/support/window_icon.h"
#include "shell/support/window_places.h"
#include "shell/tool_windows/tool_window_registry.h"
#include "shell/tool_windows/tree_window_module.h"

namespace captrix {
namespace {

QPointer<TLTreeWindow> g_tree_window;

// The registry's view of the window.
class TreeWindowRegistration final : public TreeWindowModule {
 public:
  QWidget* Window() const override { return g_tree_window.data(); }
  void ResetWindow() override {
    const std::unique_ptr<TLTreeWindow> closed(g_tree_window.data());
    g_tree_window = nullptr;
  }

 protected:
  void CreateOrShow(TTreeManager* manager) override {
    if (g_tree_window == nullptr) {
      CaptrixApp* application = Application();
      QWidget* parent = application != nullptr ? application->MainWindow() : nullptr;
      g_tree_window = new TLTreeWindow(parent, manager);
    }
    g_tree_window->SetManager(manager);
    g_tree_window->showNormal();
  }
};

TreeWindowRegistration g_registration;

// The region's edit commands the window answers, so that the main
// window's accelerators of them act on the tree while it has the focus.
constexpr int kEditCommands[] = {cmd::kUndo,       cmd::kMultiUndo,     cmd::kRedo,
                                 cmd::kMultiRedo,  cmd::kDeleteObjects, cmd::kCopyObjects,
                                 cmd::kCutObjects, cmd::kPasteObjects};

// The main window's work area on the screen, below its menu bar and
// toolbars; empty while `parent` is no main window shown.
Rect MainWorkArea(QWidget* parent) {
  auto* main = qobject_cast<QMainWindow*>(parent);
  if (main == nullptr || !main->isVisible() || main->centralWidget() == nullptr) {
    return {};
  }
  // Toolbars added just before are laid out only now.
  if (QLayout* layout = main->layout()) {
    layout->activate();
  }
  const QWidget* work = main->centralWidget();
  return RectOf(QRect(work->mapToGlobal(QPoint(0, 0)), work->size()));
}

// What a first place in `parent`'s work area keeps clear of (the groups
// of tree_window::KeepClear): the windows there, the regions the tree
// serves among them; none while `parent` is no main window shown.
std::vector<std::vector<Rect>> WorkAreaWindows(QWidget* parent) {
  const auto* main = qobject_cast<QMainWindow*>(parent);
  const auto* area = main != nullptr && main->isVisible()
                         ? qobject_cast<const QMdiArea*>(main->centralWidget())
                         : nullptr;
  if (area == nullptr) {
    return {};
  }
  MdiChildrenShown shown = ChildrenShownIn(*area);
  return {std::move(shown.title_bar_buttons), std::move(shown.documents), std::move(shown.frames)};
}

}  // namespace

namespace tree_window {
std::int32_t ClampToScreen(std::int32_t saved, std::int32_t size, std::int32_t screen) {
  return std::max(0, std::min(saved, screen - size));
}

std::vector<std::int64_t> CoveredOfEach(const Rect& place, KeepClear keep_clear) {
  std::vector<std::int64_t> covered;
  covered.reserve(keep_clear.size());
  for (const std::vector<Rect>& group : keep_clear) {
    covered.push_back(CoveredArea(place, group));
  }
  return covered;
}

Rect FirstPlace(std::int32_t width, std::int32_t height, const Rect& work, const Rect& screen,
                KeepClear keep_clear) {
  const PlaceSize size{width, height};
  const Rect area = work.IsEmpty() ? screen : work;
  const auto held = [&](std::int64_t x, std::int64_t y) {
    const Rect in_area = HeldOnScreen(x, y, size, area, 0);
    const std::int32_t left =
        screen.left + ClampToScreen(in_area.left - screen.left, width, screen.Width());
    const std::int32_t top =
        screen.top + ClampToScreen(in_area.top - screen.top, height, screen.Height());
    return Rect{left, top, left + width, top + height};
  };
  const Rect corner = held(std::int64_t{area.left} + kLeft.default_value,
                           std::int64_t{area.top} + kTop.default_value);
  std::vector<Rect> edges;
  for (const std::vector<Rect>& group : keep_clear) {
    edges.insert(edges.end(), group.begin(), group.end());
  }
  // The default corner first; then against the edges, each also level
  // with the corner across or along, where a window moved off what it
  // covers stands nearest it.
  std::vector<Rect> places{corner};
  for (const Rect& place : PlacesAgainstEdges(size, area, edges, 0)) {
    places.push_back(held(place.left, place.top));
    places.push_back(held(place.left, corner.top));
    places.push_back(held(corner.left, place.top));
  }
  std::vector<std::int64_t> best_rank;
  Rect best = corner;
  for (const Rect& place : places) {
    std::vector<std::int64_t> rank = CoveredOfEach(place, keep_clear);
    rank.push_back(std::abs(std::int64_t{place.left} - corner.left) +
                   std::abs(std::int64_t{place.top} - corner.top));
    if (best_rank.empty() || rank < best_rank) {
      best_rank = std::move(rank);
      best = place;
    }
  }
  return best;
}
}  // namespace tree_window

TLTreeWindow::TLTreeWindow(QWidget* parent, TTreeManager* manager)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      object_box_(new TObjectBox(this, tree_window::kObjectBoxId, manager)),
      status_list_(new TStatusList(this, tree_window::kStatusListId, tree_window::kStateColumns)) {
  setWindowTitle(QString::fromStdString(LoadResString(ids::kObjectsTreeCaption)));
  setWindowIcon(WindowIconOf(tree_icon::kWindow));
  setAttribute(Qt::WA_ShowWithoutActivating);
  object_box_->SetStatusList(status_list_);
  status_list_->SetTreeBox(object_box_);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->setSpacing(1);
  status_list_->setFixedWidth(status_list_->PreferredWidth());
  layout->addWidget(status_list_);
  layout->addWidget(object_box_, 1);

  const QScreen* screen = parent != nullptr && parent->screen() != nullptr
                              ? parent->screen()
                              : QGuiApplication::primaryScreen();
  const QRect area = screen != nullptr ? screen->geometry() : QRect(0, 0, 1024, 768);
  const auto width = static_cast<std::int32_t>(ReadSetting(tree_window::kWidth));
  const auto height = static_cast<std::int32_t>(ReadSetting(tree_window::kHeight));
  if (IsSettingStored(tree_window::kLeft) || IsSettingStored(tree_window::kTop)) {
    const std::int32_t left =
        tree_window::ClampToScreen(ReadSignedSetting(tree_window::kLeft), width, area.width());
    const std::int32_t top =
        tree_window::ClampToScreen(ReadSignedSetting(tree_window::kTop), height, area.height());
    // The stored rectangle is the window's outer one, frame included.
    placed_ = QRect(left, top, width, height);
  } else {
    first_place_ = true;
    placed_ = FirstPlaceNow();
  }
  SetOuterRect(*this, placed_);
  if (parent != nullptr) {
    // Its place is kept clear of the main window's menus as that window
    // moves, is maximised and brought back.
    parent->window()->installEventFilter(this);
  }
  InstallCommands();
  // Leaving the program ends a band or a drag in the tree.
  connect(qApp, &QGuiApplication::applicationStateChanged, this,
          [this](Qt::ApplicationState state) {
            if (state != Qt::ApplicationActive) {
              object_box_->CancelMouseMode();
            }
          });
}

TLTreeWindow::~TLTreeWindow() {
  object_box_->SetManager(nullptr);
  if (!saved_) {
    SaveSettings();
  }
}

QRect TLTreeWindow::FirstPlaceNow() const {
  QWidget* parent = parentWidget();
  const QScreen* screen = parent != nullptr && parent->screen() != nullptr
                              ? parent->screen()
                              : QGuiApplication::primaryScreen();
  const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  return ToQRect(
      tree_window::FirstPlace(static_cast<std::int32_t>(ReadSetting(tree_window::kWidth)),
                              static_cast<std::int32_t>(ReadSetting(tree_window::kHeight)),
                              MainWorkArea(parent), RectOf(area), WorkAreaWindows(parent)));
}

void TLTreeWindow::InstallCommands() {
  // The keys are the main window's, whose shortcuts stay active while this
  // tool window of it is: shortcuts of its own for them would make each key
  // ambiguous. Its commands reach the window along the routing chain from
  // the focus; the object box answers them.
  for (const int id : kEditCommands) {
    Commands().On(
        id, [this, id] { object_box_->RunCommand(id); },
        [this, id](CommandState& state) {
          const CommandTarget& box = *object_box_;
          if (!box.Commands().Enable(id, state)) {
            state.enabled = false;
          }
        });
  }
}

void TLTreeWindow::SetManager(TTreeManager* manager) {
  object_box_->SetManager(manager);
  status_list_->update();
}

void TLTreeWindow::SaveSettings() {
  saved_ = true;
  const bool visible = visible_at_close_.value_or(isVisible());
  WriteSetting(kTreeWindowVisible, visible ? 1 : 0);
  const QRect place = OuterRectOf(*this);
  WriteSignedSetting(tree_window::kLeft, place.x());
  WriteSignedSetting(tree_window::kTop, place.y());
  WriteSignedSetting(tree_window::kWidth, place.width());
  WriteSignedSetting(tree_window::kHeight, place.height());
}

void TLTreeWindow::closeEvent(QCloseEvent* event) {
  // A close only hides the window. The registry closes it at the end and
  // then destroys it, which records whether it was open.
  visible_at_close_ = isVisible();
  event->ignore();
  hide();
}

bool TLTreeWindow::event(QEvent* event) {
  // Placed before the window manager framed it, with another window's
  // frame standing in for its own: now placed with its own.
  if (framing_.JustFramed(*this, *event)) {
    // The main window, shown just before, has settled where it stands by
    // now.
    if (first_place_) {
      placed_ = FirstPlaceNow();
    }
    SetOuterRect(*this, placed_);
    KeepClearOfTheMenuTitles();
  }
  return QWidget::event(event);
}

bool TLTreeWindow::eventFilter(QObject* watched, QEvent* event) {
  if (parentWidget() != nullptr && watched == parentWidget()->window()) {
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::WindowStateChange:
        KeepClearOfTheMenuTitles();
        KeepClearOfTheWorkAreaWindows();
        break;
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TLTreeWindow::KeepClearOfTheMenuTitles() {
  if (!isVisible() || parentWidget() == nullptr) {
    return;
  }
  const Rect place = RectOf(OuterRectOf(*this));
  for (const Rect& title : MenuTitlesOf(*parentWidget()->window())) {
    if (Overlaps(place, title)) {
      first_place_ = true;
      placed_ = FirstPlaceNow();
      SetOuterRect(*this, placed_);
      return;
    }
  }
}

void TLTreeWindow::KeepClearOfTheWorkAreaWindows() {
  // Only at its first place, where the program put it: a place stored or
  // taken by the person stays theirs.
  if (!isVisible() || !first_place_ || OuterRectOf(*this) != placed_) {
    return;
  }
  // A minimised main window shows no work area; a move then would bring
  // the tree, and the window manager with it the main window, back.
  if (parentWidget() == nullptr || parentWidget()->window()->isMinimized()) {
    return;
  }
  const std::vector<std::vector<Rect>> windows = WorkAreaWindows(parentWidget());
  const std::vector<std::int64_t> covered = tree_window::CoveredOfEach(RectOf(placed_), windows);
  if (std::all_of(covered.begin(), covered.end(), [](std::int64_t area) { return area == 0; })) {
    return;
  }
  const QRect next = FirstPlaceNow();
  if (tree_window::CoveredOfEach(RectOf(next), windows) < covered) {
    placed_ = next;
    SetOuterRect(*this, placed_);
  }
}

void TLTreeWindow::showEvent(QShowEvent* event) {
  visible_at_close_.reset();
  QWidget::showEvent(event);
}

TLTreeWindow* TreeWindowInstance() {
  return g_tree_window.data();
}

TLTreeWindow* ShowTreeWindow(TTreeManager* manager) {
  g_registration.ShowTreeWindow(manager);
  return g_tree_window.data();
}

void FollowActiveRegion(TTreeManager* manager) {
  if (g_tree_window != nullptr && g_tree_window->isVisible()) {
    g_tree_window->SetManager(manager);
    // A region window comes up or to the front where the tree may stand;
    // it has its place and size once the step that activated it is done.
    TLTreeWindow* window = g_tree_window.data();
    QMetaObject::invokeMethod(
        window, [window] { window->KeepClearOfTheWorkAreaWindows(); }, Qt::QueuedConnection);
  }
}

TreeWindowInstaller::TreeWindowInstaller() {
  RegisterToolWindow(&g_registration);
}

TreeWindowInstaller::~TreeWindowInstaller() {
  UnregisterToolWindow(&g_registration);
  g_registration.ResetWindow();
}

}  // namespace captrix
