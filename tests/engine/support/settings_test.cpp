/*
 * Exercises the settings layer over an in-memory store. There are two ways in: a section API,
 * where SelectSettingsSection must come before GetSettingInt, SetSettingInt and GetSettingBinary,
 * and typed Setting keys that carry their own section and default. A value that is missing, or
 * stored with another type, reads as the caller's default or as kSettingsFailure. Writes made with
 * no open section, or with no store, are dropped without error.
 */
#include "engine/support/settings.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/support/setting.h"
#include "tests/support/memory_settings_store.h"

namespace captrix {
namespace {

// The selected section outlives a single test, so TearDown closes it; otherwise the next test
// would start inside this test's section.
class SettingsTest : public ::testing::Test {
 protected:
  void TearDown() override { CloseSettingsSection(); }
  testing::MemorySettingsStore store;
};

TEST_F(SettingsTest, IntegersComeFromTheCurrentSection) {
  store.WriteDword("EFFECTS", "EdgeType", 1);
  store.WriteString("EFFECTS", "Name", "text");
  SelectSettingsSection("EFFECTS");
  EXPECT_EQ(GetSettingInt("EdgeType", 0), 1u);
  EXPECT_EQ(GetSettingInt("Missing", 7), 7u);
  EXPECT_EQ(GetSettingInt("Name", 9), 9u) << "a value of another type reads as absent";

  SelectSettingsSection("TRANSPARENCY");
  EXPECT_EQ(GetSettingInt("EdgeType", 3), 3u);
  SetSettingInt("GridSize", 16);
  EXPECT_EQ(store.ReadDword("TRANSPARENCY", "GridSize"), 16u);
}

// With no section selected, reads return the default given, SetSettingInt leaves the stored 1
// untouched, and a binary read fails.
TEST_F(SettingsTest, NothingHappensWithoutAnOpenSection) {
  store.WriteDword("EFFECTS", "EdgeType", 1);
  EXPECT_EQ(GetSettingInt("EdgeType", 0), 0u);
  SetSettingInt("EdgeType", 5);
  EXPECT_EQ(store.ReadDword("EFFECTS", "EdgeType"), 1u);
  std::array<std::uint8_t, 4> buffer{};
  std::size_t size = 0;
  EXPECT_EQ(GetSettingBinary("EdgeType", buffer, size), kSettingsFailure);
}

// A successful binary read returns 0 and sets size to the stored length, here 3. A 2-byte buffer,
// a missing name, and a DWORD value read as binary all give kSettingsFailure.
TEST_F(SettingsTest, BinaryValuesFitOrFail) {
  SelectSettingsSection("EFFECTS");
  const std::array<std::uint8_t, 3> value = {1, 0, 255};
  SetSettingBinary("Fill Color", value);

  std::array<std::uint8_t, 8> buffer{};
  std::size_t size = 0;
  EXPECT_EQ(GetSettingBinary("Fill Color", buffer, size), 0u);
  EXPECT_EQ(size, 3u);
  EXPECT_EQ(buffer[2], 255);

  std::array<std::uint8_t, 2> small{};
  EXPECT_EQ(GetSettingBinary("Fill Color", small, size), kSettingsFailure);
  EXPECT_EQ(GetSettingBinary("Absent", buffer, size), kSettingsFailure);
  SetSettingInt("Number", 4);
  EXPECT_EQ(GetSettingBinary("Number", buffer, size), kSettingsFailure);
}

// kBlob's default refers to kDefaultBytes, which has static storage, so the default stays valid
// for the key's whole lifetime.
constexpr Setting<std::uint32_t> kCount{"SECTION", "Count", 7};
constexpr Setting<std::string_view> kLabel{"SECTION", "Label", "none"};
constexpr std::uint8_t kDefaultBytes[] = {9, 8};
constexpr Setting<SettingBytes> kBlob{"SECTION", "Blob", kDefaultBytes};

TEST_F(SettingsTest, TypedKeysReadTheirDefaultUntilStoredWithTheirType) {
  EXPECT_EQ(ReadSetting(kCount), 7u);
  EXPECT_EQ(ReadSetting(kLabel), "none");
  EXPECT_EQ(ReadSetting(kBlob), std::vector<std::uint8_t>({9, 8}));
  EXPECT_FALSE(IsSettingStored(kCount));

  store.WriteString("SECTION", "Count", "12");
  EXPECT_EQ(ReadSetting(kCount), 7u) << "a string where a DWORD belongs reads as the default";

  WriteSetting(kCount, 12);
  WriteSetting(kLabel, "title");
  const std::uint8_t bytes[] = {1, 0, 255};
  WriteSetting(kBlob, bytes);
  EXPECT_TRUE(IsSettingStored(kCount));
  EXPECT_EQ(store.ReadDword("SECTION", "Count"), 12u);
  EXPECT_EQ(ReadSetting(kLabel), "title");
  EXPECT_EQ(ReadSetting(kBlob), std::vector<std::uint8_t>({1, 0, 255}));
}

// -40 is stored as its two's-complement DWORD 0xFFFFFFD8. ReadSignedSetting turns that back into
// -40, and it reads a default of 0xFFFFFFFF as -1.
TEST_F(SettingsTest, SignedValuesKeepTheirSignThroughADword) {
  constexpr Setting<std::uint32_t> kLeft{"TOOLBARS", "MainLeft", 0};
  WriteSignedSetting(kLeft, -40);
  EXPECT_EQ(ReadSetting(kLeft), 0xFFFFFFD8u);
  EXPECT_EQ(ReadSignedSetting(kLeft), -40);
  EXPECT_EQ(ReadSignedSetting(Setting<std::uint32_t>{"TOOLBARS", "MainTop", 0xFFFFFFFF}), -1);
}

// WriteSetting goes to the key's own SECTION without changing the selected section, so the next
// SetSettingInt still lands in EFFECTS, and EFFECTS gains no Count.
TEST_F(SettingsTest, TypedKeysLeaveTheCurrentSectionAlone) {
  SelectSettingsSection("EFFECTS");
  WriteSetting(kCount, 3);
  SetSettingInt("EdgeType", 1);
  EXPECT_EQ(store.ReadDword("EFFECTS", "EdgeType"), 1u);
  EXPECT_FALSE(store.ReadDword("EFFECTS", "Count").has_value());
}

// This test has no fixture, so no store exists. Every read answers its default, and
// IsSettingStored stays false even after WriteSetting.
TEST(SettingsWithoutStoreTest, DefaultsAnswer) {
  SelectSettingsSection("EFFECTS");
  EXPECT_EQ(GetSettingInt("EdgeType", 0), 0u);
  SetSettingInt("EdgeType", 1);  // nowhere to go, no failure
  CloseSettingsSection();
  EXPECT_EQ(ReadSetting(kCount), 7u);
  WriteSetting(kCount, 1);
  EXPECT_FALSE(IsSettingStored(kCount));
}

}  // namespace
}  // namespace captrix
