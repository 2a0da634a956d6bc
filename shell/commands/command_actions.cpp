/*
 * Creates one QAction per catalogue command and per registered tool window, and keeps them by id;
 * triggering one dispatches its id through the router. Hint strings become status tips and tool
 * tips. UpdateStates and UpdateShortcutStates copy the router's enabled and checked answers onto
 * the actions.
 */
#include "shell/commands/command_actions.h"

#include <QAction>
#include <QWidget>

#include "engine/support/resource_strings.h"
#include "shell/commands/command_catalogue.h"
#include "shell/commands/command_router.h"
#include "shell/support/qt_text.h"
#include "shell/tool_windows/tool_window_registry.h"

namespace captrix {

// With no tab, indexOf gives -1 and left keeps the whole text. For example, "&Undo\tCtrl+Z"
// becomes "Undo".
QString PlainMenuText(const QString& text) {
  QString plain = text.left(text.indexOf(u'\t'));
  plain.remove(u'&');
  return plain;
}

// Splits at the first newline only, so any later newlines stay in the tool tip; without a newline
// the tool tip is empty.
CommandHint SplitHint(std::string_view hint) {
  const std::size_t split = hint.find('\n');
  if (split == std::string_view::npos) {
    return {std::string(hint), std::string()};
  }
  return {std::string(hint.substr(0, split)), std::string(hint.substr(split + 1))};
}

CommandHint HintOf(int id) {
  return SplitHint(LoadResString(id));
}

CommandActions::CommandActions(QWidget* owner, CommandRouter& router)
    : QObject(owner), router_(router) {
  for (const CommandInfo& info : CommandCatalogue()) {
    Add(owner, info.id, info.text, HintOf(info.id));
  }
  for (const ToolWindowRow& row : RegisteredToolWindows()) {
    Add(owner, row.command, row.menu.text, SplitHint(row.hint));
  }
}

void CommandActions::Add(QWidget* owner, int id, std::string_view text, const CommandHint& hint) {
  auto* action = new QAction(ToQString(text), owner);  // owned by `owner`, as Qt parents do
  action->setData(id);
  action->setShortcuts(ShortcutsOf(id));
  action->setShortcutContext(Qt::WindowShortcut);
  action->setStatusTip(QString::fromStdString(hint.status_text));
  // An empty tool-tip part falls back to the menu text, without its mnemonic marks or accelerator.
  if (!hint.tool_tip.empty()) {
    action->setToolTip(QString::fromStdString(hint.tool_tip));
  } else {
    action->setToolTip(PlainMenuText(action->text()));
  }
  connect(action, &QAction::triggered, this, [this, id] { router_.Dispatch(id); });
  owner->addAction(action);
  // A repeated id leaves only the later action in the map.
  actions_[id] = action;
}

QAction* CommandActions::Action(int id) const {
  const auto it = actions_.find(id);
  return it != actions_.end() ? it->second : nullptr;
}

void CommandActions::UpdateStates() {
  for (const auto& [id, action] : actions_) {
    Update(id, *action);
  }
}

void CommandActions::UpdateShortcutStates() {
  for (const auto& [id, action] : actions_) {
    if (!action->shortcuts().isEmpty()) {
      Update(id, *action);
    }
  }
}

void CommandActions::Update(int id, QAction& action) const {
  ShowState(action, router_.StateOf(id));
}

void ShowState(QAction& action, const CommandState& state) {
  action.setEnabled(state.enabled);
  // A state with no checked value makes the action uncheckable; a state with a value sets both
  // checkable and checked.
  action.setCheckable(state.checked.has_value());
  if (state.checked) {
    action.setChecked(*state.checked);
  }
}

}  // namespace captrix
