#include "document/commands/command_dialogs.h"

namespace captrix {
namespace {

// Installed at start-up on the user-interface thread, before any command runs.
ObjectCommandDialogs* g_dialogs = nullptr;

}  // namespace

ObjectCommandDialogs* InstalledObjectCommandDialogs() {
  return g_dialogs;
}

void InstallObjectCommandDialogs(ObjectCommandDialogs* dialogs) {
  g_dialogs = dialogs;
}

}  // namespace captrix
