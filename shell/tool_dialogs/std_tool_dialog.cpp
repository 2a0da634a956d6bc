/*
 * Keeps the client list of the standard tool dialog and sends it notices tagged with the dialog's
 * template id. Clients are held as QPointer and pruned of deleted ones before each add, remove or
 * post. OK and Cancel post the closing notice rather than ending the dialog, unless
 * kTdPlainButtons is set, and Apply posts the apply notice.
 */
#include "shell/tool_dialogs/std_tool_dialog.h"

#include <QPushButton>
#include <algorithm>

#include "shell/commands/posted_message.h"
#include "shell/dialog_base/e_dialog.h"
#include "shell/tool_dialogs/show_commands.h"
#include "shell/tool_dialogs/tool_dialog_state.h"
#include "shell/tool_dialogs/tool_messages.h"

namespace captrix {

TStdToolDialog::TStdToolDialog(QWidget* parent, int resource_id, const ToolDialogSettings* settings,
                               std::uint32_t flags)
    : TToolDialog(parent, resource_id, settings, flags) {
  // OK and Cancel go through the overridden accept and reject, so they reach CmOk and CmCancel.
  Commands().On(kIdOkButton, [this] { accept(); });
  Commands().On(kIdCancelButton, [this] { reject(); });
  Commands().On(kIdApplyButton, [this] { CmApply(); });
}

TStdToolDialog::~TStdToolDialog() = default;

void TStdToolDialog::ShowForClient(QWidget* client, int flags) {
  // Made first: making it moves it to its stored place.
  Create();
  AddClient(client);
  // Only an activated show is moved beside the client's dialog; a minimised show keeps its place.
  if ((flags & kShowActivated) != 0) {
    PlaceBesideDialogOf(client);
  }
  ShowByFlags(flags);
}

void TStdToolDialog::SetClients(std::span<QWidget* const> windows) {
  // Each window then goes through AddClient, which skips nulls and repeats.
  clients_.clear();
  for (QWidget* window : windows) {
    AddClient(window);
  }
}

void TStdToolDialog::AddClient(QWidget* window) {
  DropDeadClients();
  if (window == nullptr || std::find(clients_.begin(), clients_.end(), window) != clients_.end()) {
    return;
  }
  clients_.emplace_back(window);
}

void TStdToolDialog::RemoveClient(QWidget* window) {
  DropDeadClients();
  if (window == nullptr || clients_.empty()) {
    return;
  }
  // The dialog hides only when this removal empties the list; an already empty list returned above
  // without hiding.
  std::erase(clients_, window);
  if (clients_.empty()) {
    ShowWindow(kSwHide);
  }
}

void TStdToolDialog::PostToClients(int message, std::uintptr_t wparam, std::intptr_t lparam) {
  DropDeadClients();
  for (const QPointer<QWidget>& client : clients_) {
    PostMessageTo(client.data(), message, wparam, lparam);
  }
}

std::vector<QWidget*> TStdToolDialog::Clients() const {
  std::vector<QWidget*> alive;
  for (const QPointer<QWidget>& client : clients_) {
    if (!client.isNull()) {
      alive.push_back(client.data());
    }
  }
  return alive;
}

void TStdToolDialog::DropDeadClients() {
  std::erase_if(clients_, [](const QPointer<QWidget>& client) { return client.isNull(); });
}

void TStdToolDialog::CloseForClients(std::intptr_t lparam) {
  PostToClients(kWmToolDialogClosed, static_cast<std::uintptr_t>(TemplateId()), lparam);
  // Hides at once only when no client was left to answer the notice; otherwise the last client's
  // RemoveClient hides it.
  if (clients_.empty()) {
    ShowWindow(kSwHide);
  }
}

void TStdToolDialog::CmOk() {
  if ((Flags() & kTdPlainButtons) != 0) {
    // The base accept is called directly, because this class's accept calls CmOk and would loop.
    TToolDialog::accept();
    return;
  }
  // lparam 1 marks the closing notice as confirmed; CmCancel sends 0.
  CloseForClients(1);
}

void TStdToolDialog::CmCancel() {
  if ((Flags() & kTdPlainButtons) != 0) {
    TToolDialog::reject();
    return;
  }
  CloseForClients(0);
}

void TStdToolDialog::CmApply() {
  // With plain buttons Apply does nothing.
  if ((Flags() & kTdPlainButtons) == 0) {
    PostToClients(kWmToolDialogApply, static_cast<std::uintptr_t>(TemplateId()), 0);
  }
}

QDialogButtonBox* TStdToolDialog::MakeButtonBoxWithApply() {
  QDialogButtonBox* buttons = MakeButtonBox();
  QPushButton* apply =
      buttons->addButton(QString::fromLatin1(kApplyText), QDialogButtonBox::ApplyRole);
  AddControl(kIdApplyButton, apply);
  // The click is dispatched as a control command for kIdApplyButton, the id the constructor binds
  // to CmApply.
  connect(apply, &QPushButton::clicked, this, [this] { ControlCommand(kIdApplyButton); });
  return buttons;
}

void TStdToolDialog::accept() {
  CmOk();
}

void TStdToolDialog::reject() {
  CmCancel();
}

void TStdToolDialog::TrackShowCommand(int show_command) {
  if (show_command == kSwHide) {
    // A hide tells the clients with lparam 0 before the base updates the flags and the owner menu.
    PostToClients(kWmToolDialogClosed, static_cast<std::uintptr_t>(TemplateId()), 0);
  }
  TToolDialog::TrackShowCommand(show_command);
}

bool TStdToolDialog::EvSysCommand(int sys_command) {
  if (sys_command == kScClose) {
    PostToClients(kWmToolDialogClosed, static_cast<std::uintptr_t>(TemplateId()), 0);
  }
  return TToolDialog::EvSysCommand(sys_command);
}

void TStdToolDialog::Destroy(int result) {
  // Clients are forgotten first, so nothing is posted to them once the dialog is destroyed.
  clients_.clear();
  TToolDialog::Destroy(result);
}

}  // namespace captrix
