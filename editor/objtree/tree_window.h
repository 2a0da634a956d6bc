#pragma once

#include <QWidget>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/support/setting.h"
#include "shell/commands/command_table.h"
#include "shell/support/window_frame.h"

namespace captrix {

class TObjectBox;
class TStatusList;
class TTreeManager;

// Where the objects tree window keeps its place (its visibility is
// kTreeWindowVisible, which the start-up restore reads too).
namespace tree_window {
inline constexpr Setting<std::uint32_t> kWidth{"TREE_WINDOW", "Width", 200};
inline constexpr Setting<std::uint32_t> kHeight{"TREE_WINDOW", "Height", 300};
inline constexpr Setting<std::uint32_t> kLeft{"TREE_WINDOW", "Left", 400};
inline constexpr Setting<std::uint32_t> kTop{"TREE_WINDOW", "Top", 10};
inline constexpr int kObjectBoxId = 7001;
inline constexpr int kStatusListId = 7002;
inline constexpr int kStateColumns = 3;

// A saved coordinate pulled back so that a window `size` long fits a
// screen `screen` long, never below 0.
std::int32_t ClampToScreen(std::int32_t saved, std::int32_t size, std::int32_t screen);

// What the window's first place keeps clear of, in this order, each a
// group of rectangles on the screen: the title-bar buttons of the windows
// in the main window's work area (the regions it serves), what those
// windows show, then the rest of their frames.
using KeepClear = std::span<const std::vector<Rect>>;

// The area `place` covers of each group of `keep_clear`, in its order.
std::vector<std::int64_t> CoveredOfEach(const Rect& place, KeepClear keep_clear);

// The window's place, frame included, when the settings hold none: of
// the places within the main window's work area `work` (below its menu bar
// and toolbars; the screen when `work` is empty, no main window shown) at
// the default corner (kLeft, kTop) from its top left, or against its edges
// and those of `keep_clear`, the one that covers the least of the first
// group of `keep_clear`, then of the next, and so on; of those alike, the
// nearest the default corner. Each place is held within the work area
// where it fits, then on `screen`.
Rect FirstPlace(std::int32_t width, std::int32_t height, const Rect& work, const Rect& screen,
                KeepClear keep_clear = {});
}  // namespace tree_window

// The floating "Objects Tree" window: the object tree of the active
// region (an object box) with the state icons of its rows (a status list)
// on its left. It answers the region's edit commands (undo, redo, delete,
// cut, copy, paste) on the tree it shows, so that the main window's
// accelerators work while it has the focus. One instance for the program;
// its close box only hides it; it keeps its place and visibility in
// "TREE_WINDOW", the place as its outer rectangle, frame included.
// User-interface thread only.
class TLTreeWindow final : public QWidget, public CommandTarget {
 public:
  // Placed from the settings on the screen of `parent`, bound to `manager`
  // (null: none).
  TLTreeWindow(QWidget* parent, TTreeManager* manager);
  // Detaches the manager and writes the settings, unless already written.
  ~TLTreeWindow() override;

  TObjectBox& ObjectBox() const { return *object_box_; }
  TStatusList& StatusList() const { return *status_list_; }
  // Shows `manager`'s tree from now on (null: none).
  void SetManager(TTreeManager* manager);
  // Writes "Visible" (as the window was when last closed, else as it is
  // now), "Left", "Top", "Width" and
  // "Height".
  void SaveSettings();
  // At its first place, the window moves off the buttons and the contents
  // of the windows in the main window's work area it covers, to a first
  // place as they stand now that covers less of them.
  void KeepClearOfTheWorkAreaWindows();

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void InstallCommands();
  // Where the window opens with no stored place, as the main window stands
  // now (tree_window::FirstPlace).
  QRect FirstPlaceNow() const;
  // A window shown over the main window's menu titles (a place taken while
  // the main window was maximised, once it is not) takes its first place
  // as the main window stands now: a tool window never hides the menus.
  void KeepClearOfTheMenuTitles();

  // First: the children made below send the window events.
  FramingWatch framing_;
  TObjectBox* object_box_;    // a child
  TStatusList* status_list_;  // a child
  bool saved_ = false;
  // The outer rectangle the window was placed at from the settings.
  QRect placed_;
  // Placed at its first place, the settings holding none.
  bool first_place_ = false;
  // Whether the window was open when last closed; none once shown again.
  std::optional<bool> visible_at_close_;
};

// The window, or null while none exists.
TLTreeWindow* TreeWindowInstance();
// Shows the window for `manager`, making it (a child of the main window)
// when none exists; none while the program was started hidden or
// minimised.
TLTreeWindow* ShowTreeWindow(TTreeManager* manager);
// A region window that becomes active hands its manager here: a visible
// tree window shows that region's tree.
void FollowActiveRegion(TTreeManager* manager);

// Registers the objects tree window with the tool-window registry for its
// lifetime; the program's parts hold one.
class TreeWindowInstaller {
 public:
  TreeWindowInstaller();
  ~TreeWindowInstaller();
  TreeWindowInstaller(const TreeWindowInstaller&) = delete;
  TreeWindowInstaller& operator=(const TreeWindowInstaller&) = delete;
};

}  // namespace captrix
