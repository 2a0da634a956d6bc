/*
 * Runs the compound storage through round trips. Sample files with a nested storage and streams of
 * 0 to 100000 bytes are built in memory, saved to bytes or to disk, reopened and compared against
 * Pattern output, which regenerates any expected stream from its size and seed. WriteStream and
 * ReadStream wrap each create or open and each write or read with result checks. Other tests cover
 * read-only and read-write opening, name rules, seeking, refusal of bad input, saving in place on
 * disk, and a cross-check by the Python olefile reader.
 */
#include "platform/storage/compound_storage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>

#include "tests/support/file_contents.h"
#include "tests/support/scratch_folder.h"

namespace captrix {
namespace {

// Byte i is (seed + 7 * i) mod 256, so seed 2 gives 2, 9, 16, … and index 40 gives 282 mod 256 =
// 26. Because 7 is odd the sequence repeats only every 256 bytes, so misplaced sectors show up as
// mismatches.
std::vector<std::uint8_t> Pattern(std::size_t size, std::uint8_t seed) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) {
    bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
  }
  return bytes;
}

// Creates the named stream, which replaces an existing one as later tests show, and writes every
// byte in one call; a short write count fails. These ASSERTs sit in a void helper, so a failure
// ends only the helper, not the calling test.
void WriteStream(Storage& storage, std::string_view name, const std::vector<std::uint8_t>& bytes) {
  std::unique_ptr<Stream> stream;
  ASSERT_EQ(storage.CreateStream(name, stream), hr::kOk);
  std::uint32_t written = 0;
  ASSERT_EQ(stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &written),
            hr::kOk);
  ASSERT_EQ(written, bytes.size());
}

// Reads the whole stream with a single Read into a 1 << 20 = 1048576-byte buffer, then trims it to
// the count read. The largest sample, 100000 bytes, fits with room to spare. A failed open is
// recorded and yields an empty vector.
std::vector<std::uint8_t> ReadStream(Storage& storage, std::string_view name) {
  std::unique_ptr<Stream> stream;
  EXPECT_EQ(storage.OpenStream(name, stream), hr::kOk);
  if (stream == nullptr) {
    return {};
  }
  std::vector<std::uint8_t> bytes(1 << 20);
  std::uint32_t read = 0;
  EXPECT_EQ(stream->Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &read), hr::kOk);
  bytes.resize(read);
  return bytes;
}

// A region-like file: three root streams (two of them big) and a storage.
std::unique_ptr<CompoundFile> SampleFile() {
  auto file = CompoundFile::Create();
  auto root = file->Root();
  WriteStream(*root, "Font Stream", Pattern(132, 1));
  WriteStream(*root, "Effect List Stream", Pattern(100000, 2));
  WriteStream(*root, "AI Symbol Stream", Pattern(5000, 3));
  std::unique_ptr<Storage> region;
  EXPECT_EQ(root->CreateStorage("Region Storage", region), hr::kOk);
  WriteStream(*region, "Region Stream", Pattern(300, 4));
  // A zero-length stream, which the round trip must bring back empty.
  WriteStream(*region, "Empty", {});
  return file;
}

TEST(CompoundFileTest, RoundTripsStreamsAndStoragesInMemory) {
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(SampleFile()->SaveToBytes(bytes), hr::kOk);
  EXPECT_TRUE(CompoundFile::IsCompoundBytes(bytes));

  std::unique_ptr<CompoundFile> file;
  ASSERT_EQ(CompoundFile::OpenBytes(bytes, file), hr::kOk);
  auto root = file->Root();
  EXPECT_EQ(ReadStream(*root, "Font Stream"), Pattern(132, 1));
  EXPECT_EQ(ReadStream(*root, "Effect List Stream"), Pattern(100000, 2));
  EXPECT_EQ(ReadStream(*root, "AI Symbol Stream"), Pattern(5000, 3));
  std::unique_ptr<Storage> region;
  ASSERT_EQ(root->OpenStorage("Region Storage", region), hr::kOk);
  EXPECT_EQ(ReadStream(*region, "Region Stream"), Pattern(300, 4));
  EXPECT_TRUE(ReadStream(*region, "Empty").empty());

  // Lookups are kind-specific: asking for a storage as a stream, or a stream as a storage, gives
  // kFileNotFound just like an absent name.
  std::unique_ptr<Stream> missing;
  EXPECT_EQ(root->OpenStream("Region Storage", missing), hr::kFileNotFound);
  EXPECT_EQ(root->OpenStream("Nothing", missing), hr::kFileNotFound);
  std::unique_ptr<Storage> not_storage;
  EXPECT_EQ(root->OpenStorage("Font Stream", not_storage), hr::kFileNotFound);
}

// Without an access argument OpenBytes opens read-only. Writes give kAccessDenied and reset the
// written count, which starts at 99 to show it is overwritten. CreateStream is refused as well.
TEST(CompoundFileTest, OpenedFilesAreReadOnly) {
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(SampleFile()->SaveToBytes(bytes), hr::kOk);
  std::unique_ptr<CompoundFile> file;
  ASSERT_EQ(CompoundFile::OpenBytes(bytes, file), hr::kOk);
  auto root = file->Root();
  std::unique_ptr<Stream> stream;
  ASSERT_EQ(root->OpenStream("Font Stream", stream), hr::kOk);
  std::uint32_t written = 99;
  EXPECT_EQ(stream->Write("x", 1, &written), hr::kAccessDenied);
  EXPECT_EQ(written, 0u);
  EXPECT_EQ(root->CreateStream("New", stream), hr::kAccessDenied);
}

// With kReadWrite an existing 132-byte stream is replaced by 10 bytes and a stream is added inside
// an existing storage. The saved bytes must hold both changes, and untouched streams must keep
// their contents.
TEST(CompoundFileTest, BytesOpenedForChangesSaveWithTheirChanges) {
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(SampleFile()->SaveToBytes(bytes), hr::kOk);
  std::unique_ptr<CompoundFile> file;
  ASSERT_EQ(CompoundFile::OpenBytes(bytes, file, CompoundAccess::kReadWrite), hr::kOk);
  auto root = file->Root();
  WriteStream(*root, "Font Stream", Pattern(10, 9));
  std::unique_ptr<Storage> region;
  ASSERT_EQ(root->OpenStorage("Region Storage", region), hr::kOk);
  WriteStream(*region, "New", Pattern(20, 8));

  std::vector<std::uint8_t> changed;
  ASSERT_EQ(file->SaveToBytes(changed), hr::kOk);
  // Reopening into the same pointer replaces the edited file, so root and region are fetched
  // again.
  ASSERT_EQ(CompoundFile::OpenBytes(changed, file), hr::kOk);
  root = file->Root();
  EXPECT_EQ(ReadStream(*root, "Font Stream"), Pattern(10, 9));
  EXPECT_EQ(ReadStream(*root, "AI Symbol Stream"), Pattern(5000, 3));
  ASSERT_EQ(root->OpenStorage("Region Storage", region), hr::kOk);
  EXPECT_EQ(ReadStream(*region, "New"), Pattern(20, 8));
  EXPECT_EQ(ReadStream(*region, "Region Stream"), Pattern(300, 4));
}

// The 31-character limit counts UTF-16 units, not UTF-8 bytes: 31 Cyrillic letters take 62 bytes
// yet pass, and a 32nd letter fails. Empty names, '/', '!' and invalid UTF-8 such as a lone 0xFF
// byte are refused.
TEST(CompoundFileTest, NamesAreCheckedAndReplacedWithoutRegardToCase) {
  auto file = CompoundFile::Create();
  auto root = file->Root();
  std::unique_ptr<Stream> stream;
  EXPECT_EQ(root->CreateStream(std::string(31, 'n'), stream), hr::kOk);
  EXPECT_EQ(root->CreateStream(std::string(32, 'n'), stream), hr::kInvalidName);
  std::string cyrillic;
  for (int i = 0; i < 31; ++i) {
    cyrillic += "ж";  // two UTF-8 bytes, one UTF-16 character
  }
  EXPECT_EQ(root->CreateStream(cyrillic, stream), hr::kOk);
  EXPECT_EQ(root->CreateStream(cyrillic + "ж", stream), hr::kInvalidName);
  EXPECT_EQ(root->CreateStream("", stream), hr::kInvalidName);
  EXPECT_EQ(root->CreateStream("a/b", stream), hr::kInvalidName);
  EXPECT_EQ(root->CreateStream("a!b", stream), hr::kInvalidName);
  EXPECT_EQ(root->CreateStream("\xff", stream), hr::kInvalidName);

  // The second name differs only in case, so it replaces the first stream instead of adding a
  // sibling. A lower-case lookup then finds the later single byte.
  WriteStream(*root, "Font Stream", {1, 2, 3});
  WriteStream(*root, "FONT STREAM", {4});
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(file->SaveToBytes(bytes), hr::kOk);
  std::unique_ptr<CompoundFile> reopened;
  ASSERT_EQ(CompoundFile::OpenBytes(bytes, reopened), hr::kOk);
  auto reopened_root = reopened->Root();
  EXPECT_EQ(ReadStream(*reopened_root, "font stream"), (std::vector<std::uint8_t>{4}));
}

// Reserve, write, seek back and patch. After 11 bytes the position is 11, and patching offset 4
// leaves the end alone. Seek(2, kEnd) lands at 11 + 2 = 13, and writing there grows the stream to
// 14 bytes.
TEST(CompoundFileTest, SeekAndPatchAsRecordWritersDo) {
  auto file = CompoundFile::Create();
  auto root = file->Root();
  std::unique_ptr<Stream> stream;
  ASSERT_EQ(root->CreateStream("Records", stream), hr::kOk);
  std::uint64_t position = 99;
  EXPECT_EQ(stream->Seek(0, SeekOrigin::kCurrent, &position), hr::kOk);
  EXPECT_EQ(position, 0u);
  ASSERT_EQ(stream->Write("\0\0\0\0\0\0\0\0abc", 11, nullptr), hr::kOk);
  EXPECT_EQ(stream->Seek(0, SeekOrigin::kCurrent, &position), hr::kOk);
  EXPECT_EQ(position, 11u);
  EXPECT_EQ(stream->Seek(4, SeekOrigin::kSet, nullptr), hr::kOk);
  ASSERT_EQ(stream->Write("\3", 1, nullptr), hr::kOk);
  EXPECT_EQ(stream->Seek(-1, SeekOrigin::kSet, &position), hr::kInvalidFunction);
  EXPECT_EQ(stream->Seek(2, SeekOrigin::kEnd, &position), hr::kOk);
  EXPECT_EQ(position, 13u);
  ASSERT_EQ(stream->Write("z", 1, nullptr), hr::kOk);  // past the end: the gap reads as zeros

  ASSERT_EQ(stream->Seek(0, SeekOrigin::kSet, nullptr), hr::kOk);
  std::uint8_t bytes[20] = {};
  std::uint32_t read = 0;
  ASSERT_EQ(stream->Read(bytes, sizeof(bytes), &read), hr::kOk);
  EXPECT_EQ(read, 14u);
  EXPECT_EQ(bytes[4], 3);
  EXPECT_EQ(bytes[10], 'c');
  EXPECT_EQ(bytes[11], 0);
  EXPECT_EQ(bytes[13], 'z');
  // All 14 bytes have been read, so a further read succeeds with a count of zero.
  EXPECT_EQ(stream->Read(bytes, 4, &read), hr::kOk);
  EXPECT_EQ(read, 0u) << "a read at the end gives nothing";
}

// Bytes without the compound signature, including none at all, give kFileAlreadyExists. A real
// file cut to half its size gives kDocfileCorrupt and leaves the output pointer null.
TEST(CompoundFileTest, RefusesWhatIsNoCompoundFile) {
  std::unique_ptr<CompoundFile> file;
  const std::vector<std::uint8_t> text = {'R', 'e', 'g', 'i', 'o', 'n', ' ', '(', 'c', ')'};
  EXPECT_EQ(CompoundFile::OpenBytes(text, file), hr::kFileAlreadyExists);
  EXPECT_EQ(CompoundFile::OpenBytes({}, file), hr::kFileAlreadyExists);

  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(SampleFile()->SaveToBytes(bytes), hr::kOk);
  bytes.resize(bytes.size() / 2);
  EXPECT_EQ(CompoundFile::OpenBytes(bytes, file), hr::kDocfileCorrupt);
  EXPECT_EQ(file, nullptr);

  EXPECT_EQ(CompoundFile::Open("/nonexistent/region.rgn", file), hr::kFileNotFound);
}

// Each test gets a fresh scratch folder, deleted afterwards, so the folder counts below see only
// what that test made.
class CompoundFileOnDiskTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = testing::MakeScratchFolder("captrix-compound"); }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path folder_;
};

// Saving over a plain file must keep its 0640 mode bits and leave no temporary file beside it.
TEST_F(CompoundFileOnDiskTest, SavesOverTheOldFileAndKeepsItsPermissions) {
  const auto path = folder_ / "title.rgn";
  {
    std::ofstream old(path);
    old << "old contents";
  }
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  ASSERT_EQ(SampleFile()->Save(path), hr::kOk);

  EXPECT_TRUE(CompoundFile::IsCompoundFile(path));
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  // Nothing but the file itself is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_),
                          std::filesystem::directory_iterator()),
            1);

  std::unique_ptr<CompoundFile> file;
  ASSERT_EQ(CompoundFile::Open(path, file), hr::kOk);
  auto root = file->Root();
  EXPECT_EQ(ReadStream(*root, "Font Stream"), Pattern(132, 1));
}

// A missing parent folder gives kPathNotFound. A folder at the target gives kWriteFault, and that
// folder survives.
TEST_F(CompoundFileOnDiskTest, AFailedSaveLeavesNothingBehind) {
  EXPECT_EQ(SampleFile()->Save(folder_ / "missing" / "title.rgn"), hr::kPathNotFound);
  // A folder in the way of the file: the old entry stays, no temporary is left.
  std::filesystem::create_directory(folder_ / "title.rgn");
  EXPECT_EQ(SampleFile()->Save(folder_ / "title.rgn"), hr::kWriteFault);
  EXPECT_TRUE(std::filesystem::is_directory(folder_ / "title.rgn"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_),
                          std::filesystem::directory_iterator()),
            1);
}

// Checks the format against olefile and skips when the module can't be imported.
// raise_defects=DEFECT_INCORRECT makes olefile raise on incorrect structures. The script prints
// each stream path and size in sorted order, and the output must match SampleFile exactly,
// including the empty stream.
TEST_F(CompoundFileOnDiskTest, AnIndependentReaderListsEveryStream) {
  if (std::system("/usr/bin/python3 -c 'import olefile' 2>/dev/null") != 0) {
    GTEST_SKIP() << "python3-olefile is not installed";
  }
  const auto path = folder_ / "title.rgn";
  ASSERT_EQ(SampleFile()->Save(path), hr::kOk);
  const auto listing = folder_ / "listing.txt";
  const std::string command =
      "/usr/bin/python3 -c \"import olefile,sys\n"
      "ole = olefile.OleFileIO(sys.argv[1], raise_defects=olefile.DEFECT_INCORRECT)\n"
      "for entry in sorted(ole.listdir(streams=True, storages=False)):\n"
      "    print('/'.join(entry), ole.get_size('/'.join(entry)))\n\" '" +
      path.string() + "' > '" + listing.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(testing::FileText(listing),
            "AI Symbol Stream 5000\n"
            "Effect List Stream 100000\n"
            "Font Stream 132\n"
            "Region Storage/Empty 0\n"
            "Region Storage/Region Stream 300\n");
}

}  // namespace
}  // namespace captrix
