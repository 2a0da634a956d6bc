/*
 * Tests the regular-file helpers. OpenRegularFile, ReadRegularFile, WhyNotReadable and
 * RegularFileStream must accept a regular file or a link to one. Pipes, devices, folders, missing
 * paths, link loops and over-long names are refused, each with a matching reason and result code,
 * and CompoundFile is checked on the same paths. A last test reads and seeks a 200000-byte file at
 * positions spread across it.
 */
#include "platform/storage/regular_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/storage/compound_storage.h"
#include "tests/support/named_pipe.h"
#include "tests/support/scratch_folder.h"

namespace captrix {
namespace {

namespace fs = std::filesystem;

class RegularFileTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = testing::MakeScratchFolder("captrix-regular-file"); }
  void TearDown() override { fs::remove_all(folder_); }

  // Writes in binary mode and returns the path; the temporary ofstream is closed at the end of its
  // statement, before the path is used.
  fs::path Write(const std::string& name, const std::string& text) const {
    std::ofstream(folder_ / name, std::ios::binary) << text;
    return folder_ / name;
  }

  fs::path folder_;
};

TEST_F(RegularFileTest, ARegularFileAndALinkToOneOpen) {
  const fs::path file = Write("a.txt", "hello");
  fs::create_symlink(file, folder_ / "link.txt");
  for (const fs::path& path : {file, folder_ / "link.txt"}) {
    SCOPED_TRACE(path.string());
    const FileHolder opened = OpenRegularFile(path);
    ASSERT_NE(opened, nullptr);
    char text[8] = {};
    EXPECT_EQ(std::fread(text, 1, sizeof text, opened.get()), 5u);
    EXPECT_STREQ(text, "hello");
    EXPECT_EQ(WhyNotReadable(path), "");
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(ReadRegularFile(path, bytes), hr::kOk);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "hello");
    RegularFileStream stream(path);
    std::string word;
    EXPECT_TRUE(stream.is_open());
    EXPECT_TRUE(stream >> word);
    EXPECT_EQ(word, "hello");
  }
}

// A named pipe, a device, a folder or nothing at all: refused at once, and
// the pipe is never waited on.
TEST_F(RegularFileTest, AnythingElseIsRefusedAtOnceWithoutWaiting) {
  const testing::NamedPipe pipe(folder_ / "pipe.rgn");
  ASSERT_TRUE(pipe.Made());
  fs::create_symlink(pipe.Path(), folder_ / "pipe_link.rgn");
  // The link names itself, so resolving it fails with the loop reason.
  fs::create_symlink("loop.rgn", folder_ / "loop.rgn");
  const struct {
    fs::path path;
    HResult read;
    const char* why;
  } cases[] = {
      {pipe.Path(), hr::kAccessDenied, "it is not a regular file"},
      {folder_ / "pipe_link.rgn", hr::kAccessDenied, "it is not a regular file"},
      {"/dev/zero", hr::kAccessDenied, "it is not a regular file"},
      {folder_, hr::kAccessDenied, "it is a folder"},
      {folder_ / "absent.rgn", hr::kFileNotFound, "no such file"},
      {folder_ / "absent" / "a.rgn", hr::kFileNotFound, "no such file"},
      {folder_ / "loop.rgn", hr::kAccessDenied, "too many levels of symbolic links"},
      {folder_ / (std::string(296, 'n') + ".rgn"), hr::kAccessDenied, "name too long"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.path.string());
    EXPECT_EQ(WhyNotReadable(test.path), test.why);
    EXPECT_EQ(OpenRegularFile(test.path), nullptr);
    // The output starts non-empty, which shows that a refused read clears it.
    std::vector<std::uint8_t> bytes{1, 2};
    EXPECT_EQ(ReadRegularFile(test.path, bytes), test.read);
    EXPECT_TRUE(bytes.empty());
    RegularFileStream stream(test.path);
    EXPECT_FALSE(stream.is_open());
    EXPECT_FALSE(stream);
    EXPECT_EQ(stream.get(), std::char_traits<char>::eof());
    // Documents open through here.
    EXPECT_FALSE(CompoundFile::IsCompoundFile(test.path));
    std::unique_ptr<CompoundFile> file;
    EXPECT_EQ(CompoundFile::Open(test.path, file), test.read);
    EXPECT_EQ(file, nullptr);
  }
  EXPECT_FALSE(pipe.ReaderWaited());
}

// A file its owner may not read is refused for that, to anyone but root.
TEST_F(RegularFileTest, AFileThatMayNotBeReadSaysSo) {
  const fs::path file = Write("locked.txt", "secret");
  fs::permissions(file, fs::perms::none);
  // Permissions are cleared first; root ignores them, so the test is skipped there.
  if (::geteuid() == 0) {
    GTEST_SKIP() << "root reads every file";
  }
  EXPECT_EQ(WhyNotReadable(file), "permission denied");
  std::vector<std::uint8_t> bytes;
  EXPECT_EQ(ReadRegularFile(file, bytes), hr::kAccessDenied);
}

// The stream reads in blocks; it must read and seek as a file stream does
// across the blocks' edges.
TEST_F(RegularFileTest, TheStreamSeeksWithinAndBeyondItsBlock) {
  // Each character is 'a' + i % 26 + (i / 26) % 3: i = 0 gives 'a' and i = 26 gives 'b'. Runs 26
  // apart usually differ, so data read from the wrong offset is caught.
  std::string text;
  for (int i = 0; i < 200000; ++i) {
    text += static_cast<char>('a' + i % 26 + (i / 26) % 3);
  }
  const fs::path path = Write("long.bin", text);
  RegularFileStream stream(path);
  const auto read_at = [&stream](std::streamoff position, std::size_t count) {
    std::string part(count, '\0');
    stream.clear();
    stream.seekg(position);
    stream.read(part.data(), static_cast<std::streamsize>(count));
    part.resize(static_cast<std::size_t>(stream.gcount()));
    return part;
  };
  // 65530 reads across offset 65536, and the later values jump back to earlier data. 199990 is cut
  // short to 10 bytes by the end of the file.
  const std::streamoff positions[] = {0, 10, 65530, 65536, 131072, 5, 199990, 100000, 3};
  for (const std::streamoff position : positions) {
    SCOPED_TRACE(position);
    EXPECT_EQ(read_at(position, 20), text.substr(static_cast<std::size_t>(position), 20));
    // At 199990 the read hits the end and sets failbit, so tellg would give -1 and is not checked
    // there.
    if (position + 20 <= 200000) {
      EXPECT_EQ(stream.tellg(), position + 20);
    }
  }
  stream.clear();
  stream.seekg(-7, std::ios::end);
  EXPECT_EQ(stream.tellg(), 200000 - 7);
  std::string last(7, '\0');
  stream.read(last.data(), 7);
  EXPECT_EQ(last, text.substr(200000 - 7));
  EXPECT_EQ(stream.get(), std::char_traits<char>::eof());
  stream.clear();
  stream.seekg(100);
  // 100 - 50 lands on offset 50.
  stream.seekg(-50, std::ios::cur);
  EXPECT_EQ(stream.get(), text[50]);
  // A negative target fails and sets failbit, so the stream tests false.
  EXPECT_FALSE(stream.seekg(-1));
}

}  // namespace
}  // namespace captrix
