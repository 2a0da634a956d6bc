#include "shell/startup/owl_main.h"

int main(int argc, char** argv) {
  return captrix::OwlMain(argc, argv, {});
}
