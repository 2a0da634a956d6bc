/*
 * Each help request except quitting shows the not-installed message box with no parent; every
 * request returns false.
 */
#include "shell/help/help_service.h"

#include "platform/services/ui_hooks.h"

namespace captrix {

bool MissingHelpService::Show(const std::string&, HelpRequest request, unsigned, const QWidget*) {
  if (request != HelpRequest::kQuit) {
    Ui().ShowMessageBox(nullptr, kHelpNotInstalledText, "Help", mb::kOk | mb::kIconInformation);
  }
  return false;
}

}  // namespace captrix
