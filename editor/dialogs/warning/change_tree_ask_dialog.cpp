/*
 * Builds the tree-change warning: a question label, the "do not show again" box registered under
 * kDoNotShowBoxId, and an OK button whose click goes through the dialog's command table. The
 * dialog ends with kContinueId from that command and with kDeclineId from command kDeclineId.
 * StopAsking reads the box afterwards, for as long as the dialog object lives.
 */
#include "editor/dialogs/warning/change_tree_ask_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "document/commands/command_dialog_ids.h"

namespace captrix {

namespace ct = change_tree_ask;

namespace {

// The words on the controls.
constexpr const char* kTreeQuestionText =
    "This action will change object tree structure. Continue?";
constexpr const char* kTreeNotAgainText = "&Do not show this dialog again";

}  // namespace

std::vector<std::string_view> ChangeTreeAskDialog::ControlTexts() {
  // The same constants the constructor puts on the label and the box, in the order it adds them.
  return {kTreeQuestionText, kTreeNotAgainText};
}

ChangeTreeAskDialog::ChangeTreeAskDialog(QWidget* parent)
    : TEDialog(parent, command_dialog::kChangeTreeWarning) {
  setWindowTitle(QStringLiteral("Warning!"));
  auto* layout = new QVBoxLayout(this);  // owned by this dialog
  layout->addWidget(
      new QLabel(QString::fromLatin1(kTreeQuestionText), this));  // owned by this dialog
  do_not_show_ =
      new QCheckBox(QString::fromLatin1(kTreeNotAgainText), this);  // owned by this dialog
  AddControl(ct::kDoNotShowBoxId, do_not_show_);
  layout->addWidget(do_not_show_);

  QDialogButtonBox* buttons = MakeButtonBox(QDialogButtonBox::Cancel | QDialogButtonBox::Help);
  auto* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok->setDefault(true);
  AddControl(ct::kContinueId, ok);
  // OK ends with its own id rather than the plain accept.
  disconnect(buttons, &QDialogButtonBox::accepted, this, nullptr);
  // Each handler ends the dialog with its own id as the result.
  Commands().On(ct::kContinueId, [this] { done(ct::kContinueId); });
  Commands().On(ct::kDeclineId, [this] { done(ct::kDeclineId); });
  // A click goes through ControlCommand, so it reaches the kContinueId handler registered above
  // rather than ending the dialog directly.
  connect(ok, &QPushButton::clicked, this, [this] { ControlCommand(ct::kContinueId); });
  layout->addWidget(buttons);
}

bool ChangeTreeAskDialog::StopAsking() const {
  return do_not_show_->isChecked();
}

}  // namespace captrix
