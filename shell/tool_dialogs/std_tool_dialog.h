#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <span>
#include <vector>

#include "shell/tool_dialogs/tool_dialog.h"

namespace captrix {

// A tool dialog with clients: the windows that use the tool register with
// it and are told, by posted notices carrying the dialog's resource id,
// when it is confirmed, cancelled, closed, applied or changed. OK and
// Cancel hide it once no client is left; each client answers the closing
// notice by removing itself, and the last removal hides it. Clients are
// held weakly: one that is deleted is dropped, never posted to.
// User-interface thread only.
class TStdToolDialog : public TToolDialog {
 public:
  // The text of the Apply button of MakeButtonBoxWithApply.
  static constexpr const char* kApplyText = "&Apply";

  TStdToolDialog(QWidget* parent, int resource_id, const ToolDialogSettings* settings,
                 std::uint32_t flags);
  ~TStdToolDialog() override;

  // Adds `client` (AddClient) and shows the dialog by `flags`
  // (ShowByFlags); shown normally, beside the dialog the client belongs to
  // when it would cover it (PlaceBesideDialogOf).
  void ShowForClient(QWidget* client, int flags);
  // Replaces the clients by the non-null entries of `windows`.
  void SetClients(std::span<QWidget* const> windows);
  // Adds `window` unless it is null or already a client.
  void AddClient(QWidget* window);
  // Removes `window`; when no client is left afterwards, hides the dialog.
  // A null window changes nothing.
  void RemoveClient(QWidget* window);
  // Posts `message` to every client still alive, in the order they came.
  void PostToClients(int message, std::uintptr_t wparam, std::intptr_t lparam);
  // The clients still alive.
  std::vector<QWidget*> Clients() const;

  // Posts the tool's own change notice to the clients.
  virtual void NotifyChange() = 0;

  // No owner-menu item.
  QString GetShowMenuText() const override { return {}; }
  QString GetHideMenuText() const override { return {}; }
  int GetShowMenuId() const override { return 0; }
  int GetHideMenuId() const override { return 0; }

  void CmOk();
  void CmCancel();
  void CmApply();

 protected:
  // The standard buttons with Apply (control kIdApplyButton) beside them;
  // the caller places the box in its layout.
  QDialogButtonBox* MakeButtonBoxWithApply();

  void accept() override;
  void reject() override;
  void TrackShowCommand(int show_command) override;
  bool EvSysCommand(int sys_command) override;
  void Destroy(int result) override;

 private:
  // Posts the closing notice with `lparam` and hides the dialog when no
  // client is left.
  void CloseForClients(std::intptr_t lparam);
  void DropDeadClients();

  std::vector<QPointer<QWidget>> clients_;
};

}  // namespace captrix
