#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"
#include "shell/dialog_base/e_dialog.h"
#include "shell/support/window_frame.h"
#include "shell/tool_dialogs/tool_dialog_settings.h"

namespace captrix {

// The base of every floating, modeless tool window: a fixed-size dialog
// with the tool window look that remembers in a settings section of its
// own where it stood (its outer top-left corner, frame included), whether
// it was minimised and whether it was open, keeps its flags in step with
// its state, and can keep an item of the main window's menu in step with
// it. Shown, hidden and minimised through ShowWindow; its state also
// follows what the window system and other code do to it (show, hide and
// window-state events). It deletes itself when its window is closed for
// real; with close-hides, Close in its title bar only hides it. The
// persistent ones, the program's tool windows, stay usable beside a
// partner dialog (ToolWindowPartners). User-interface thread only.
class TToolDialog : public TEDialog {
 public:
  // `settings` null: no section (the dialog is then not persistent); they
  // must outlive the dialog. Reads "Iconic" and "Visible" of a persistent
  // dialog's section into its flags.
  TToolDialog(QWidget* parent, int resource_id, const ToolDialogSettings* settings,
              std::uint32_t flags);
  ~TToolDialog() override;

  std::uint32_t Flags() const { return flags_; }

  // Shows, minimises or hides the dialog by show command (kSw...), first
  // updating its flags, the owner menu and its placement. Maximise, restore
  // and the other commands change no flag.
  void ShowWindow(int show_command);
  // As the modules show their tool windows: `flags` with kShowActivated shows it
  // normally and activates it, clear shows it minimised.
  void ShowByFlags(int flags);
  // A command of the title bar (kSc...): minimise, restore and close, as
  // the window system sends them.
  void SysCommand(int sys_command);

  // Moves the window beside the dialog `client` belongs to (an effect's
  // dialog, or a tool window linked to one) when where it stands would
  // cover that dialog or a dialog shown that owns it (the Effects List):
  // clear of its buttons, the box that opened it and the owners' buttons,
  // then of the dialog, the dialogs that own it, the main window's menus
  // and the other windows (ToolPlaceBeside).
  void PlaceBesideDialogOf(const QWidget* client);

  // Pulls the restored outer rectangle, title bar included, back onto the
  // screen; false when the window has no screen.
  bool NormalizePlacement();
  // Writes "XPos", "YPos", "Iconic" and "Visible" of a persistent dialog.
  void SaveSettings();
  // Puts the owner-menu item into the form that matches its visibility.
  void UpdateMenuItemText();

  // The owner-menu item's two forms: shown while the dialog is hidden
  // (show form) or open (hide form).
  virtual QString GetShowMenuText() const = 0;
  virtual QString GetHideMenuText() const = 0;
  virtual int GetShowMenuId() const = 0;
  virtual int GetHideMenuId() const = 0;

 protected:
  // Restores the stored position (unclamped; only the defaults are held on
  // the screen; made without a place, its first place is the default) and
  // fixes the size. Derived dialogs call it first.
  void SetupWindow() override;
  // Called at the end of SetupWindow, after the position was restored.
  virtual void UpdateOwnerMenu() {}

  // The state part of a show command: flags, owner menu and placement.
  virtual void TrackShowCommand(int show_command);
  // A title-bar command: true when the window system's own handling is to
  // follow.
  virtual bool EvSysCommand(int sys_command);
  // The window goes for real: the owner menu back to its show form, the
  // settings saved with "Visible" as it stood, then the visible flag
  // cleared. Once only.
  virtual void Destroy(int result);

  void done(int result) override;
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

  // True while the dialog itself changes its window, whose events then
  // are not followed.
  bool ChangingWindow() const { return changing_window_ || destroyed_; }

 private:
  // The owner-menu item into its show form (true) or hide form.
  void SetOwnerMenuForm(bool show_form);
  // Where the window opens when it was made without a place and its
  // section holds none (FirstToolPlace), as its outer top-left corner.
  QPoint FirstPlace();
  // What that place keeps clear of, first to last: the main window's menu
  // titles, its title and menu bars (none while it is not shown), and the
  // other windows.
  std::vector<std::vector<Rect>> FirstPlaceKeepClear() const;
  // The dialogs shown that `served` is used for, the nearest first: those
  // its clients are in, where it is a tool window with clients, and the
  // dialogs that own it or them, in turn (an effect's dialog and its
  // Effects List). This window is never among them.
  std::vector<const QWidget*> DialogsServedThrough(const QWidget& served) const;
  // Runs a change of the window that its own events must not follow.
  template <typename Change>
  void ChangeWindow(Change change);

  const ToolDialogSettings* settings_ = nullptr;
  std::uint32_t flags_;
  FramingWatch framing_;
  // Placed from its section or at its first place: it comes back there.
  bool placed_ = false;
  bool changing_window_ = false;
  bool destroyed_ = false;
};

}  // namespace captrix
