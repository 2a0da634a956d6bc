/*
 * Tests WriteRegionYuvFile and YuvLayoutOf: the exact bytes of the plain and alpha YUV files, the
 * cutting of odd sizes to even ones, the alpha plane, and the error codes and leftover files when
 * memory, the path or the disk fails. Each test renders through a RegionRenderer built by
 * TwoLines, which fills the requested clip of a bottom-up buffer, and then reads the written file
 * back byte by byte. The fixture gives each test a fresh scratch folder and removes it afterwards,
 * so FolderIsEmpty can show that a failed write left no file behind.
 */
#include "board/export/yuv_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <vector>

#include "engine/core/errors.h"
#include "tests/support/file_contents.h"
#include "tests/support/scratch_folder.h"

namespace captrix {
namespace {

// Draws `top` on the region's line 0 and `bottom` on line 1 (x from the
// left), nothing elsewhere, as a region's renderer does: inside the clip,
// clearing it first.
RegionRenderer TwoLines(std::vector<Pixel32> top, std::vector<Pixel32> bottom) {
  // The lines are captured by value, so the renderer stays valid after the vectors passed in are
  // gone.
  return [top, bottom](std::span<Pixel32> pixels, const Rect& buffer, const Rect& clip,
                       std::uint32_t /*flags*/) {
    for (std::int32_t y = clip.top; y < clip.bottom; ++y) {
      for (std::int32_t x = clip.left; x < clip.right; ++x) {
        // Every pixel of the clip is overwritten: pixels off the two lines, or past a line's
        // length, become kTransparentPixel.
        Pixel32 pixel = kTransparentPixel;
        const auto column = static_cast<std::size_t>(x);
        if (y == 0 && column < top.size()) {
          pixel = top[column];
        } else if (y == 1 && column < bottom.size()) {
          pixel = bottom[column];
        }
        pixels[static_cast<std::size_t>(buffer.bottom - 1 - y) *
                   static_cast<std::size_t>(buffer.Width()) +
               static_cast<std::size_t>(x - buffer.left)] = pixel;
      }
    }
    return true;
  };
}

// The 4 x 2 fixture: an opaque white line over a line of two clear pixels
// and two opaque black ones.
RegionRenderer Fixture() {
  return TwoLines({0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF},
                  {0xFF000000, 0xFF000000, 0x00000000, 0x00000000});
}

// Little-endian 32-bit read that needs at + 3 < bytes.size(). The top byte is widened first, so
// shifting it by 24 stays in unsigned range.
std::uint32_t WordAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
         (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

class YuvFileTest : public ::testing::Test {
 protected:
  // Each test gets its own folder, and TearDown removes it together with its contents.
  void SetUp() override { folder_ = testing::MakeScratchFolder("captrix-yuv"); }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  bool FolderIsEmpty() const { return std::filesystem::is_empty(folder_); }

  std::filesystem::path folder_;
};

// The smoothed fixture, worked by hand: the white line becomes grey 191
// with opacities 191 207 239 255 (the clear pixels below show through), the
// lower line grey 64 with opacities 64 112 207 255.
TEST_F(YuvFileTest, GoldenBytesOfTheFixture) {
  // Two bytes per pixel: the neutral chroma value 128 alternates with the luma, which is 191 for
  // the upper line and 64 for the lower.
  const std::vector<std::uint8_t> even = {128, 191, 128, 191, 128, 191, 128, 191};
  const std::vector<std::uint8_t> odd = {128, 64, 128, 64, 128, 64, 128, 64};
  // A 32-byte header of little-endian words: a four-character tag, three zero words, width 4,
  // height 2, 16 bits per pixel, and 16 data bytes (4 x 2 x 2).
  std::vector<std::uint8_t> yuv = {'Y', 'U', 'V', ' ', 0, 0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0,
                                   4,   0,   0,   0,   2, 0, 0, 0, 16, 0, 0, 0, 16, 0, 0, 0};
  yuv.insert(yuv.end(), even.begin(), even.end());
  yuv.insert(yuv.end(), odd.begin(), odd.end());
  // The same header with the tag YUVA, 24 bits per pixel and 24 data bytes (4 x 2 x 3).
  std::vector<std::uint8_t> yuva = {'Y', 'U', 'V', 'A', 0, 0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0,
                                    4,   0,   0,   0,   2, 0, 0, 0, 24, 0, 0, 0, 24, 0, 0, 0};
  yuva.insert(yuva.end(), even.begin(), even.end());
  yuva.insert(yuva.end(), odd.begin(), odd.end());
  // The alpha plane follows all the YUV data, with one byte per pixel, upper line first.
  yuva.insert(yuva.end(), {191, 207, 239, 255, 64, 112, 207, 255});

  const std::filesystem::path plain = folder_ / "plain.yuv";
  const std::filesystem::path alpha = folder_ / "alpha.yuv";
  ASSERT_EQ(WriteRegionYuvFile(Fixture(), 4, 2, plain, YuvFileKind::kYuv), 0);
  ASSERT_EQ(WriteRegionYuvFile(Fixture(), 4, 2, alpha, YuvFileKind::kYuvWithAlpha), 0);
  EXPECT_EQ(testing::FileBytes(plain), yuv);
  EXPECT_EQ(testing::FileBytes(alpha), yuva);
}

TEST_F(YuvFileTest, AnOddRegionIsCutDownToEven) {
  struct Case {
    std::int32_t width, height;
    YuvFileKind kind;
    std::uint32_t bits, data;
    std::uintmax_t total;
  };
  // Both sizes come out as 720 x 576. The data is 720 x 576 x 2 = 829440 bytes plain or x 3 =
  // 1244160 with alpha, and each total adds the 32-byte header.
  const Case cases[] = {
      {721, 577, YuvFileKind::kYuv, 16, 829440, 829472},
      {721, 577, YuvFileKind::kYuvWithAlpha, 24, 1244160, 1244192},
      {720, 576, YuvFileKind::kYuv, 16, 829440, 829472},
      {720, 576, YuvFileKind::kYuvWithAlpha, 24, 1244160, 1244192},
  };
  for (const Case& c : cases) {
    const std::filesystem::path path = folder_ / "region.yuv";
    // With both lines empty every pixel renders transparent, so only the sizes matter here.
    ASSERT_EQ(WriteRegionYuvFile(TwoLines({}, {}), c.width, c.height, path, c.kind), 0);
    EXPECT_EQ(std::filesystem::file_size(path), c.total);
    const std::vector<std::uint8_t> bytes = testing::FileBytes(path);
    ASSERT_GE(bytes.size(), 32u);
    EXPECT_EQ(WordAt(bytes, 4) | WordAt(bytes, 8) | WordAt(bytes, 12), 0u);
    EXPECT_EQ(WordAt(bytes, 16), 720u);
    EXPECT_EQ(WordAt(bytes, 20), 576u);
    EXPECT_EQ(WordAt(bytes, 24), c.bits);
    EXPECT_EQ(WordAt(bytes, 28), c.data);
  }
}

TEST_F(YuvFileTest, ClearAndOpaquePixelsInTheAlphaPlane) {
  // A region that drew nothing is clear everywhere (opacity 0); one drawn
  // opaque everywhere is 255 everywhere.
  const std::filesystem::path path = folder_ / "a.yuv";
  ASSERT_EQ(WriteRegionYuvFile(TwoLines({}, {}), 4, 2, path, YuvFileKind::kYuvWithAlpha), 0);
  const std::vector<std::uint8_t> clear = testing::FileBytes(path);
  // The alpha plane is the last 8 bytes, one for each pixel of the 4 x 2 region.
  EXPECT_TRUE(std::all_of(clear.end() - 8, clear.end(), [](auto b) { return b == 0; }));
  // The pixel value 0 has a zero top byte, which the fixture's lower line shows to be opaque.
  ASSERT_EQ(WriteRegionYuvFile(TwoLines(std::vector<Pixel32>(4, 0), std::vector<Pixel32>(4, 0)), 4,
                               2, path, YuvFileKind::kYuvWithAlpha),
            0);
  const std::vector<std::uint8_t> opaque = testing::FileBytes(path);
  EXPECT_TRUE(std::all_of(opaque.end() - 8, opaque.end(), [](auto b) { return b == 255; }));
}

TEST_F(YuvFileTest, AOnePixelRegionWritesAnEmptyPicture) {
  const std::filesystem::path path = folder_ / "dot.yuv";
  // A 1 x 1 region is cut to 0 x 0, so only the 32-byte header is written, with zero width and
  // zero data size, and the call still returns 0.
  EXPECT_EQ(WriteRegionYuvFile(TwoLines({0}, {}), 1, 1, path, YuvFileKind::kYuvWithAlpha), 0);
  const std::vector<std::uint8_t> bytes = testing::FileBytes(path);
  ASSERT_EQ(bytes.size(), 32u);
  EXPECT_EQ(WordAt(bytes, 16), 0u);
  EXPECT_EQ(WordAt(bytes, 28), 0u);
}

TEST_F(YuvFileTest, ARegionTooLargeToHoldIsOutOfMemoryAndWritesNothing) {
  const std::filesystem::path path = folder_ / "huge.yuv";
  int renders = 0;
  const RegionRenderer counting = [&renders](std::span<Pixel32>, const Rect&, const Rect&,
                                             std::uint32_t) {
    ++renders;
    return true;
  };
  constexpr std::int32_t kHuge = std::numeric_limits<std::int32_t>::max();
  // The failure comes before any rendering (renders stays 0) and before a file is created.
  EXPECT_EQ(WriteRegionYuvFile(counting, kHuge, kHuge, path, YuvFileKind::kYuvWithAlpha),
            Errors::kOutOfMemory);
  EXPECT_EQ(renders, 0);
  EXPECT_TRUE(FolderIsEmpty());
  // The reported size is capped at the largest int64 value instead of wrapping.
  EXPECT_EQ(YuvLayoutOf(kHuge, kHuge, YuvFileKind::kYuvWithAlpha).reported_bytes,
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()));
}

TEST_F(YuvFileTest, AnUnwritablePathIsError22AndLeavesNothing) {
  // The folder named missing is never created, so the file cannot be opened.
  const std::filesystem::path path = folder_ / "missing" / "x.yuv";
  EXPECT_EQ(WriteRegionYuvFile(Fixture(), 4, 2, path, YuvFileKind::kYuv), Errors::kCannotOpenFile);
  EXPECT_TRUE(FolderIsEmpty());
}

TEST_F(YuvFileTest, AFullDiskIsError18AndLeavesNoPartialFile) {
  const std::filesystem::path path = folder_ / "full.yuv";
  // The write runs in a child process, so the file-size limit and the ignored SIGXFSZ never touch
  // the test process. The child's exit status carries the writer's result, and 99 marks a failed
  // setrlimit.
  const pid_t child = ::fork();
  if (child == 0) {
    // A write past the limit then fails instead of ending the process.
    ::signal(SIGXFSZ, SIG_IGN);
    // A 4096-byte limit is far below the 829472 bytes a 720 x 576 plain file needs, so a write
    // must fail part way through.
    const rlimit limit{4096, 4096};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
      ::_exit(99);
    }
    ::_exit(WriteRegionYuvFile(TwoLines({}, {}), 720, 576, path, YuvFileKind::kYuv));
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), Errors::kWriteFailure);
  // The child exits right after the call, so any partial file left here would have come from the
  // writer.
  EXPECT_TRUE(FolderIsEmpty());
}

TEST(YuvLayoutTest, ReportedBytesOfAFailedAllocation) {
  // 720 x 576 x 6 = 2488320 bytes plain and x 7 = 2903040 bytes with alpha.
  EXPECT_EQ(YuvLayoutOf(720, 576, YuvFileKind::kYuv).reported_bytes, 720u * 576 * 6);
  EXPECT_EQ(YuvLayoutOf(720, 576, YuvFileKind::kYuvWithAlpha).reported_bytes, 720u * 576 * 7);
  // A negative width still yields a 32-byte file, the header alone.
  EXPECT_EQ(YuvLayoutOf(-5, 3, YuvFileKind::kYuv).file_bytes, 32u);
}

}  // namespace
}  // namespace captrix
