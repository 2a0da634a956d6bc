#pragma once

// Fontconfig keeps its configuration for the life of the process; the leak
// checker is told so rather than each test tearing fontconfig down.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
