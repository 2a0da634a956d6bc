#pragma once

#include <QObject>
#include <QString>
#include <map>
#include <string>
#include <string_view>

class QAction;
class QWidget;

namespace captrix {

class CommandRouter;
struct CommandHint;
struct CommandState;

// One QAction per command of the catalogue and per registered tool
// window, carrying its id, its accelerators and the status and tool tips
// of its hint string. Triggering an action dispatches its id through the
// router. User-interface thread only.
class CommandActions final : public QObject {
 public:
  // The actions are children of `owner`, and their shortcuts work anywhere
  // in its window.
  CommandActions(QWidget* owner, CommandRouter& router);

  // The action of command `id`; null for an id outside the catalogue and
  // the tool windows.
  QAction* Action(int id) const;
  // Asks the enablers along the chain and greys or checks every action.
  // The idle pass (CommandStateUpdater) and a menu about to show call it.
  void UpdateStates();
  // The same for the actions that have accelerators only: the keys see
  // the state of this moment.
  void UpdateShortcutStates();

 private:
  void Add(QWidget* owner, int id, std::string_view text, const CommandHint& hint);
  void Update(int id, QAction& action) const;

  CommandRouter& router_;
  std::map<int, QAction*> actions_;
};

// Greys or checks `action` as the enablers said: every action and menu
// item of a command shows its state this way.
void ShowState(QAction& action, const CommandState& state);

// A menu text as a tool tip shows it: no mnemonic marks, no accelerator.
QString PlainMenuText(const QString& text);

// A command's hint split as the status bar and the tool tip take it: the
// part before "\n" and the part after it.
struct CommandHint {
  std::string status_text;
  std::string tool_tip;
};
CommandHint SplitHint(std::string_view hint);
// The hint of command `id` in the string table.
CommandHint HintOf(int id);

}  // namespace captrix
