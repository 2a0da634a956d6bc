#pragma once

#include <QKeySequence>
#include <QList>
#include <span>
#include <string_view>
#include <vector>

namespace captrix {

// A command of the main menu, the accelerators or the toolbars: its id and
// its menu text ('&' marks the mnemonic).
struct CommandInfo {
  int id;
  std::string_view text;
};

// Every command the main window knows, in id order, but the tool
// windows': their rows in the tool-window registry name them.
std::span<const CommandInfo> CommandCatalogue();

// The catalogue's menu text of `id` without the keys after its tab, as a
// context menu shows it; empty for a command the catalogue lacks.
std::string_view ContextMenuText(int id);

// One row of the main window's accelerator table: the keys and the command
// they send.
struct AcceleratorRow {
  std::string_view keys;  // as written in the table, e.g. "Ctrl+Num /"
  QKeySequence sequence;
  int command;
};

// The accelerator table of the main window, in table order.
std::span<const AcceleratorRow> AcceleratorTable();

// All key sequences that send `command`, in table order.
QList<QKeySequence> ShortcutsOf(int command);

// Whether `keys` are an accelerator of the table, as the shortcuts match
// them: a Shift that only makes the key's character (Ctrl+Shift+= typing
// Ctrl++) counts for nothing. A window that receives an accelerator's key
// does nothing with it: its command is greyed.
bool IsAcceleratorKey(QKeyCombination keys);

}  // namespace captrix
