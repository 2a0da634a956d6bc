// Every fixture cut at every byte: the read fails cleanly, leaves nothing
// behind and asks for no more memory at once than the bytes it was given
// could fill.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/document/files/document_test_support.h"
#include "tests/document/files/older/older_fixtures.h"
#include "tests/document/files/older/older_test_support.h"
#include "tests/support/allocation_probe.h"
#include "tests/support/case_name.h"

namespace captrix {
namespace {

using testing::LiveItems;
using testing::RecordBytes;

struct CutCase {
  const char* name;
  RecordBytes file;
  bool region;  // else a collection
};

class OlderFileCutTest : public testing::OlderFileTest,
                         public ::testing::WithParamInterface<CutCase> {
 protected:
  // Reads the first `size` bytes of the fixture; the error and the largest
  // allocation of the read.
  std::pair<int, std::size_t> ReadCut(std::size_t size) {
    const std::vector<std::uint8_t>& whole = GetParam().file.bytes();
    const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(size));
    const std::unique_ptr<ChunkFile> file = ChunkFile::OverBytes(cut);
    testing::RecordingFrameHost host;
    if (GetParam().region) {
      RegionModel region(640, 480);
      testing::AllocationProbe probe;
      const int error = LoadLegacyRegionFile(region, *file, &host).error;
      return {error, probe.Largest()};
    }
    ClipCollection collection;
    testing::AllocationProbe probe;
    const int error = LoadLegacyCollectionFile(collection, *file, &host).error;
    return {error, probe.Largest()};
  }
};

TEST_P(OlderFileCutTest, EveryCutFailsAndLeavesNothingBehind) {
  const std::size_t size = GetParam().file.size();
  // A font's own record (with its glyph buckets) is the largest item a
  // file makes, whatever its size.
  const auto [whole_error, whole_largest] = ReadCut(size);
  ASSERT_EQ(whole_error, 0);
  EXPECT_LE(whole_largest, std::max(size, sizeof(TLFont)));
  const LiveItems before = LiveItems::Count();
  for (std::size_t cut = 0; cut < size; ++cut) {
    const auto [error, largest] = ReadCut(cut);
    EXPECT_NE(error, 0) << "cut at " << cut;
    EXPECT_LE(largest, std::max(cut, sizeof(TLFont))) << "cut at " << cut;
    ASSERT_EQ(LiveItems::Count(), before) << "cut at " << cut;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, OlderFileCutTest,
    ::testing::Values(CutCase{"RegionWithObjectList", testing::OlderRegionFixture(), true},
                      CutCase{"RegionOfTheOldestLayout", testing::OldestRegionFixture(), true},
                      CutCase{"Collection", testing::OlderCollectionFixture(), false}),
    testing::CaseNameField());

}  // namespace
}  // namespace captrix
