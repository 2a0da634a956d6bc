/*
 * Builds the linear gradient tool window from a group holding the gradient control, a status label
 * registered under its id, and a button box with Apply, then adds the first client. Colour-box
 * click messages are consumed here, and only those from the gradient control become change notices
 * to the clients; every other event goes to the base dialog. Hiding or minimising deselects every
 * point before the base class acts. Both the destructor and Destroy tell the module to forget this
 * window, so it stops handing it out.
 */
#include "effect_ui/linear_gradient_window/linear_gradient_dialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "effect_ui/linear_gradient_window/gradient_control.h"
#include "effect_ui/linear_gradient_window/linear_gradient_module.h"
#include "shell/tool_dialogs/show_commands.h"
#include "shell/tool_dialogs/tool_dialog_state.h"
#include "shell/widgets/color_box.h"

namespace captrix {
namespace {

// Room for the bar and both rows of markers at the first half height.
constexpr QSize kControlSize(360, 124);

// The title of the group around the gradient bar.
constexpr const char* kGradientColorsGroup = "Gradient colors";

}  // namespace

TLinearGradientDialog::TLinearGradientDialog(QWidget* parent, QWidget* client,
                                             const TLinearGradientColorList& list)
    : TStdToolDialog(parent, kLinearGradientResource, &kLinearGradientDialogSettings,
                     kToolWindowFlags) {
  setWindowTitle(QStringLiteral("Linear Gradient"));
  auto* layout = new QVBoxLayout(this);  // owned by this dialog
  auto* group =
      new QGroupBox(QString::fromLatin1(kGradientColorsGroup), this);  // owned by this dialog
  auto* group_layout = new QVBoxLayout(group);                         // owned by the group
  // Kept in control_ for Control() and for the deselecting on hide and minimise; the fixed size
  // leaves room for the bar and its marker rows.
  control_ = new TGradientControl(group, kGradientControlId, list);    // owned by the group
  control_->setFixedSize(kControlSize);
  group_layout->addWidget(control_);
  layout->addWidget(group);
  auto* status = new QLabel(this);  // owned by this dialog
  // The label is at least as wide as the control, so the status text row spans the bar.
  status->setMinimumWidth(kControlSize.width());
  AddControl(kGradientStatusId, status);
  layout->addWidget(status);

  layout->addWidget(MakeButtonBoxWithApply());
  AddClient(client);
}

std::vector<std::string_view> TLinearGradientDialog::ControlTexts() {
  // The group title and the Apply text, in the order the window shows them; the status label has
  // no fixed text.
  return {kGradientColorsGroup, kApplyText};
}

TLinearGradientDialog::~TLinearGradientDialog() {
  // Forgetting here as well as in Destroy covers a window deleted without Destroy; the module acts
  // only while this is still its open window.
  ForgetLinearGradientDialog(this);
}

bool TLinearGradientDialog::event(QEvent* event) {
  if (const PostedMessageEvent* message = AsPostedMessage(event);
      message != nullptr && message->Message() == kWmColorBoxClicked) {
    // A click message from any other box is still consumed and returns true, but only the gradient
    // control's announces a change.
    if (static_cast<int>(message->WParam()) == kGradientControlId) {
      NotifyChange();
    }
    return true;
  }
  return TStdToolDialog::event(event);
}

void TLinearGradientDialog::TrackShowCommand(int show_command) {
  if (show_command == kSwHide) {
    // The points are deselected before the base class handles the hide.
    control_->DeselectAll(false);
  }
  TStdToolDialog::TrackShowCommand(show_command);
}

bool TLinearGradientDialog::EvSysCommand(int sys_command) {
  if (sys_command == kScMinimize) {
    control_->DeselectAll(false);
  }
  return TStdToolDialog::EvSysCommand(sys_command);
}

void TLinearGradientDialog::Destroy(int result) {
  // The module drops its pointer and the remembered list before the base class destroys the
  // window.
  ForgetLinearGradientDialog(this);
  TStdToolDialog::Destroy(result);
}

}  // namespace captrix
