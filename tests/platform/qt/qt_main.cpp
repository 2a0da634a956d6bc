#include <gtest/gtest.h>

#include <QGuiApplication>

#include "engine/core/class_records.h"
#include "engine/support/resource_strings.h"
#include "resources/string_table.h"
#include "tests/support/leak_suppressions.h"

// Tests that draw or measure text need a Qt application; they always run
// headless.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  captrix::RegisterClassRecords();
  captrix::InstallStringTable(&captrix::resources::FindString);
  QGuiApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
