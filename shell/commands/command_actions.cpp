#include "shell/commands/command_actions.h"

#include <QAction>
#include <QWidget>

#include "engine/support/resource_strings.h"
#include "shell/commands/command_catalogue.h"
#include "shell/commands/command_router.h"
#include "shell/support/qt_text.h"

namespace captrix {

QString PlainMenuText(const QString& text) {
  QString plain = text.left(text.indexOf(u'\t'));
  plain.remove(u'&');
  return plain;
}

CommandHint HintOf(int id) {
  const std::string hint = LoadResString(id);
  const std::size_t split = hint.find('\n');
  if (split == std::string::npos) {
    return {hint, std::string()};
  }
  return {hint.substr(0, split), hint.substr(split + 1)};
}

CommandActions::CommandActions(QWidget* owner, CommandRouter& router)
    : QObject(owner), router_(router) {
  for (const CommandInfo& info : CommandCatalogue()) {
    auto* action = new QAction(ToQString(info.text),
                               owner);  // owned by `owner`, as Qt parents do
    action->setData(info.id);
    action->setShortcuts(ShortcutsOf(info.id));
    action->setShortcutContext(Qt::WindowShortcut);
    const CommandHint hint = HintOf(info.id);
    action->setStatusTip(QString::fromStdString(hint.status_text));
    if (!hint.tool_tip.empty()) {
      action->setToolTip(QString::fromStdString(hint.tool_tip));
    } else {
      action->setToolTip(PlainMenuText(action->text()));
    }
    const int id = info.id;
    connect(action, &QAction::triggered, this, [this, id] { router_.Dispatch(id); });
    owner->addAction(action);
    actions_[info.id] = action;
  }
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
  action.setCheckable(state.checked.has_value());
  if (state.checked) {
    action.setChecked(*state.checked);
  }
}

}  // namespace captrix
