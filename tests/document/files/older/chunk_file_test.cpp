// The older files' byte reader, over memory and over a file on disk.
#include "document/files/older/chunk_file.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/support/case_name.h"
#include "tests/support/scratch_folder.h"

namespace captrix {
namespace {

// Each byte's value equals its offset, so the bytes a read returns show where it started.
constexpr std::array<std::uint8_t, 10> kBytes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

// One way to open a reader over kBytes, either from memory or from the file SetUp writes into the
// scratch folder.
struct SourceCase {
  const char* name;
  std::function<std::unique_ptr<ChunkFile>(const std::filesystem::path& folder)> open;
};

// Every test runs once for each source, so the memory and disk readers must behave alike.
class ChunkFileTest : public ::testing::TestWithParam<SourceCase> {
 protected:
  // The file has to be written before the case's open runs, because the disk case opens it; the
  // memory case ignores the folder.
  void SetUp() override {
    folder_ = testing::MakeScratchFolder("captrix-chunk");
    std::ofstream(folder_ / "ten.bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(kBytes.data()), kBytes.size());
    file_ = GetParam().open(folder_);
    ASSERT_NE(file_, nullptr);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Every read, including a short or empty one, must return kOk; the helper returns how many bytes
  // were actually read.
  std::uint32_t Read(std::uint8_t* out, std::uint32_t count) {
    std::uint32_t read = 0;
    EXPECT_EQ(file_->Read(out, count, &read), hr::kOk);
    return read;
  }

  std::filesystem::path folder_;
  std::unique_ptr<ChunkFile> file_;
};

TEST_P(ChunkFileTest, ReadsSeeksAndTellsItsPosition) {
  EXPECT_EQ(file_->Size(), 10u);
  std::array<std::uint8_t, 4> out{};
  EXPECT_EQ(Read(out.data(), 4), 4u);
  EXPECT_EQ(out, (std::array<std::uint8_t, 4>{0, 1, 2, 3}));
  std::uint64_t position = 0;
  // After reading four bytes the position is 4, and seeking 2 from the current position gives 6.
  // Later, seeking -3 from the end gives 7, so a four-byte read gets only 7, 8 and 9.
  EXPECT_EQ(file_->Seek(2, SeekOrigin::kCurrent, &position), hr::kOk);
  EXPECT_EQ(position, 6u);
  EXPECT_EQ(Read(out.data(), 4), 4u);
  EXPECT_EQ(out, (std::array<std::uint8_t, 4>{6, 7, 8, 9}));
  EXPECT_EQ(file_->Seek(-3, SeekOrigin::kEnd, &position), hr::kOk);
  EXPECT_EQ(Read(out.data(), 4), 3u) << "a read that meets the end brings what is there";
  // A null position pointer is accepted, and Position reports the new offset.
  EXPECT_EQ(file_->Seek(1, SeekOrigin::kSet, nullptr), hr::kOk);
  EXPECT_EQ(file_->Position(), 1u);
}

TEST_P(ChunkFileTest, APositionPastTheEndReadsNothingAndNoneBeforeTheStartIsTaken) {
  std::uint64_t position = 0;
  // Seeking far past the 10-byte size succeeds, and reading there returns 0 bytes with kOk. A
  // negative absolute position is refused, and so is an end-relative offset whose sum with the
  // size would overflow either way.
  EXPECT_EQ(file_->Seek(0x7FFFFFFF, SeekOrigin::kCurrent, &position), hr::kOk);
  EXPECT_EQ(position, 0x7FFFFFFFu);
  std::array<std::uint8_t, 4> out{};
  EXPECT_EQ(Read(out.data(), 4), 0u);
  EXPECT_EQ(file_->Seek(-1, SeekOrigin::kSet, nullptr), hr::kInvalidFunction);
  EXPECT_EQ(file_->Seek(INT64_MIN, SeekOrigin::kEnd, nullptr), hr::kInvalidFunction);
  EXPECT_EQ(file_->Seek(INT64_MAX, SeekOrigin::kEnd, nullptr), hr::kInvalidFunction);
  EXPECT_EQ(file_->Position(), 0x7FFFFFFFu) << "a refused move leaves the position";
}

TEST_P(ChunkFileTest, IsReadOnly) {
  std::uint32_t written = 1;
  // Writing is refused, and the written count is set to 0 even though it started at 1.
  EXPECT_EQ(file_->Write(kBytes.data(), 1, &written), hr::kAccessDenied);
  EXPECT_EQ(written, 0u);
}

INSTANTIATE_TEST_SUITE_P(Sources, ChunkFileTest,
                         ::testing::Values(SourceCase{"Memory",
                                                      [](const std::filesystem::path&) {
                                                        return ChunkFile::OverBytes(kBytes);
                                                      }},
                                           SourceCase{"Disk",
                                                      [](const std::filesystem::path& folder) {
                                                        return ChunkFile::Open(folder / "ten.bin");
                                                      }}),
                         testing::CaseNameField());

// Open gives null, not a reader, for a missing path and for a directory.
TEST(ChunkFileOpenTest, AMissingFileOrAFolderDoesNotOpen) {
  EXPECT_EQ(ChunkFile::Open("/nonexistent/older.rgn"), nullptr);
  EXPECT_EQ(ChunkFile::Open(std::filesystem::temp_directory_path()), nullptr);
}

}  // namespace
}  // namespace captrix
