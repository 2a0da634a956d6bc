/*
 * Checks the session file: a run of records, each a 32-bit tag and a 32-bit length, low byte
 * first, followed by that many bytes of text. BuildSessionFile writes the entries and
 * ReadSessionFile reads them back from a stream, with SessionRecordPath making paths relative to
 * the session's folder. The helpers turn bytes into strings and build records by hand with any
 * length, so tests can put damaged or unknown records in front of the reader.
 */
#include "document/files/session/session_file.h"

#include <gtest/gtest.h>

#include <sstream>

namespace captrix {
namespace {

// Turns the built bytes into a string, so they can be compared with literal byte strings.
std::string AsText(const std::vector<std::uint8_t>& bytes) {
  return {bytes.begin(), bytes.end()};
}

std::vector<SessionEntry> Read(const std::string& bytes) {
  std::istringstream file(bytes);
  return ReadSessionFile(file);
}

// Writes tag and then length, each as four bytes, lowest byte first, then the text. The length is
// a separate argument so it can disagree with the text; for example, 200 for "b.e" makes a text
// shorter than its length says.
std::string Record(std::uint32_t tag, const std::string& text, std::uint32_t length) {
  std::string bytes;
  for (std::uint32_t value : {tag, length}) {
    for (int shift = 0; shift < 32; shift += 8) {
      bytes += static_cast<char>((value >> shift) & 0xFF);
    }
  }
  return bytes + text;
}

TEST(SessionFileTest, WrittenSessionHasTheGoldenBytes) {
  const std::string folder = "/srv/Titles/";
  const std::vector<SessionEntry> entries{
      {kSessionRegionTag, SessionRecordPath(folder, "/srv/Titles/a.rgn")},
      {kSessionRegionTag, SessionRecordPath(folder, "/e/b.rgn")},
      {kSessionRegionTag, ""},  // a region that has no file
      {kSessionCollectionTag, SessionRecordPath(folder, "/srv/Titles/styles/s.efc")},
  };
  // Each record is 8 header bytes plus the text and its ending zero, counted in the length:
  // "a.rgn\0" gives length 6. The region with an empty path writes no record at all. The explicit
  // length is needed because the literal holds zero bytes.
  const std::string golden(
      "\xF9\x2A\x00\x00\x06\x00\x00\x00"
      "a.rgn\0"
      "\xF9\x2A\x00\x00\x09\x00\x00\x00"
      "/e/b.rgn\0"
      "\xFA\x2A\x00\x00\x0D\x00\x00\x00"
      "styles/s.efc\0",
      8 + 6 + 8 + 9 + 8 + 13);
  EXPECT_EQ(AsText(BuildSessionFile(entries)), golden);
}

// The folder must match whole path components with case kept. "/srv/TitlesOld" and "/srv/titles"
// are therefore kept whole, and so is a path equal to the folder. A trailing separator on the
// folder makes no difference, and an empty folder keeps every path as given.
TEST(SessionFileTest, RecordPathComparesWholeComponentsWithCase) {
  const struct {
    const char* folder;
    const char* path;
    const char* recorded;
  } cases[] = {
      {"/srv/Titles", "/srv/Titles/a.rgn", "a.rgn"},
      {"/srv/Titles/", "/srv/Titles/sub/a.rgn", "sub/a.rgn"},
      {"/srv/Titles", "/srv/TitlesOld/a.rgn", "/srv/TitlesOld/a.rgn"},
      {"/srv/Titles", "/srv/titles/a.rgn", "/srv/titles/a.rgn"},
      {"/srv/Titles", "/srv/Titles", "/srv/Titles"},
      {"D:\\Titles", "D:\\Titles\\a.rgn", "a.rgn"},
      {"D:\\Titles", "E:\\b.rgn", "E:\\b.rgn"},
      {"", "/a.rgn", "/a.rgn"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + " " + c.path);
    EXPECT_EQ(SessionRecordPath(c.folder, c.path), c.recorded);
  }
}

TEST(SessionFileTest, ReadsBackWhatWasWritten) {
  const std::vector<SessionEntry> entries{{kSessionRegionTag, "a.rgn"},
                                          {kSessionCollectionTag, "/x/s.efc"}};
  EXPECT_EQ(Read(AsText(BuildSessionFile(entries))), entries);
}

TEST(SessionFileTest, LongPathsRoundTripAndTooLongOnesAreNotWritten) {
  // A text of kMaxSessionText - 1 characters round-trips; one character more and that entry is
  // left out of the file, while the entries around it are still written.
  const std::string longest(kMaxSessionText - 1, 'p');
  const std::vector<SessionEntry> written{{kSessionRegionTag, std::string(300, 'a')},
                                          {kSessionRegionTag, longest + "x"},
                                          {kSessionCollectionTag, longest}};
  const std::vector<SessionEntry> expected{written[0], written[2]};
  EXPECT_EQ(Read(AsText(BuildSessionFile(written))), expected);
}

TEST(SessionFileTest, UnknownRecordBetweenTwoRegionsIsSkipped) {
  // A record with the unknown tag 777 is stepped over by its length, and reading goes on to b.rgn.
  const std::string bytes = Record(kSessionRegionTag, std::string("a.rgn\0", 6), 6) +
                            Record(777, "whatever it holds", 17) +
                            Record(kSessionRegionTag, std::string("b.rgn\0", 6), 6);
  const std::vector<SessionEntry> expected{{kSessionRegionTag, "a.rgn"},
                                           {kSessionRegionTag, "b.rgn"}};
  EXPECT_EQ(Read(bytes), expected);
}

// Each damaged record stops reading where it stands: the good record before it is returned, and
// anything after it is not read.
TEST(SessionFileTest, DamagedRecordsEndReadingAfterTheGoodOnes) {
  const std::string good = Record(kSessionRegionTag, std::string("a.rgn\0", 6), 6);
  const std::vector<SessionEntry> first{{kSessionRegionTag, "a.rgn"}};
  // Too long a text.
  EXPECT_EQ(
      Read(good +
           Record(kSessionRegionTag, std::string(kMaxSessionText + 1, 'x'), kMaxSessionText + 1) +
           good),
      first);
  // A text shorter than its length says.
  EXPECT_EQ(Read(good + Record(kSessionCollectionTag, "b.e", 200)), first);
  // A header cut short.
  EXPECT_EQ(Read(good + std::string("\xF9\x2A\x00", 3)), first);
  // An unknown record whose length runs past the end.
  EXPECT_EQ(Read(good + Record(5, "", 0xFFFFFFFF)), first);
}

// Text is cut at its first zero, so "a.rgn\0junk" gives "a.rgn". A text that is empty after this
// is dropped, and text with no zero is taken whole.
TEST(SessionFileTest, TextEndsAtItsFirstZeroAndEmptyTextsAreSkipped) {
  const std::string bytes = Record(kSessionRegionTag, std::string("a.rgn\0junk", 10), 10) +
                            Record(kSessionRegionTag, std::string("\0", 1), 1) +
                            Record(kSessionRegionTag, "", 0) +
                            Record(kSessionRegionTag, "no-zero.rgn", 11);
  const std::vector<SessionEntry> expected{{kSessionRegionTag, "a.rgn"},
                                           {kSessionRegionTag, "no-zero.rgn"}};
  EXPECT_EQ(Read(bytes), expected);
}

}  // namespace
}  // namespace captrix
