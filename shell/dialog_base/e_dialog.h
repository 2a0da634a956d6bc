#pragma once

#include <QDialog>
#include <QDialogButtonBox>

#include "shell/dialog_base/control_host.h"

namespace captrix {

// The standard button ids of a dialog.
inline constexpr int kIdOkButton = 1;
inline constexpr int kIdCancelButton = 2;
inline constexpr int kIdHelpButton = 9;
inline constexpr int kIdApplyButton = 7114;

// The program's own base of every dialog. It holds the id of the dialog's
// template, which is also its help topic unless the dialog is given one of
// its own (dialogs of several kinds that share a template): the Help button
// (id 9) opens help at that id, so no derived dialog handles Help itself. When the program is
// switched to, the main window comes to the front with the dialog. Its
// controls register with it by id and their notices arrive through its
// response tables. User-interface thread only.
class TEDialog : public QDialog, public ControlHost {
 public:
  TEDialog(QWidget* parent, int template_id);
  ~TEDialog() override;

  int TemplateId() const { return template_id_; }
  // The context id of the dialog's help topic.
  int HelpId() const { return help_id_; }
  void SetHelpId(int id) { help_id_ = id; }

  // Runs the dialog modally: 1 when it closed with OK, 2 with Cancel, or
  // the id it was closed with through done().
  int Execute();

  // Opens help at the dialog's help id.
  void CmHelp();

  // Runs the set-up now, before the dialog is first shown, for a modeless
  // window that places itself before it appears. Once only.
  void Create();

  QWidget* HostWidget() override { return this; }

 protected:
  // Makes the dialog's standard buttons, bound as controls 1 (OK),
  // 2 (Cancel) and 9 (Help); OK closes through CanClose. The caller places
  // the box in its layout.
  QDialogButtonBox* MakeButtonBox(
      QDialogButtonBox::StandardButtons buttons = QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                                  QDialogButtonBox::Help);

  // Fills the controls, once, when the dialog is first shown (after its
  // controls have made their own set-up).
  virtual void SetupWindow() {}
  // Asked when the dialog closes with OK: true lets it close. Dialogs
  // that take their values back on OK do it here.
  virtual bool CanClose() { return true; }

  // The program was switched to (`active`) or away from.
  void EvActivateApp(bool active);

  void accept() override;
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  int template_id_;
  int help_id_;
  bool set_up_ = false;
};

}  // namespace captrix
