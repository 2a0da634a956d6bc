#pragma once

#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/support/setting.h"
#include "shell/toolbars/toolbar_dock.h"
#include "shell/toolbars/toolbar_gadgets.h"

class QMainWindow;

namespace captrix {

class CommandActions;

// Where a toolbar stands: floating, or docked at one of the four edges.
inline constexpr int kToolbarFloating = 0;
inline constexpr int kToolbarTop = 1;
inline constexpr int kToolbarBottom = 2;
inline constexpr int kToolbarLeft = 3;
inline constexpr int kToolbarRight = 4;

// The remembered places of the two toolbars.
inline constexpr Setting<std::uint32_t> kMainLeftSetting{"TOOLBARS", "MainLeft", 0};
inline constexpr Setting<std::uint32_t> kMainTopSetting{"TOOLBARS", "MainTop", 0};
inline constexpr Setting<std::uint32_t> kMainRightSetting{"TOOLBARS", "MainRight", 0};
inline constexpr Setting<std::uint32_t> kMainBottomSetting{"TOOLBARS", "MainBottom", 0};
inline constexpr Setting<std::uint32_t> kMainLocationSetting{"TOOLBARS", "MainLocation",
                                                             kToolbarTop};
inline constexpr Setting<std::uint32_t> kMainVisibleSetting{"TOOLBARS", "MainVisible", 1};
inline constexpr Setting<std::uint32_t> kObjectLeftSetting{"TOOLBARS", "ObjectLeft", 0};
inline constexpr Setting<std::uint32_t> kObjectTopSetting{"TOOLBARS", "ObjectTop", 0};
inline constexpr Setting<std::uint32_t> kObjectRightSetting{"TOOLBARS", "ObjectRight", 0};
inline constexpr Setting<std::uint32_t> kObjectBottomSetting{"TOOLBARS", "ObjectBottom", 0};
inline constexpr Setting<std::uint32_t> kObjectLocationSetting{"TOOLBARS", "ObjectLocation",
                                                               kToolbarBottom};
inline constexpr Setting<std::uint32_t> kObjectVisibleSetting{"TOOLBARS", "ObjectVisible", 1};

// The titles of the two toolbars.
inline constexpr const char* kMainToolsTitle = "Main tools";
inline constexpr const char* kObjectsTitle = "Objects";

// One toolbar: its id (the command that shows and hides it), title,
// gadgets, and where it stood last: its location and its rectangle, a
// floating bar's in screen coordinates, a docked bar's in the main window's.
// User-interface thread only.
class TToolbarDescr {
 public:
  TToolbarDescr(int id, std::string title, int location, const Rect& rect);

  int Id() const { return id_; }
  const std::string& Title() const { return title_; }
  int Location() const { return location_; }
  const Rect& Remembered() const { return rect_; }
  void Remember(int location, const Rect& rect);

  void AddGadget(const TGadgetDescr& gadget) { gadgets_.push_back(gadget); }
  const std::vector<TGadgetDescr>& Gadgets() const { return gadgets_; }

  // Makes the toolbar window under `frame`: a button per button gadget
  // (the command's action, shared with the menus, with its glyph) and the
  // separators. Null when there are no gadgets.
  ToolbarDock* CreateToolbar(QMainWindow* frame, const CommandActions& actions);
  // The toolbar window, null until made.
  ToolbarDock* Window() const { return window_.data(); }

 private:
  int id_;
  std::string title_;
  int location_;
  Rect rect_;
  std::vector<TGadgetDescr> gadgets_;
  QPointer<ToolbarDock> window_;  // owned by the main window
};

// The toolbars of the main window: their descriptions, in building order.
// One process-wide instance, made with the main window and deleted when it
// goes; the toolbar windows belong to the main window. User-interface
// thread only.
class TToolbarManager {
 public:
  // `actions` are the main window's, whose buttons the toolbars share.
  TToolbarManager(QMainWindow* frame, CommandActions* actions);
  ~TToolbarManager();
  TToolbarManager(const TToolbarManager&) = delete;
  TToolbarManager& operator=(const TToolbarManager&) = delete;

  // Appends `descr` at the end; null is ignored.
  void AppendToolbar(std::unique_ptr<TToolbarDescr> descr);
  // Makes the window of every description, in list order.
  void CreateToolbars();

  const std::vector<std::unique_ptr<TToolbarDescr>>& Toolbars() const { return toolbars_; }
  QMainWindow* Frame() const { return frame_; }
  CommandActions& Actions() const { return *actions_; }

 private:
  QMainWindow* frame_;
  CommandActions* actions_;
  std::vector<std::unique_ptr<TToolbarDescr>> toolbars_;
};

// The one toolbar manager, null while there is none.
TToolbarManager* ToolbarManager();

// Builds "Main tools" and "Objects" from their gadgets and the "TOOLBARS"
// settings (the board buttons as the current board device allows); with
// `show`, makes their windows and shows those stored as visible at their
// stored places.
void BuildToolbars(TToolbarManager* manager, bool show);
// Writes each toolbar's visibility, location and rectangle.
void SaveToolbarLayout(TToolbarManager* manager);

TToolbarDescr* FindToolbar(TToolbarManager* manager, int id);
// The description whose window exists and whose title is `title` exactly.
TToolbarDescr* FindToolbarByTitle(TToolbarManager* manager, const std::string& title);
void ShowToolbar(TToolbarManager* manager, int id, bool show);
// Hiding first records where the bar stood; showing makes the window when
// needed and puts it at the remembered place (floating at the remembered
// position, or docked at the remembered edge).
void ShowToolbarDescr(TToolbarManager* manager, TToolbarDescr* descr, bool show);
bool IsToolbarCreated(const TToolbarDescr* descr);
bool IsToolbarVisible(const TToolbarDescr* descr);
// Records where the bar stands now; a bar that is not in the main window's
// docking leaves the description as it is.
void RememberPlacement(TToolbarDescr* descr);

}  // namespace captrix
