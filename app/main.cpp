#include "editor/program/program_parts.h"
#include "shell/startup/owl_main.h"

int main(int argc, char** argv) {
  captrix::ProgramParts parts;
  return captrix::OwlMain(argc, argv, parts.Services());
}
