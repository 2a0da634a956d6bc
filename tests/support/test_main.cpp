#include <gtest/gtest.h>

#include "engine/core/class_records.h"
#include "engine/support/resource_strings.h"
#include "resources/string_table.h"
#include "tests/support/leak_suppressions.h"

// Start-up as the program does it: class records registered and the string
// table installed before any test runs.
int main(int argc, char** argv) {
  captrix::RegisterClassRecords();
  captrix::InstallStringTable(&captrix::resources::FindString);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
