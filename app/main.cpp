#include <utility>

#include "app/program/captrix_program.h"
#include "shell/startup/owl_main.h"
#include "shell/startup/termination_requests.h"

namespace {

// Requests to end the program are held off from its first step, before
// its libraries' constructors run, until the start-up takes them: no
// moment of the program's own goes unreported.
void HoldRequestsFromTheStart(int /*argc*/, char** /*argv*/, char** /*envp*/) {
  captrix::HoldTerminationSignals();
}

using StartStep = void (*)(int, char**, char**);
[[gnu::section(".preinit_array"), gnu::used]] StartStep g_hold_requests = &HoldRequestsFromTheStart;

}  // namespace

int main(int argc, char** argv) {
  // Made before the Qt application and destroyed after it: nothing in it
  // makes a widget (see CaptrixProgram).
  captrix::CaptrixProgram program;
  return captrix::OwlMain(argc, argv, program.Services());
}
