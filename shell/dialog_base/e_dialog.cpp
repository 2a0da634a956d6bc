/*
 * The constructor registers Help and follows the application's active state. MakeButtonBox binds
 * the standard buttons as controls, OK passes CanClose before closing, SetupWindow runs once at
 * the first show or an earlier Create, and event hands posted control notices to DeliverNotice
 * before QDialog sees them.
 */
#include "shell/dialog_base/e_dialog.h"

#include <QGuiApplication>
#include <QPushButton>
#include <cstdint>

#include "shell/application/captrix_app.h"
#include "shell/frame/main_frame.h"
#include "shell/support/modal_frame.h"
#include "shell/support/window_owners.h"

namespace captrix {

TEDialog::TEDialog(QWidget* parent, int template_id)
    : QDialog(parent), template_id_(template_id), help_id_(template_id) {
  Commands().On(kIdHelpButton, [this] { CmHelp(); });
  connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
          [this](Qt::ApplicationState state) { EvActivateApp(state == Qt::ApplicationActive); });
}

TEDialog::~TEDialog() = default;

int TEDialog::Execute() {
  FixModalFrame(*this);
  const int result = exec();
  // Rejected is 0, which is no button id, so it maps to Cancel's 2; Accepted (1) already equals
  // OK's id, and any other done() code passes through unchanged.
  return result == QDialog::Rejected ? kIdCancelButton : result;
}

void TEDialog::CmHelp() {
  if (CaptrixApp* application = Application()) {
    // Help context ids are 16 bits wide. Beside this dialog, whatever
    // dialog is modal.
    application->ShowHelpContext(static_cast<std::uint16_t>(help_id_), window());
  }
}

QDialogButtonBox* TEDialog::MakeButtonBox(QDialogButtonBox::StandardButtons buttons) {
  auto* box = new QDialogButtonBox(buttons, this);  // a child of this dialog
  struct Binding {
    QDialogButtonBox::StandardButton button;
    int id;
  };
  for (const Binding& binding : {Binding{QDialogButtonBox::Ok, kIdOkButton},
                                 Binding{QDialogButtonBox::Cancel, kIdCancelButton},
                                 Binding{QDialogButtonBox::Help, kIdHelpButton}}) {
    if (QPushButton* button = box->button(binding.button)) {
      AddControl(binding.id, button);
    }
  }
  // This goes through the overridden accept, so OK still has to pass CanClose.
  connect(box, &QDialogButtonBox::accepted, this, &TEDialog::accept);
  connect(box, &QDialogButtonBox::rejected, this, &TEDialog::reject);
  // Help takes the command table's path, the same one a control command with id 9 takes.
  connect(box, &QDialogButtonBox::helpRequested, this, [this] { ControlCommand(kIdHelpButton); });
  return box;
}

void TEDialog::EvActivateApp(bool active) {
  if (!active || !isVisible()) {
    return;
  }
  if (CaptrixApp* application = Application()) {
    if (TMainFrame* frame = application->MainWindow(); frame != nullptr && frame != window()) {
      // Raised only: activating the frame would take the focus from this
      // dialog, which stays above its owner (without a window manager,
      // raised again above it).
      RaiseWithOwnedWindows(*frame);
    }
  }
}

void TEDialog::accept() {
  if (CanClose()) {
    QDialog::accept();
  }
}

bool TEDialog::event(QEvent* event) {
  if (DeliverNotice(event)) {
    return true;
  }
  return QDialog::event(event);
}

void TEDialog::Create() {
  // set_up_ lets SetupWindow run once, whether Create is called early or by the first showEvent;
  // later shows skip it.
  if (!set_up_) {
    set_up_ = true;
    SetupWindow();
  }
}

void TEDialog::showEvent(QShowEvent* event) {
  // Set-up runs before QDialog's own show handling, so the controls are filled before the dialog
  // appears.
  Create();
  QDialog::showEvent(event);
}

}  // namespace captrix
