#include <utility>

#include "app/program/captrix_program.h"
#include "shell/startup/owl_main.h"

int main(int argc, char** argv) {
  captrix::CaptrixProgram program;
  return captrix::OwlMain(argc, argv, program.Services());
}
