/*
 * Feeds hand-built compound-file bytes of many directory shapes to CompoundFile::OpenBytes and
 * checks which open and which are refused as damaged, then builds files through the storage API
 * and checks that SaveToBytes refuses what would not open again. The DirectoryCase rows run as
 * parameters of one test, each building its bytes only when it runs.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/storage/compound_storage.h"
#include "tests/platform/storage/raw_compound_file.h"

namespace captrix {
namespace {

using testing::BalancedSiblingsFile;
using testing::NestedStoragesFile;
using testing::RawCompoundFile;
using testing::RawDirectoryEntry;
using testing::SiblingChainFile;

struct DirectoryCase {
  const char* name;
  std::function<std::vector<std::uint8_t>()> make;
  HResult expected;
};

// Lets Google Test print a case by its name rather than by its bytes and function.
void PrintTo(const DirectoryCase& c, std::ostream* out) {
  *out << c.name;
}

class DirectoryShapeTest : public ::testing::TestWithParam<DirectoryCase> {};

// Directories too long or too deep are refused before the storage library
// walks them (it does so recursively), so that no file can exhaust the
// stack; those within the limits open.
TEST_P(DirectoryShapeTest, OpensOrIsRefusedAsDamaged) {
  const std::vector<std::uint8_t> bytes = GetParam().make();
  // The bytes must pass the format check, so any refusal comes after the file is known to be of
  // this format.
  ASSERT_TRUE(CompoundFile::IsCompoundBytes(bytes));
  std::unique_ptr<CompoundFile> file;
  EXPECT_EQ(CompoundFile::OpenBytes(bytes, file), GetParam().expected);
  // The out pointer is set only when the open succeeds.
  EXPECT_EQ(file != nullptr, GetParam().expected == hr::kOk);
}

std::vector<std::uint8_t> SelfLoopFile() {
  std::vector<RawDirectoryEntry> entries{{"Root Entry", 5}, {"A", 2}, {"B", 2}};
  entries[0].child = 1;
  entries[1].right = 2;
  // A names B as its right sibling and B names A as its left, a cycle with no end.
  entries[2].left = 1;  // back to A
  return RawCompoundFile(entries);
}

std::vector<std::uint8_t> EntryBeyondTheDirectoryFile() {
  std::vector<RawDirectoryEntry> entries{{"Root Entry", 5}, {"A", 2}};
  entries[0].child = 1;
  // The file holds two entries, so index 100000 lies well past its directory.
  entries[1].right = 100000;
  return RawCompoundFile(entries);
}

// For nesting, 32 levels open and 33 do not; for sibling chains and balanced trees, the edge lies
// somewhere between the counts shown.
INSTANTIATE_TEST_SUITE_P(
    Table, DirectoryShapeTest,
    ::testing::Values(
        DirectoryCase{"Siblings1000", [] { return SiblingChainFile(1000); }, hr::kOk},
        DirectoryCase{"Siblings33000", [] { return SiblingChainFile(33000); }, hr::kDocfileCorrupt},
        DirectoryCase{"Nested32", [] { return NestedStoragesFile(32); }, hr::kOk},
        DirectoryCase{"Nested33", [] { return NestedStoragesFile(33); }, hr::kDocfileCorrupt},
        DirectoryCase{"Nested40000", [] { return NestedStoragesFile(40000); }, hr::kDocfileCorrupt},
        DirectoryCase{"Balanced4000", [] { return BalancedSiblingsFile(4000); }, hr::kOk},
        DirectoryCase{"Balanced30000", [] { return BalancedSiblingsFile(30000); },
                      hr::kDocfileCorrupt},
        DirectoryCase{"Loop", SelfLoopFile, hr::kDocfileCorrupt},
        DirectoryCase{"EntryBeyondTheDirectory", EntryBeyondTheDirectoryFile, hr::kDocfileCorrupt}),
    [](const ::testing::TestParamInfo<DirectoryCase>& param) {
      // The case name becomes the test name, so it may hold only letters, digits and underscores.
      return std::string(param.param.name);
    });

TEST(DirectoryShapeTest, ListsTheStreamsOfAHandBuiltFile) {
  std::unique_ptr<CompoundFile> file;
  ASSERT_EQ(CompoundFile::OpenBytes(BalancedSiblingsFile(7), file), hr::kOk);
  auto root = file->Root();
  for (const char* name : {"S000001", "S000004", "S000007"}) {
    std::unique_ptr<Stream> stream;
    EXPECT_EQ(root->OpenStream(name, stream), hr::kOk) << name;
  }
}

// A file with `storages` storages of `streams` streams each, saved and
// opened again; the result of the save.
HResult SaveAndReopen(int storages, int streams, int nesting) {
  auto file = CompoundFile::Create();
  auto root = file->Root();
  for (int s = 0; s < storages; ++s) {
    std::unique_ptr<Storage> storage;
    EXPECT_EQ(root->CreateStorage("Storage " + std::to_string(s), storage), hr::kOk);
    for (int i = 0; i < streams; ++i) {
      std::unique_ptr<Stream> stream;
      EXPECT_EQ(storage->CreateStream("Stream " + std::to_string(i), stream), hr::kOk);
    }
  }
  std::unique_ptr<Storage> inner = file->Root();
  for (int level = 0; level < nesting; ++level) {
    std::unique_ptr<Storage> next;
    EXPECT_EQ(inner->CreateStorage("Level", next), hr::kOk);
    // Each level goes inside the last, so nesting is the depth of the chain below the root.
    inner = std::move(next);
  }
  std::vector<std::uint8_t> bytes;
  const HResult saved = file->SaveToBytes(bytes);
  if (!Failed(saved)) {
    std::unique_ptr<CompoundFile> reopened;
    EXPECT_EQ(CompoundFile::OpenBytes(bytes, reopened), hr::kOk)
        << "a file that was saved must open again";
  }
  return saved;
}

// Whatever is saved opens again; what would not open is not saved.
TEST(DirectoryShapeTest, SavesOnlyWhatOpensAgain) {
  EXPECT_EQ(SaveAndReopen(4, 1000, 0), hr::kOk);
  EXPECT_EQ(SaveAndReopen(0, 0, 32), hr::kOk);
  // 33 levels are refused on saving, just as they are on opening.
  EXPECT_EQ(SaveAndReopen(0, 0, 33), hr::kWriteFault);
  // 2000 streams in one storage fail though the file holds fewer entries than with 4 x 1000, and 5
  // x 1000 fail where 4 x 1000 save, so the limit rests on more than one count.
  EXPECT_EQ(SaveAndReopen(1, 2000, 0), hr::kWriteFault);
  EXPECT_EQ(SaveAndReopen(5, 1000, 0), hr::kWriteFault);
}

}  // namespace
}  // namespace captrix
