#include <gtest/gtest.h>

#include <QCoreApplication>

#include "app/program/captrix_program.h"

namespace captrix {
namespace {

// main() makes the program before the Qt application and destroys it after
// the application: a member that made a widget on the way would end the
// process here ("Must construct a QApplication before a QWidget").
TEST(CaptrixProgramTest, IsMadeAndDestroyedWithoutAQtApplication) {
  ASSERT_EQ(QCoreApplication::instance(), nullptr);
  {
    CaptrixProgram program;
    const ShellServices services = program.Services();
    EXPECT_NE(services.documents.regions, nullptr);
    EXPECT_NE(services.help, nullptr);
  }
  EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

}  // namespace
}  // namespace captrix
