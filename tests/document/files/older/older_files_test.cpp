// Older files as the open command meets them: on disk, not compound files,
// read into a region or a collection that then saves as a compound file
// and opens again the same.
#include "document/files/older/older_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "document/files/collection/collection_file.h"
#include "document/files/records/tree_records.h"
#include "document/files/region/region_file.h"
#include "document/files/shared/older_file_reader.h"
#include "document/objects/shape_objects.h"
#include "engine/core/errors.h"
#include "tests/document/files/document_test_support.h"
#include "tests/document/files/older/older_fixtures.h"
#include "tests/document/files/older/older_test_support.h"
#include "tests/document/tree/tree_text.h"
#include "tests/support/named_pipe.h"
#include "tests/support/scratch_folder.h"

namespace captrix {
namespace {

using testing::LiveItems;
using testing::RecordBytes;
using testing::RecordingFrameHost;

// Lists each effect from first to last as kind/pass/name/color, with 0 when an effect has no color
// function, and expects a non-null list. The list's address ends the text, so two descriptions
// match only when they point at the very same list object. The round-trip tests below therefore
// require this of the reopened objects.
std::string Describe(const TLNEffectList* list) {
  std::ostringstream text;
  text << "[";
  for (const TLBaseEffect* e = list->Effects().First(); e != nullptr; e = e->Next()) {
    text << GetEffectKind(e) << "/" << e->PassNumber() << "/" << e->Name() << "/"
         << (e->ColorFunction() != nullptr ? e->ColorFunction()->GetColor() : 0) << " ";
  }
  text << "]@" << list;  // shared lists are one list
  return text.str();
}

// Gives the face name and height of the font's logical font, e.g. "DejaVu Sans/-20" for the
// fixtures' first font.
std::string Describe(const TLFont* font) {
  return std::string(font->LogicalFont().lfFaceName) + "/" +
         std::to_string(font->LogicalFont().lfHeight);
}

// Everything a graphic object shows, as text.
std::string Describe(const TGObject& object) {
  // Starts with the type code and the rectangle as left,top,right,bottom; a text box then adds its
  // page, any other object its effect list.
  std::ostringstream text;
  const Rect& r = object.Rectangle();
  text << object.TypeCode() << " " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  if (object.IsA(classes::TPageObject)) {
    const auto& box = static_cast<const TPageObject&>(object);
    const TLPage& page = box.Page();
    text << " margins " << page.left_margin << "," << page.top_margin << "," << page.right_margin
         << "," << page.bottom_margin;
    for (const TLParagraph* p = page.Paragraphs().First(); p != nullptr; p = p->Next()) {
      const ParagraphFormat& f = p->format;
      text << "\n  paragraph " << Describe(p->Font()) << " " << Describe(p->Effects()) << " "
           << f.alignment << "," << f.first_indent << "," << f.left_indent << "," << f.right_indent
           << "," << f.space_before << "," << f.space_after << "," << f.line_spacing;
      for (std::int32_t i = 0; i < p->SymbolCount(); ++i) {
        const TLSymbol* s = p->SymbolAtIndex(i);
        text << "\n    " << s->Code() << " " << Describe(s->Font()) << " "
             << Describe(s->Effects());
      }
    }
    text << "\n  caret " << box.caret.x << "," << box.caret.y;
  } else {
    text << " " << Describe(const_cast<TGObject&>(object).GetEffectList());
  }
  // A vector symbol object adds its symbol's address, so, as with effect lists, equal text after
  // reopening needs the same symbol object.
  if (object.IsA(classes::TFreeObject)) {
    text << " symbol@" << static_cast<const TFreeObject&>(object).Symbol();
  }
  return text.str();
}

// Covers the region's name, frame, size, background color, placement and background name, then the
// tree's shape and each object node in tree order; the modified flag is left out, so it is checked
// on its own.
std::string Describe(const RegionModel& region) {
  std::ostringstream text;
  const RegionState& state = region.State();
  const Rect& frame = region.FrameRect();
  text << region.Name() << " " << frame.left << "," << frame.top << "," << frame.right << ","
       << frame.bottom << " " << state.width << "x" << state.height << " " << state.background_color
       << " " << state.placement << " " << state.background_name << "\n"
       << testing::TreeText::Describe(*region.Objects().Root());
  for (const TTreeGObject* node : testing::ObjectNodes(region)) {
    // The flags a file keeps; the others are the views' marks.
    text << "\n"
         << node->Name() << " " << (node->Flags() & kStoredNodeFlags) << " "
         << Describe(*node->Object());
  }
  return text.str();
}

// Covers the caption, frame, icon type and auto-sort setting, then each clip in order with its
// style name, background color and sample object.
std::string Describe(const ClipCollection& collection) {
  std::ostringstream text;
  const Rect& frame = collection.FrameRect();
  text << collection.Caption() << " " << frame.left << "," << frame.top << "," << frame.right << ","
       << frame.bottom << " " << collection.IconType() << " " << collection.AutoSort();
  for (std::int32_t i = 0; i < collection.ClipCount(); ++i) {
    const ClipStyle& style = *collection.Clip(i);
    text << "\n"
         << style.StyleName() << " " << style.BackgroundColor() << " " << Describe(*style.Sample());
  }
  return text.str();
}

// Gives each test a fresh scratch folder and removes it, with everything written there, before the
// base class restores the default text font.
class OlderFilesTest : public testing::OlderFileTest {
 protected:
  void SetUp() override {
    OlderFileTest::SetUp();
    folder_ = testing::MakeScratchFolder("captrix-older");
  }
  void TearDown() override {
    std::filesystem::remove_all(folder_);
    OlderFileTest::TearDown();
  }

  // Writes the bytes unchanged in binary to a file of that name in the scratch folder, replacing
  // one written before, and returns its path.
  std::filesystem::path Write(const char* name, const RecordBytes& bytes) {
    const std::filesystem::path path = folder_ / name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.bytes().data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  std::filesystem::path folder_;
};

// Each fixture is opened from disk, saved as a compound file and opened again without a frame
// host. The reopened region must describe the same and be unmodified, even though the oldest
// fixture leaves the first region modified by its placement conversion.
TEST_F(OlderFilesTest, AnOlderRegionSavesAsACompoundFileThatOpensTheSame) {
  const LiveItems before = LiveItems::Count();
  for (const RecordBytes& fixture :
       {testing::OlderRegionFixture(), testing::OldestRegionFixture()}) {
    const std::filesystem::path older = Write("older.rgn", fixture);
    const std::filesystem::path saved = folder_ / "saved.rgn";
    RegionModel region(640, 480);
    RecordingFrameHost host;
    ASSERT_TRUE(OpenRegionFile(region, &host, older).Succeeded());
    EXPECT_EQ(host.calls.back(), "show");
    ASSERT_TRUE(SaveRegionFile(region, saved).Succeeded());
    EXPECT_TRUE(CompoundFile::IsCompoundFile(saved));

    RegionModel reopened(640, 480);
    ASSERT_TRUE(OpenRegionFile(reopened, nullptr, saved).Succeeded());
    EXPECT_EQ(Describe(reopened), Describe(region));
    EXPECT_FALSE(reopened.IsModified());
    // Dropping both roots releases the trees' nodes and objects within each pass, so the count
    // after the loop sees nothing left from either fixture.
    region.Objects().SetRoot(nullptr);
    reopened.Objects().SetRoot(nullptr);
  }
  EXPECT_EQ(LiveItems::Count(), before);
}

// The inner scope ends both collections before the final count, so anything the open, save or
// reopen keeps alive shows as a difference.
TEST_F(OlderFilesTest, AnOlderCollectionSavesAsACompoundFileThatOpensTheSame) {
  const LiveItems before = LiveItems::Count();
  {
    const std::filesystem::path older = Write("older.efc", testing::OlderCollectionFixture());
    const std::filesystem::path saved = folder_ / "saved.efc";
    ClipCollection collection;
    ASSERT_TRUE(OpenCollectionFile(collection, nullptr, older).Succeeded());
    // Three matches the fixture's three style blocks: one object record and two samples of the
    // oldest layout, all of which must read.
    ASSERT_EQ(collection.ClipCount(), 3);
    ASSERT_TRUE(SaveCollectionFile(collection, saved).Succeeded());
    EXPECT_TRUE(CompoundFile::IsCompoundFile(saved));

    ClipCollection reopened;
    ASSERT_TRUE(OpenCollectionFile(reopened, nullptr, saved).Succeeded());
    EXPECT_EQ(Describe(reopened), Describe(collection));
  }
  EXPECT_EQ(LiveItems::Count(), before);
}

TEST_F(OlderFilesTest, AFailedOpenNamesItsErrorAndClosesTheFrame) {
  RecordBytes cut = testing::OlderRegionFixture();
  // Only the first half of the region fixture's bytes go on disk, so reading runs out partway: a
  // read failure with the read-fault code, and the frame host is told to close.
  const std::filesystem::path bad =
      Write("bad.rgn", RecordBytes().Raw(std::string_view(
                           reinterpret_cast<const char*>(cut.bytes().data()), cut.size() / 2)));
  RegionModel region(640, 480);
  RecordingFrameHost host;
  const FileResult result = OpenRegionFile(region, &host, bad);
  EXPECT_EQ(result.error, Errors::kReadFailure);
  EXPECT_EQ(result.code, hr::kReadFault);
  EXPECT_EQ(host.calls.back(), "close");

  ClipCollection collection;
  RecordingFrameHost collection_host;
  // The region fixture under a collection's file name is still refused as bad format, so the
  // file's content, not its extension, decides.
  const FileResult wrong = OpenCollectionFile(collection, &collection_host,
                                              Write("region.efc", testing::OlderRegionFixture()));
  EXPECT_EQ(wrong.error, Errors::kBadFormat) << "a region file is no collection file";
  EXPECT_EQ(collection_host.calls.back(), "close");

  const FileResult missing =
      ReadOlderChunkedFile(folder_ / "missing.rgn", OlderFileTarget{&region, nullptr, &host});
  EXPECT_EQ(missing.error, Errors::kCannotOpenFile);

  // A named pipe at the path also gives kCannotOpenFile, and the pipe must report that no reader
  // waited on it.
  const testing::NamedPipe pipe(folder_ / "pipe.rgn");
  ASSERT_TRUE(pipe.Made());
  const FileResult from_pipe =
      ReadOlderChunkedFile(pipe.Path(), OlderFileTarget{&region, nullptr, &host});
  EXPECT_EQ(from_pipe.error, Errors::kCannotOpenFile);
  EXPECT_FALSE(pipe.ReaderWaited());
}

}  // namespace
}  // namespace captrix
