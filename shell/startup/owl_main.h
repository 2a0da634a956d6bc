#pragma once

#include "shell/application/shell_services.h"

namespace captrix {

// The caption of the box that shows an exception escaping the program's
// run (its spelling is the program's own).
inline constexpr const char* kRunExceptionCaption = "Run Exeption of TITLE program";

// The program's entry: hands the command-line files to a running instance
// and returns 0, or becomes the running instance, runs the message loop and
// returns its result (-1 after an exception escaped it). `services` are the
// parts of the program built apart from the shell.
int OwlMain(int& argc, char** argv, ShellServices services);

}  // namespace captrix
