/*
 * Writes values of three types under section and key names with one QtSettingsStore, syncs it, and
 * reads them back through a second instance on the same file, which must give each value back with
 * its type.
 */
#include "platform/qt/qt_settings_store.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace captrix {
namespace {

TEST(QtSettingsStoreTest, ValuesKeepTheirTypesAcrossInstances) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath("settings.ini");
  {
    // The block ends this instance before the second one opens the file.
    QtSettingsStore store(path);
    store.WriteDword("TRANSPARENCY", "GridSize", 16);
    // The largest 32-bit value must come back unsigned and whole.
    store.WriteDword("TRANSPARENCY", "WhiteGridColor", 0xFFFFFFFF);
    store.WriteString("APPLICATION", "LastFolder", "/home/титры");
    // A string of digits, so the typed read below shows it is not taken as a number.
    store.WriteString("APPLICATION", "Number", "12");
    store.WriteBinary("EFFECTS", "Fill Color", {0, 1, 0xFF, 0});
    store.Sync();
  }
  const QtSettingsStore store(path);
  EXPECT_EQ(store.ReadDword("TRANSPARENCY", "GridSize"), 16u);
  EXPECT_EQ(store.ReadDword("TRANSPARENCY", "WhiteGridColor"), 0xFFFFFFFFu);
  EXPECT_EQ(store.ReadString("APPLICATION", "LastFolder"), "/home/титры");
  EXPECT_EQ(store.ReadBinary("EFFECTS", "Fill Color"), (std::vector<std::uint8_t>{0, 1, 0xFF, 0}));

  // A typed read of a value of another type finds nothing.
  EXPECT_EQ(store.ReadDword("APPLICATION", "Number"), std::nullopt);
  EXPECT_EQ(store.ReadString("TRANSPARENCY", "GridSize"), std::nullopt);
  EXPECT_EQ(store.ReadBinary("TRANSPARENCY", "GridSize"), std::nullopt);
  EXPECT_EQ(store.ReadDword("EFFECTS", "Fill Color"), std::nullopt);
  EXPECT_EQ(store.ReadDword("TRANSPARENCY", "Absent"), std::nullopt);
}

}  // namespace
}  // namespace captrix
