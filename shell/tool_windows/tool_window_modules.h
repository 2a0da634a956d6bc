#pragma once

#include <QWidget>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/support/setting.h"
#include "shell/tool_dialogs/tool_dialog_settings.h"

namespace captrix {

class TToolDialog;

// The sections of the Windows menu that hold the tool windows' items,
// after the toolbars, in menu order; a separator stands before each.
enum class ToolWindowMenuSection { kRegionWindows, kEffectTools };

// A tool window's item in the Windows menu: its text ('&' marks the
// mnemonic), its section and its place there (lower first).
struct ToolWindowMenuItem {
  std::string_view text{};
  ToolWindowMenuSection section = ToolWindowMenuSection::kEffectTools;
  int position = 0;
};

// The help topic of a tool window's command: its title (empty: the menu
// text's) and what the command does, where it is found and how to use it,
// in paragraphs parted by a blank line.
struct ToolWindowHelp {
  std::string_view title{};
  std::string_view text{};
};

// A tool window's row in the registry, declared by its module: the
// Windows menu command that names it with what the command shows of it,
// where the start-up restore reopens it and the end closes it among the
// others, and "Visible" and "Iconic" of its settings section as the
// restore reads them (none: never restored minimised).
struct ToolWindowRow {
  int command = 0;
  ToolWindowMenuItem menu{};
  // The status line's text, then after "\n" the tool tip where it is not
  // the menu text, as the string table writes a command's hint.
  std::string_view hint{};
  ToolWindowHelp help{};
  // Lower first; rows of one order keep the order they registered in.
  int restore_order = 0;
  Setting<std::uint32_t> visible{};
  std::optional<Setting<std::uint32_t>> iconic{};
  // The main window is activated again after the menu command shows or
  // hides the window (the objects tree, a window of its own beside it).
  bool reactivates_main_window = false;
};

// `row` for a tool window that is a persistent tool dialog keeping its
// state in `section`.
constexpr ToolWindowRow ToolDialogRow(ToolWindowRow row, const ToolDialogSettings& section) {
  row.visible = section.visible;
  row.iconic = section.iconic;
  return row;
}

// Who shows a tool window: the menu command, or the start-up restore of
// the windows open at the last exit.
enum class ToolWindowShow { kMenu, kRestore };

// A single-instance tool window as its module hands it to the registry:
// its row, its current window, forgetting it once the registry has closed
// it, and showing it. The modules (colour and effect editors, region
// editor) implement this and register at start-up. User-interface thread
// only.
class ToolWindowModule {
 public:
  explicit ToolWindowModule(const ToolWindowRow& row) : row_(row) {}
  virtual ~ToolWindowModule() = default;
  ToolWindowModule(const ToolWindowModule&) = delete;
  ToolWindowModule& operator=(const ToolWindowModule&) = delete;

  const ToolWindowRow& Row() const { return row_; }
  // The current window, null when there is none.
  virtual QWidget* Window() const = 0;
  // The current window when it is a tool dialog, whose flags say whether
  // it is open or minimised; null otherwise.
  virtual TToolDialog* Dialog() const { return nullptr; }
  // Forgets the current window.
  virtual void ResetWindow() = 0;
  // Shows or makes the window with no client, as `from` shows it:
  // kShowActivated in `show_flags` shows it normally and activates it;
  // without it the window shows minimised.
  virtual void Show(int show_flags, ToolWindowShow from) = 0;

 private:
  ToolWindowRow row_;
};

// What the colour tool window's module also is: the modal colour dialog
// of the region's and the collection's colour commands.
class ModalColorChooser {
 public:
  virtual ~ModalColorChooser() = default;
  // Runs the modal colour dialog on `colour`: the colour chosen, or none
  // for Cancel.
  virtual std::optional<std::uint32_t> RunModalColorDialog(QWidget* parent,
                                                           std::uint32_t colour) = 0;
};

}  // namespace captrix
