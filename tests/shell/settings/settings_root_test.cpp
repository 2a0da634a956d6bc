/*
 * Tests the settings root over QSettings with its user paths pointed at a temporary folder. The
 * cases cover key paths built from version entries, the application-settings table written and
 * read back, and defaults for missing, mistyped or over-long values. They also cover a root that
 * keeps its writes in the process and a root that has no registry name. OpenRoot installs each
 * root as the process-wide store, and the free Read/Write/Get/Set functions work through that
 * store and its selected section. TearDown closes the section, removes the store and restores the
 * change-tree-ask flag and undo level, so the next test starts clean.
 */
#include "shell/settings/settings_root.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdlib>

#include "document/commands/change_tree_ask.h"
#include "document/undo/undo_store.h"
#include "engine/raster/pixel_buffer.h"
#include "engine/support/settings.h"
#include "shell/application/app_settings.h"
#include "shell/dialogs/file_families.h"
#include "shell/settings/version_info.h"
#include "tests/support/undo_level_scope.h"

namespace captrix {
namespace {

// A settings root in a temporary XDG configuration folder of its own,
// installed for the test. The document's process-wide settings are given
// back afterwards.
class SettingsRootTest : public ::testing::Test {
 protected:
  // The flag and the undo level are process-wide, and several cases change them through the store,
  // so they are saved before anything touches them.
  void SetUp() override {
    saved_change_tree_ask_ = ChangeTreeAsk();
    saved_undo_level_ = GetUndoLevel();
    ASSERT_TRUE(folder_.isValid());
    // Both the native and the ini user paths point at the temporary folder, so whichever format
    // the root uses, it writes there.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder_.path());
  }
  void TearDown() override {
    // The section is closed while its store is still installed; only then is the store removed, so
    // the next test starts with neither.
    CloseSettingsSection();
    InstallSettingsStore(nullptr);
    SetChangeTreeAsk(saved_change_tree_ask_);
    SetUndoLevel(saved_undo_level_);
  }

  // Opens the root as a start of the program would.
  std::unique_ptr<SettingsRoot> OpenRoot(VersionTable table) {
    const TVersionInfo version(table);
    auto root = std::make_unique<SettingsRoot>(SettingsKeyPath(&version));
    InstallSettingsStore(root.get());
    return root;
  }

  // Lists folders as well as files, so a file written under a subfolder shows up as that folder.
  // It is used in failure messages and to check that no new entries appear.
  QStringList FilesWritten() const {
    QStringList files;
    for (const QFileInfo& info :
         QDir(folder_.path()).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
      files << info.fileName();
    }
    return files;
  }

  QTemporaryDir folder_;
  bool saved_change_tree_ask_ = true;
  int saved_undo_level_ = 16;
};

// Gives the version entries that the key path is built from: the registry name and the internal
// name.
constexpr VersionEntry kTestVersion[] = {
    {"\\StringFileInfo\\000004b0\\ProductName", "Captrix"},
    {"\\StringFileInfo\\000004b0\\InternalName", "CaptrixTest"},
    {"\\StringFileInfo\\000004b0\\RegistryName", "Marvont-Zub"},
};
// Has no registry-name entry, so no key path can be built from it.
constexpr VersionEntry kNoRegistryName[] = {
    {"\\StringFileInfo\\000004b0\\ProductName", "Captrix"},
    {"\\StringFileInfo\\000004b0\\InternalName", "CaptrixTest"},
};

TEST_F(SettingsRootTest, KeyPathComesFromTheVersionBlock) {
  const TVersionInfo version(kTestVersion);
  const auto key = SettingsKeyPath(&version);
  ASSERT_TRUE(key);
  // The path is Software, the registry name, the internal name and Settings, joined by
  // backslashes. A missing entry or a null version gives no path. The default TVersionInfo answers
  // queries by the plain value name.
  EXPECT_EQ(key->Path(), "Software\\Marvont-Zub\\CaptrixTest\\Settings");
  const TVersionInfo missing(kNoRegistryName);
  EXPECT_FALSE(SettingsKeyPath(&missing));
  EXPECT_FALSE(SettingsKeyPath(nullptr));
  EXPECT_EQ(TVersionInfo().Query("ProductName"), "Captrix");
  EXPECT_EQ(TVersionInfo().Query("NoSuchValue"), std::nullopt);
}

// Each value is set to something other than its default, so a read that silently fell back to
// defaults would not pass.
TEST_F(SettingsRootTest, TheSettingsTableRoundTripsThroughTheConfigurationFolder) {
  ApplicationSettings written;
  written.fon_color = 0x123456;
  written.font_name = "Liberation Serif";
  written.font_size = -36;
  written.font_weight = 700;
  written.font_italic = 1;
  written.font_char_set = 204;
  written.font_angle = -15;
  written.font_width_scale = 80;
  written.font_kerning_scale = 120;
  written.auto_save = true;
  written.save_period = 7;
  written.new_region_width = 720;
  written.new_region_height = 576;
  written.user_colors[3] = 0xABCDEF;
  written.show_start_dialog = false;
  SetChangeTreeAsk(false);
  written.change_tool_state_by_dbl_clk = true;
  const testing::UndoLevelScope level(40);
  written.flat_gradient_colors = {1, 2, 3, 4};
  // The folder, grid colours, checker size, change-tree-ask flag and undo level are process-wide
  // state that the write functions take from outside `written`.
  FileFamilyData(FileFamily::kRegions).folder = "/home/user/Titles";
  SetGridColors(0x102030, 0x405060);
  SetCheckerSize(16);
  {
    auto root = OpenRoot(kTestVersion);
    WriteApplicationSettings(written);
    WriteFlatGradientSettings(written);
    // Sync flushes before the root is destroyed. The .conf file lands in a subfolder named by the
    // registry name, under a file named by the internal name.
    root->Sync();
  }
  EXPECT_TRUE(QFileInfo::exists(folder_.filePath("Marvont-Zub/CaptrixTest.conf")))
      << FilesWritten().join(", ").toStdString();

  // The process-wide values are reset here, so the checks below can only pass with what was read
  // back from the file.
  FileFamilyData(FileFamily::kRegions).folder.clear();
  SetGridColors(0, 0);
  SetCheckerSize(4);
  SetChangeTreeAsk(true);
  SetUndoLevel(16);
  auto root = OpenRoot(kTestVersion);
  ApplicationSettings read;
  ReadRegionFontSettings(read);
  ReadDirectorySettings(read, "/opt/captrix");
  ReadColorAndApplicationSettings(read);
  EXPECT_EQ(read.fon_color, 0x123456u);
  EXPECT_EQ(read.font_name, "Liberation Serif");
  EXPECT_EQ(read.font_size, -36);
  EXPECT_EQ(read.font_weight, 700);
  EXPECT_EQ(read.font_italic, 1);
  EXPECT_EQ(read.font_char_set, 204);
  EXPECT_EQ(read.font_angle, -15);
  EXPECT_EQ(read.font_width_scale, 80);
  EXPECT_EQ(read.font_kerning_scale, 120);
  EXPECT_TRUE(read.auto_save);
  EXPECT_EQ(read.save_period, 7);
  EXPECT_EQ(read.new_region_width, 720);
  EXPECT_EQ(read.new_region_height, 576);
  EXPECT_EQ(read.user_colors, written.user_colors);
  EXPECT_FALSE(read.show_start_dialog);
  EXPECT_FALSE(ChangeTreeAsk());
  EXPECT_TRUE(read.change_tool_state_by_dbl_clk);
  EXPECT_EQ(GetUndoLevel(), 40);
  EXPECT_EQ(read.flat_gradient_colors, written.flat_gradient_colors);
  EXPECT_EQ(FileFamilyData(FileFamily::kRegions).folder, "/home/user/Titles");
  EXPECT_EQ(GetFirstGridColor(), 0x102030u);
  EXPECT_EQ(GetSecondGridColor(), 0x405060u);
  EXPECT_EQ(GetCheckerSize(), 16);
}

// Nothing is stored, so each read falls back. The font size, set to 0 beforehand, becomes -24, the
// change-tree ask returns to true, the undo level goes from 3 to 16, and the sessions folder
// becomes the given base folder.
TEST_F(SettingsRootTest, MissingValuesReadAsTheTableDefaults) {
  const testing::UndoLevelScope level(3);
  auto root = OpenRoot(kTestVersion);
  ApplicationSettings read;
  read.font_size = 0;
  SetChangeTreeAsk(false);
  SetUndoLevel(3);
  ReadRegionFontSettings(read);
  ReadDirectorySettings(read, "/opt/captrix");
  ReadColorAndApplicationSettings(read);
  EXPECT_EQ(read.fon_color, 0x80u);
  EXPECT_EQ(read.font_name, "Arial");
  EXPECT_EQ(read.font_size, -24);
  EXPECT_EQ(read.save_period, 5);
  EXPECT_EQ(read.new_region_width, 640);
  EXPECT_EQ(read.new_region_height, 480);
  EXPECT_EQ(read.user_colors, kStandardUserColors);
  EXPECT_TRUE(ChangeTreeAsk());
  EXPECT_EQ(GetUndoLevel(), 16);
  EXPECT_EQ(FileFamilyData(FileFamily::kSessions).folder, "/opt/captrix");
  EXPECT_EQ(ReadSetting(kShowSetting), 3u);
}

TEST_F(SettingsRootTest, ValuesOfAnotherTypeOrTooLongReadAsTheDefault) {
  auto root = OpenRoot(kTestVersion);
  // Values are written with the wrong type. A read of the other type gives the supplied default
  // rather than converting. A 255-character string reads back, but one of 256 characters does not
  // fit and gives the default.
  SelectSettingsSection("REGION");
  SetSettingString("FontSize", "12");  // an integer stored as a string
  SetSettingInt("FontName", 5);        // a string stored as an integer
  SetSettingString("TextDirectory", std::string(255, 'a'));
  SetSettingString("ImageDirectory", std::string(256, 'b'));
  root->Sync();

  EXPECT_EQ(GetSettingInt("FontSize", 7), 7u);
  EXPECT_EQ(GetSettingString("FontName", "Arial"), "Arial");
  EXPECT_EQ(GetSettingString("TextDirectory", "x"), std::string(255, 'a'));
  EXPECT_EQ(GetSettingString("ImageDirectory", "x"), "x") << "256 characters do not fit";

  ApplicationSettings read;
  ReadRegionFontSettings(read);
  // The table readers take the same defaults: a font size of -24, and the images folder falls back
  // to the base folder.
  EXPECT_EQ(read.font_size, -24);
  EXPECT_EQ(read.font_name, "Arial");
  ReadDirectorySettings(read, "/opt/captrix");
  EXPECT_EQ(FileFamilyData(FileFamily::kImages).folder, "/opt/captrix");
}

// A root whose writes stay in the process (a batch run's) reads the stored
// values, reads back what it wrote (a value of another type hides the
// stored one, as a write would) and leaves the file as it was.
TEST_F(SettingsRootTest, ARootKeepingItsWritesInTheProcessLeavesTheFileAsItWas) {
  {
    // An ordinary root first stores a dword, a string and a binary value in the file.
    auto root = OpenRoot(kTestVersion);
    root->WriteDword("REGION", "FonColor", 0x123456);
    root->WriteString("REGION", "FontName", "Liberation Serif");
    root->WriteBinary("EXPORT", "Options", {1, 2, 3});
    root->Sync();
  }
  const QString path = folder_.filePath("Marvont-Zub/CaptrixTest.conf");
  QFile stored(path);
  ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
  const QByteArray before = stored.readAll();
  stored.close();
  const QStringList files_before = FilesWritten();
  {
    const TVersionInfo version(kTestVersion);
    // With kKeptInProcess, reads fall through to what is stored while writes stay in memory.
    SettingsRoot root(SettingsKeyPath(&version), SettingsWrites::kKeptInProcess);
    EXPECT_EQ(root.ReadDword("REGION", "FonColor"), 0x123456u);
    EXPECT_EQ(root.ReadString("REGION", "FontName"), "Liberation Serif");
    root.WriteDword("REGION", "FonColor", 7);
    // This writes a dword under a name stored as a string. After it, ReadString gives nullopt for
    // that name, as a real write of another type would.
    root.WriteDword("REGION", "FontName", 9);
    root.WriteString("NEW", "Text", "kept");
    root.WriteBinary("EXPORT", "Options", {4});
    root.Sync();
    const struct {
      const char* section;
      const char* name;
      std::optional<std::uint32_t> dword;
      std::optional<std::string> text;
      std::optional<std::vector<std::uint8_t>> bytes;
    } cases[] = {
        {"REGION", "FonColor", 7u, std::nullopt, std::nullopt},
        {"REGION", "FontName", 9u, std::nullopt, std::nullopt},
        {"NEW", "Text", std::nullopt, "kept", std::nullopt},
        {"EXPORT", "Options", std::nullopt, std::nullopt, std::vector<std::uint8_t>{4}},
    };
    // For each value, only the reader of the type last written answers; the other two give
    // nullopt.
    for (const auto& test : cases) {
      SCOPED_TRACE(std::string(test.section) + "/" + test.name);
      EXPECT_EQ(root.ReadDword(test.section, test.name), test.dword);
      EXPECT_EQ(root.ReadString(test.section, test.name), test.text);
      EXPECT_EQ(root.ReadBinary(test.section, test.name), test.bytes);
    }
  }
  ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
  // After Sync the file's bytes, the folder listing and the subfolder's contents are all
  // unchanged, with no extra or hidden file left beside the .conf.
  EXPECT_EQ(stored.readAll(), before);
  EXPECT_EQ(FilesWritten(), files_before);
  EXPECT_EQ(QDir(folder_.filePath("Marvont-Zub"))
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"CaptrixTest.conf"});
}

// Selecting the current section again keeps the value just set instead of reloading the section.
TEST_F(SettingsRootTest, SelectingTheSameSectionAgainKeepsItsValues) {
  auto root = OpenRoot(kTestVersion);
  SelectSettingsSection("SCREEN");
  SetSettingInt("ScreenW", 720);
  SelectSettingsSection("SCREEN");
  EXPECT_EQ(GetSettingInt("ScreenW", 768), 720u);
  EXPECT_EQ(CurrentSettingsSectionName(), "SCREEN");
}

TEST_F(SettingsRootTest, WithoutARegistryNameSelectingFailsAndNothingIsStored) {
  auto root = OpenRoot(kNoRegistryName);
  // Open reports kPointer when there is no key path.
  EXPECT_EQ(root->Open(), hr::kPointer);
  try {
    // Selecting a section throws SettingsFailure with that same code, so reaching the next line
    // means the throw did not happen.
    SelectSettingsSection("APPLICATION");
    ADD_FAILURE() << "selecting a section without a settings key must fail";
  } catch (const SettingsFailure& failure) {
    EXPECT_EQ(failure.Code(), hr::kPointer);
  }
  // Writes through the store are then dropped, so the reads return their defaults and no file or
  // folder appears.
  SetSettingInt("UndoLevel", 30);
  EXPECT_EQ(GetSettingInt("UndoLevel", 16), 16u);
  WriteSetting(kUndoLevelSetting, 30);
  ApplicationSettings settings;
  WriteApplicationSettings(settings);
  EXPECT_EQ(ReadSetting(kUndoLevelSetting), 16u);
  EXPECT_TRUE(FilesWritten().isEmpty()) << FilesWritten().join(", ").toStdString();
}

}  // namespace
}  // namespace captrix
