#include <utility>

#include "app/program/captrix_program.h"
#include "shell/startup/owl_main.h"

int main(int argc, char** argv) {
  // Made before the Qt application and destroyed after it: nothing in it
  // makes a widget (see CaptrixProgram).
  captrix::CaptrixProgram program;
  return captrix::OwlMain(argc, argv, program.Services());
}
