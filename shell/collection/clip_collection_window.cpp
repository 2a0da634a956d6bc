#include "shell/collection/clip_collection_window.h"

#include <QApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <algorithm>

#include "document/manager/object_manager.h"
#include "document/region/region_model.h"
#include "document/text/page_object.h"
#include "document/text/text_reformat.h"
#include "document/tree/graphic_object_node.h"
#include "engine/support/messages.h"
#include "platform/fonts/code_page.h"
#include "resources/command_ids.h"
#include "shell/application/qt_ui_hooks.h"
#include "shell/collection/active_region.h"
#include "shell/collection/clip_sample.h"
#include "shell/collection/clip_sorting.h"
#include "shell/collection/clip_window.h"
#include "shell/collection/style_apply.h"
#include "shell/collection/style_editors.h"
#include "shell/collection/style_undo.h"
#include "shell/commands/command_menu.h"
#include "shell/commands/command_router.h"
#include "shell/fonts/font_dialog.h"
#include "shell/scrolling/e_scroll_window.h"
#include "shell/tool_windows/tool_window_registry.h"

namespace captrix {
namespace {

ProcessList<ClipCollectionWindow> g_collection_windows;

// The view modes of the four view commands.
struct ModeCommand {
  int id;
  std::int32_t mode;
};
constexpr ModeCommand kModeCommands[] = {{cmd::kFullInfo, view_mode::kFullInfo},
                                         {cmd::kSmallInfo, view_mode::kSmallInfo},
                                         {cmd::kLargeIcons, view_mode::kLargeIcons},
                                         {cmd::kSmallIcons, view_mode::kSmallIcons}};

// The view items both context menus end with.
std::vector<CommandMenuItem> ViewItems() {
  return {{cmd::kAutoSort, "Auto sort", {}},      {cmd::kSortByName, "Sort by name", {}},
          {cmd::kSortByType, "Sort by type", {}}, {},
          {cmd::kFullInfo, "Full Info", {}},      {cmd::kSmallInfo, "Small Info", {}},
          {cmd::kLargeIcons, "Large Icons", {}},  {cmd::kSmallIcons, "Small Icons", {}}};
}

std::vector<CommandMenuItem> StyleMenuItems() {
  return {{cmd::kApplyEffects, "Apply effects list", {}},
          {cmd::kApplyFont, "Apply font", {}},
          {cmd::kApplyFontAndEffects, "Apply font and effects list", {}},
          {},
          {cmd::kEffectsList, "Effects list...", {}},
          {cmd::kFont, "Font...", {}},
          {cmd::kStyleName, "Name...", {}},
          {},
          {cmd::kUndo, "Undo", {}},
          {cmd::kMultiUndo, "Multi-undo...", {}},
          {cmd::kRedo, "Redo", {}},
          {cmd::kMultiRedo, "Multi-redo...", {}},
          {cmd::kDeleteStyle, "Delete", {}},
          {},
          {0, "Icons...", ViewItems()}};
}

std::vector<CommandMenuItem> BackgroundMenuItems() {
  std::vector<CommandMenuItem> items = {{cmd::kAddStyle, "Add new style", {}}, {}};
  for (CommandMenuItem& item : ViewItems()) {
    items.push_back(std::move(item));
  }
  return items;
}

void WarningBeep() {
  Ui().Beep(kBeepExclamation);
}

bool IsTextStyle(const TClipWindow* tile) {
  return tile != nullptr && tile->Sample() != nullptr &&
         tile->Sample()->TypeCode() == object_type::kTextBox;
}

// Lays a text sample out again after its characters changed.
void Relayout(TGObject& sample) {
  if (sample.IsA(classes::TPageObject)) {
    auto& box = static_cast<TPageObject&>(sample);
    TReformatData reformat;
    box.BeginReformat(reformat);
    box.EndReformat(reformat, 0, false);
    reformat.Clear();
  }
}

// The sample of `tile` with no other holder, put in place; null when no
// copy can be made.
TGObject* UniqueSample(TClipWindow& tile) {
  GObjectRef unique = tile.Sample()->MakeUnique();
  if (!unique) {
    return nullptr;
  }
  TGObject* sample = unique.get();
  if (sample != tile.Sample()) {
    tile.Style().SetSample(std::move(unique));
  }
  return sample;
}

// The object of the active region a new style is made of: the focused
// node's, when it is no group and the only item selected.
TGObject* StyleSourceObject() {
  RegionModel* region = ActiveRegion();
  if (region == nullptr) {
    return nullptr;
  }
  TTreeObjectManager& objects = region->Objects();
  const TTreeObject* focus = objects.Focus();
  if (focus == nullptr || !focus->IsA(classes::TTreeGObject) || objects.SelectedCount() != 1) {
    return nullptr;
  }
  return static_cast<const TTreeGObject*>(focus)->Object();
}

// The active region has a selection (to take effects), or a selected text
// box (to take a font).
bool RegionHasSelection() {
  RegionModel* region = ActiveRegion();
  return region != nullptr && region->Objects().HasSelection();
}

bool RegionHasSelectedText() {
  RegionModel* region = ActiveRegion();
  return region != nullptr && region->Objects().SelectionHasText();
}

}  // namespace

CollectionDialogs DefaultCollectionDialogs() {
  CollectionDialogs dialogs;
  dialogs.ask_name = [](QWidget* parent, const std::string& name) -> std::optional<std::string> {
    bool ok = false;
    const QString text = QInputDialog::getText(
        parent, QStringLiteral("Style Name"), QStringLiteral("Name:"), QLineEdit::Normal,
        QString::fromStdString(CodePageToUtf8(AnsiCodePage(), name)), &ok);
    if (!ok) {
      return std::nullopt;
    }
    return Utf8ToCodePage(AnsiCodePage(), text.toStdString());
  };
  dialogs.edit_font = &RunFontDialog;
  return dialogs;
}

ClipCollectionWindow::ClipCollectionWindow(ClipCollection& collection, QWidget* host_parent)
    : collection_(collection), dialogs_(DefaultCollectionDialogs()) {
  setObjectName(QStringLiteral("ClipCollection"));
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(false);
  const int frame = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  metrics_.gap_x = std::max(frame, 1);
  metrics_.gap_y = std::max(frame, 1);
  metrics_.vertical_bar_width = bar;
  metrics_.horizontal_bar_height = bar;
  host_ = new TEScrollWindow(host_parent, this, CanvasSizing::kFullClient);  // owned by its parent
  g_collection_windows.PushFront(*this);
  collection_.SetAutoSort(true);  // a new collection sorts; a file read says otherwise
  SetUpCommands();
  auto mode = static_cast<std::int32_t>(ReadSetting(kIconTypeSetting));
  if (mode < view_mode::kSmallInfo || mode > view_mode::kLargeIcons) {
    mode = view_mode::kSmallInfo;  // a stored value no view has
  }
  SetIconType(mode);
  ArrangeClips();
}

ClipCollectionWindow::~ClipCollectionWindow() {
  WriteSetting(kIconTypeSetting, static_cast<std::uint32_t>(collection_.IconType()));
  g_collection_windows.Remove(*this);
}

ClipCollectionWindow* ClipCollectionWindow::First() {
  return g_collection_windows.First();
}

TClipWindow* ClipCollectionWindow::Tile(int index) const {
  if (index < 0 || index >= Count()) {
    return nullptr;
  }
  return tiles_[static_cast<std::size_t>(index)];
}

void ClipCollectionWindow::SetGridMetrics(const GridMetrics& metrics) {
  metrics_ = metrics;
  ArrangeClips();
}

void ClipCollectionWindow::InsertClip(std::unique_ptr<ClipStyle> style, int index) {
  const int at = index < 0 || index > Count() ? Count() : index;
  auto* tile = new TClipWindow(*style, collection_.IconType(), this);  // a child of this window
  tile->installEventFilter(this);
  collection_.InsertClip(std::move(style), at);
  tiles_.insert(tiles_.begin() + at, tile);
  tile->show();
}

std::unique_ptr<ClipStyle> ClipCollectionWindow::RemoveClip(int index) {
  TClipWindow* tile = Tile(index);
  if (tile == nullptr) {
    return nullptr;
  }
  tiles_.erase(tiles_.begin() + index);
  tile->hide();
  tile->removeEventFilter(this);
  // Deleted later: the tile may be the one whose event led here.
  tile->deleteLater();
  return collection_.RemoveClip(index);
}

void ClipCollectionWindow::RebuildTiles() {
  for (TClipWindow* tile : tiles_) {
    tile->hide();
    tile->removeEventFilter(this);
    tile->deleteLater();
  }
  tiles_.clear();
  for (int i = 0; i < collection_.ClipCount(); ++i) {
    auto* tile = new TClipWindow(*collection_.Clip(i), collection_.IconType(), this);  // a child
    tile->installEventFilter(this);
    tiles_.push_back(tile);
    tile->show();
  }
  selected_ = ClampToTiles(selected_, Count());
  ArrangeClips();
}

void ClipCollectionWindow::SetIconType(std::int32_t mode) {
  collection_.SetIconType(mode);
  for (auto it = tiles_.rbegin(); it != tiles_.rend(); ++it) {
    (*it)->SetViewMode(mode);
  }
  ArrangeClips();
}

void ClipCollectionWindow::ArrangeClips() {
  if (arranging_) {
    return;
  }
  arranging_ = true;
  const bool caret_was_shown = caret_shown_;
  caret_shown_ = false;
  std::vector<GridSize> sizes;
  for (const TClipWindow* tile : tiles_) {
    sizes.push_back({tile->width(), tile->height()});
  }
  const QSize host = host_->GetFullClientSize();
  grid_ = ArrangeGrid(sizes, {host.width(), host.height()}, metrics_);
  resize(grid_.window.width, grid_.window.height);
  for (std::size_t i = 0; i < tiles_.size(); ++i) {
    tiles_[i]->move(grid_.positions[i].x, grid_.positions[i].y);
  }
  caret_shown_ = caret_was_shown && !tiles_.empty();
  Select(selected_);
  RedrawAll();
  arranging_ = false;
}

bool ClipCollectionWindow::IsModified() const {
  if (collection_.IsModified()) {
    return true;
  }
  return std::any_of(tiles_.begin(), tiles_.end(),
                     [](const TClipWindow* tile) { return tile->IsModified(); });
}

void ClipCollectionWindow::ClearModified() {
  collection_.ClearModified();
}

void ClipCollectionWindow::RefreshSamples() {
  for (TClipWindow* tile : tiles_) {
    tile->InvalidateSample();
  }
}

void ClipCollectionWindow::RedrawAll() {
  update();
  for (TClipWindow* tile : tiles_) {
    tile->update();
  }
}

void ClipCollectionWindow::PaletteChanged() {
  for (auto it = tiles_.rbegin(); it != tiles_.rend(); ++it) {
    (*it)->update();
  }
}

int ClipCollectionWindow::HitTest(QPoint point) {
  if (tiles_.empty()) {
    selected_ = -1;
    return -1;
  }
  return HitTestGrid(grid_, Count(), {point.x(), point.y()}, {width(), height()}, metrics_,
                     selected_);
}

void ClipCollectionWindow::Select(int index) {
  selected_ = ClampToTiles(index, Count());
  if (selected_ >= 0) {
    UpdateSelectionCaret();
  }
}

QRect ClipCollectionWindow::CaretRect() const {
  const TClipWindow* tile = Selected();
  if (tile == nullptr) {
    return {};
  }
  const int fx = metrics_.gap_x * 3 / 4;
  const int fy = metrics_.gap_y * 3 / 4;
  return tile->geometry().adjusted(-fx, -fy, fx, fy);
}

void ClipCollectionWindow::UpdateSelectionCaret() {
  if (!hasFocus()) {
    return;
  }
  if (tiles_.empty()) {
    caret_shown_ = false;
    update();
    return;
  }
  selected_ = ClampToTiles(selected_, Count());
  const QRect caret = CaretRect();
  host_->ScrollToRect(caret.left(), caret.top(), caret.right() + 1, caret.bottom() + 1);
  caret_shown_ = true;
  update();
}

void ClipCollectionWindow::MoveClip(int target) {
  if (tiles_.empty()) {
    return;
  }
  target = ClampToTiles(target, Count());
  if (target == selected_) {
    return;
  }
  MarkModified();
  std::vector<std::size_t> order;
  for (int i = 0; i < Count(); ++i) {
    if (i != selected_) {
      order.push_back(static_cast<std::size_t>(i));
    }
  }
  order.insert(order.begin() + target, static_cast<std::size_t>(selected_));
  Reorder(order);
  selected_ = target;
  ArrangeClips();
  UpdateSelectionCaret();
}

bool ClipCollectionWindow::Reorder(const std::vector<std::size_t>& order) {
  bool changed = false;
  std::vector<TClipWindow*> tiles;
  // Taken out from the last, so that the indexes of the rest stay.
  std::vector<std::unique_ptr<ClipStyle>> taken(order.size());
  for (int i = Count() - 1; i >= 0; --i) {
    taken[static_cast<std::size_t>(i)] = collection_.RemoveClip(i);
  }
  for (std::size_t i = 0; i < order.size(); ++i) {
    changed = changed || order[i] != i;
    collection_.InsertClip(std::move(taken[order[i]]), static_cast<std::int32_t>(i));
    tiles.push_back(tiles_[order[i]]);
  }
  tiles_ = std::move(tiles);
  return changed;
}

void ClipCollectionWindow::AddStyle(int index) {
  TGObject* object = StyleSourceObject();
  if (object == nullptr) {
    WarningBeep();
    return;
  }
  std::unique_ptr<ClipStyle> style =
      MakeClipStyle(*object, ActiveRegion()->State().background_color, std::string_view());
  if (style == nullptr) {
    WarningBeep();
    return;
  }
  style->SetModified(true);
  MarkModified();
  const int at = index < 0 || index >= Count() ? Count() : index + 1;
  selected_ = at;
  InsertClip(std::move(style), at);
  tiles_[static_cast<std::size_t>(at)]->RenderSample();
  ArrangeClips();
  if (collection_.AutoSort()) {
    SortByType();
  }
}

void ClipCollectionWindow::DeleteStyle(int index) {
  const TClipWindow* tile = Tile(index);
  if (tile == nullptr) {
    return;
  }
  const std::string name = CodePageToUtf8(AnsiCodePage(), tile->GetName());
  if (MessageBoxFmt(HandleOf(this), "Delete style", mb::kYesNo | mb::kIconQuestion,
                    "Delete style '%s'?", name.c_str()) != mb::kIdYes) {
    return;
  }
  RemoveClip(index);
  MarkModified();
  selected_ = index;
  ArrangeClips();
}

void ClipCollectionWindow::RenameStyle(int index) {
  TClipWindow* tile = Tile(index);
  if (tile == nullptr || !dialogs_.ask_name) {
    return;
  }
  const std::optional<std::string> name = dialogs_.ask_name(this, std::string(tile->GetName()));
  if (!name) {
    return;
  }
  tile->UndoModified(undo_flag::kNow, style_undo_kind::kRename);
  tile->SetName(*name);
  MarkModified();
}

void ClipCollectionWindow::EditBackgroundColor(int index) {
  TClipWindow* tile = Tile(index);
  if (tile == nullptr) {
    return;
  }
  const std::optional<std::uint32_t> color = ChooseColorModally(this, tile->Background());
  if (!color) {
    return;
  }
  tile->UndoModified(undo_flag::kNow, style_undo_kind::kBackground);
  tile->SetBackground(*color);
  tile->update();
  MarkModified();
}

void ClipCollectionWindow::EditEffectList(int index) {
  TClipWindow* tile = Tile(index);
  if (tile == nullptr || tile->Sample() == nullptr) {
    return;
  }
  StyleEditors* editors = InstalledStyleEditors();
  if (editors == nullptr) {
    WarningBeep();
    return;
  }
  TGObject& sample = *tile->Sample();
  EffectListRef slot = EffectListRef::Share(sample.GetEffectList());
  bool accepted = false;
  if (sample.IsA(classes::TPageObject)) {
    auto& box = static_cast<TPageObject&>(sample);
    if (box.CurrentFont() == nullptr) {
      return;
    }
    accepted = editors->EditTextEffects(this, slot, tile->Background(), box.GetSampleText(),
                                        *box.CurrentFont());
  } else if (sample.IsA(classes::TGraphObject)) {
    accepted = editors->EditShapeEffects(this, slot, tile->Background(), sample);
  } else {
    return;
  }
  if (accepted) {
    tile->UndoModified(undo_flag::kNow, style_undo_kind::kEffectsBase + sample.TypeCode());
    if (TGObject* unique = UniqueSample(*tile)) {
      unique->SetEffectList(slot.get());
      Relayout(*unique);
    }
  }
  tile->InvalidateSample();
  MarkModified();
}

void ClipCollectionWindow::EditFont(int index) {
  TClipWindow* tile = Tile(index);
  if (!IsTextStyle(tile) || !dialogs_.edit_font) {
    WarningBeep();
    return;
  }
  auto& box = static_cast<TPageObject&>(*tile->Sample());
  TLFont* typing = box.CurrentFont();
  LOGFONTA font = typing->LogicalFont();
  font.lfCharSet = typing->RequestedCharSet();
  std::int32_t tilt = typing->Slant();
  std::int32_t width = typing->WidthScale();
  std::int32_t step = typing->KerningScale();
  if (dialogs_.edit_font(this, &font, &tilt, &width, &step, box.GetSampleText())) {
    DefaultTextFontSettings() = DefaultTextFont{font, tilt, width, step};
    const FontRef made = TLFont::Acquire(font, tilt, width, step);
    if (made) {
      tile->UndoModified(undo_flag::kNow, style_undo_kind::kFont);
      if (TGObject* unique = UniqueSample(*tile)) {
        static_cast<TPageObject&>(*unique).SetSelectionFont(made.get());
        Relayout(*unique);
      }
    }
  }
  tile->InvalidateSample();
  MarkModified();
}

void ClipCollectionWindow::Sort(bool by_type) {
  std::vector<SortKey> keys;
  for (TClipWindow* tile : tiles_) {
    // The keys are the samples' as they are now.
    tile->RenderSample();
    keys.push_back({std::string(tile->GetName()), tile->ZoomFactor(), tile->FontSize()});
  }
  if (Reorder(by_type ? OrderByType(keys) : OrderByName(keys))) {
    MarkModified();
  }
  ArrangeClips();
}

void ClipCollectionWindow::SortByName() {
  Sort(false);
}

void ClipCollectionWindow::SortByType() {
  Sort(true);
}

void ClipCollectionWindow::ToggleAutoSort() {
  collection_.SetAutoSort(!collection_.AutoSort());
  if (collection_.AutoSort()) {
    SortByType();
  }
}

void ClipCollectionWindow::Apply(int index, StyleParts parts) {
  const TClipWindow* tile = Tile(index);
  RegionModel* region = ActiveRegion();
  if (tile == nullptr || tile->Sample() == nullptr || region == nullptr ||
      !ApplyStyleToSelection(*tile->Sample(), *region, parts)) {
    WarningBeep();
  }
}

void ClipCollectionWindow::ApplyFontAndEffects(int index) {
  Apply(index, StyleParts::kFontAndEffects);
}

void ClipCollectionWindow::ApplyFont(int index) {
  Apply(index, StyleParts::kFont);
}

void ClipCollectionWindow::ApplyEffects(int index) {
  Apply(index, StyleParts::kEffects);
}

void ClipCollectionWindow::SetUpCommands() {
  CommandTable& commands = Commands();
  const auto selected = [this](CommandState& state) { state.enabled = Selected() != nullptr; };
  const auto text_style = [this](CommandState& state) { state.enabled = IsTextStyle(Selected()); };
  commands.On(
      cmd::kAddStyle, [this] { AddStyle(selected_); },
      [](CommandState& state) { state.enabled = StyleSourceObject() != nullptr; });
  commands.On(
      cmd::kDeleteStyle, [this] { DeleteStyle(selected_); }, selected);
  commands.On(
      cmd::kApplyEffects, [this] { ApplyEffects(selected_); },
      [this](CommandState& state) {
        state.enabled = Selected() != nullptr && RegionHasSelection();
      });
  const auto font_to_text = [this](CommandState& state) {
    state.enabled = IsTextStyle(Selected()) && RegionHasSelectedText();
  };
  commands.On(
      cmd::kApplyFont, [this] { ApplyFont(selected_); }, font_to_text);
  commands.On(
      cmd::kApplyFontAndEffects, [this] { ApplyFontAndEffects(selected_); }, font_to_text);
  commands.On(
      cmd::kStyleName, [this] { RenameStyle(selected_); }, selected);
  commands.On(
      cmd::kEffectsList, [this] { EditEffectList(selected_); }, selected);
  commands.On(
      cmd::kFont, [this] { EditFont(selected_); }, text_style);
  commands.On(cmd::kBackgroundColor, [this] { EditBackgroundColor(selected_); });
  commands.On(
      cmd::kAutoSort, [this] { ToggleAutoSort(); },
      [this](CommandState& state) { state.checked = collection_.AutoSort(); });
  commands.On(
      cmd::kSortByType, [this] { SortByType(); }, selected);
  commands.On(
      cmd::kSortByName, [this] { SortByName(); }, selected);
  for (const ModeCommand& command : kModeCommands) {
    const std::int32_t mode = command.mode;
    commands.On(
        command.id, [this, mode] { SetIconType(mode); },
        [this, mode](CommandState& state) { state.checked = collection_.IconType() == mode; });
  }
  const auto step = [this](void (TClipWindow::*action)()) {
    return [this, action] {
      if (TClipWindow* tile = Selected()) {
        (tile->*action)();
      } else {
        WarningBeep();
      }
    };
  };
  const auto can_undo = [this](CommandState& state) {
    state.enabled = Selected() != nullptr && Selected()->CanUndo();
  };
  const auto can_redo = [this](CommandState& state) {
    state.enabled = Selected() != nullptr && Selected()->CanRedo();
  };
  commands.On(cmd::kUndo, step(&TClipWindow::Undo), can_undo);
  commands.On(cmd::kMultiUndo, step(&TClipWindow::MultiUndo), can_undo);
  commands.On(cmd::kRedo, step(&TClipWindow::Redo), can_redo);
  commands.On(cmd::kMultiRedo, step(&TClipWindow::MultiRedo), can_redo);
}

QMenu& ClipCollectionWindow::StyleMenu() {
  if (!menu_router_) {
    // The commands of this window, then of the frame around it.
    menu_router_ = std::make_unique<CommandRouter>([this] {
      std::vector<const CommandTarget*> chain;
      for (const QWidget* widget = this; widget != nullptr; widget = widget->parentWidget()) {
        if (const auto* target = dynamic_cast<const CommandTarget*>(widget)) {
          chain.push_back(target);
        }
      }
      return chain;
    });
  }
  if (!style_menu_) {
    style_menu_ = BuildCommandMenu(StyleMenuItems(), *menu_router_);
  }
  return *style_menu_;
}

QMenu& ClipCollectionWindow::BackgroundMenu() {
  StyleMenu();  // makes the router both share
  if (!background_menu_) {
    background_menu_ = BuildCommandMenu(BackgroundMenuItems(), *menu_router_);
  }
  return *background_menu_;
}

void ClipCollectionWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  if (caret_shown_ && Selected() != nullptr) {
    painter.fillRect(CaretRect(), Qt::gray);
  }
}

void ClipCollectionWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!window()->isMinimized()) {
    ArrangeClips();
  }
}

void ClipCollectionWindow::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  if (modifiers & Qt::ControlModifier) {
    QWidget::keyPressEvent(event);  // the region editor's zoom keys
    return;
  }
  std::optional<GridKey> key;
  switch (event->key()) {
    case Qt::Key_Left:
      key = GridKey::kLeft;
      break;
    case Qt::Key_Right:
      key = GridKey::kRight;
      break;
    case Qt::Key_Up:
      key = GridKey::kUp;
      break;
    case Qt::Key_Down:
      key = GridKey::kDown;
      break;
    case Qt::Key_PageUp:
      key = GridKey::kPageUp;
      break;
    case Qt::Key_PageDown:
      key = GridKey::kPageDown;
      break;
    case Qt::Key_Home:
      key = GridKey::kHome;
      break;
    case Qt::Key_End:
      key = GridKey::kEnd;
      break;
    default:
      break;
  }
  const bool shift = (modifiers & Qt::ShiftModifier) != 0;
  if (key) {
    const int target = KeyTarget(*key, selected_, Count(), grid_.columns, grid_.rows);
    if (shift) {
      MoveClip(target);
    } else {
      Select(target);
    }
    return;
  }
  if (!shift) {
    switch (event->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        EditEffectList(selected_);
        return;
      case Qt::Key_Insert:
        AddStyle(selected_);
        return;
      case Qt::Key_Delete:
        DeleteStyle(selected_);
        return;
      default:
        break;
    }
  }
  QWidget::keyPressEvent(event);
}

void ClipCollectionWindow::LeftPressed(QPoint point) {
  selected_ = HitTest(point);
  setFocus(Qt::MouseFocusReason);
  UpdateSelectionCaret();
  dragging_ = selected_ >= 0;
}

void ClipCollectionWindow::RightPressed(QPoint point) {
  selected_ = HitTest(point);
  setFocus(Qt::MouseFocusReason);
  UpdateSelectionCaret();
  const TClipWindow* tile = Selected();
  QMenu& menu =
      tile != nullptr && tile->geometry().contains(point) ? StyleMenu() : BackgroundMenu();
  menu.popup(mapToGlobal(point));
}

void ClipCollectionWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    LeftPressed(event->position().toPoint());
  } else if (event->button() == Qt::RightButton) {
    RightPressed(event->position().toPoint());
  }
}

void ClipCollectionWindow::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_ && (event->modifiers() & Qt::ShiftModifier)) {
    MoveClip(HitTest(event->position().toPoint()));
  }
}

void ClipCollectionWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (!dragging_ || event->button() != Qt::LeftButton) {
    return;
  }
  dragging_ = false;
  if (event->modifiers() & Qt::ShiftModifier) {
    MoveClip(HitTest(event->position().toPoint()));
  }
}

void ClipCollectionWindow::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    return;
  }
  selected_ = HitTest(event->position().toPoint());
  setFocus(Qt::MouseFocusReason);
  UpdateSelectionCaret();
  AddStyle(selected_);
}

void ClipCollectionWindow::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  UpdateSelectionCaret();
}

void ClipCollectionWindow::focusOutEvent(QFocusEvent* event) {
  caret_shown_ = false;
  dragging_ = false;
  update();
  QWidget::focusOutEvent(event);
}

bool ClipCollectionWindow::eventFilter(QObject* watched, QEvent* event) {
  auto* tile = qobject_cast<QWidget*>(watched);
  if (tile == nullptr || tile->parentWidget() != this) {
    return QWidget::eventFilter(watched, event);
  }
  const auto point = [tile, event] {
    return tile->mapToParent(static_cast<QMouseEvent*>(event)->position().toPoint());
  };
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton) {
        LeftPressed(point());
      } else if (mouse->button() == Qt::RightButton) {
        RightPressed(point());
        return true;
      }
      break;
    }
    case QEvent::MouseMove:
      if (dragging_ && (static_cast<QMouseEvent*>(event)->modifiers() & Qt::ShiftModifier)) {
        MoveClip(HitTest(point()));
      }
      break;
    case QEvent::MouseButtonRelease:
      if (dragging_ && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        dragging_ = false;
        if (static_cast<QMouseEvent*>(event)->modifiers() & Qt::ShiftModifier) {
          MoveClip(HitTest(point()));
        }
      }
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace captrix
