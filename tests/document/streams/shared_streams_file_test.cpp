// The three shared streams written into one compound file, read back by us
// and listed by an independent reader.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "document/streams/effect_list_stream.h"
#include "document/streams/font_stream.h"
#include "document/streams/symbol_stream.h"
#include "engine/effects/effect_kind_registry.h"
#include "tests/support/ole_listing.h"
#include "tests/support/scratch_folder.h"

namespace captrix {
namespace {

class SharedStreamsFileTest : public ::testing::Test {
 protected:
  // Each test gets a fresh scratch folder, which is removed with its contents afterwards.
  void SetUp() override { folder_ = testing::MakeScratchFolder("captrix-streams"); }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path folder_;
};

// Creates a named stream under root. A failure is recorded as a test failure, and the returned
// pointer may then be null.
std::unique_ptr<Stream> Create(Storage& root, const char* name) {
  std::unique_ptr<Stream> stream;
  EXPECT_EQ(root.CreateStream(name, stream), hr::kOk);
  return stream;
}

TEST_F(SharedStreamsFileTest, WrittenStreamsAreReadBackAndListed) {
  LOGFONTA face{};
  face.lfHeight = -24;
  std::strcpy(face.lfFaceName, "Liberation Serif");
  const FontRef font = TLFont::Acquire(face, 0, 100, 100);
  EffectChain chain;
  chain.InsertAfter(CreateEffectByKind(effect_kind::kBevel), nullptr);
  chain.InsertAfter(CreateEffectByKind(effect_kind::kHorizontalGradient), nullptr);
  const EffectListRef list = MakeRef<TLNEffectList>(std::move(chain));
  const AISymbolRef symbol = AISymbol::Create();
  symbol->width = 4;
  symbol->height = 4;
  // A contour that starts at (0,0), then runs through (4,0) and (4,4) and back to (0,0), inside a
  // 4 by 4 symbol.
  symbol->contours = std::make_unique<FloatContour>(0.0f, 0.0f);
  symbol->contours->AppendNode(std::make_unique<FloatVector>(4.0f, 0.0f));
  symbol->contours->AppendNode(std::make_unique<FloatVector>(4.0f, 4.0f));
  symbol->contours->AppendNode(std::make_unique<FloatVector>(0.0f, 0.0f));
  symbol->contours->orientation = 1;

  UsedList<TLFont> fonts;
  fonts.Add(font.get());
  UsedList<TLNEffectList> lists;
  lists.Add(list.get());
  UsedList<AISymbol> symbols;
  // Symbols are put on their used list through AddUsedSymbol rather than UsedList::Add.
  AddUsedSymbol(symbol.get(), symbols);

  const auto path = folder_ / "shared.rgn";
  {
    // The file is saved, then closed at the end of this scope, before it is opened again.
    auto file = CompoundFile::Create();
    auto root = file->Root();
    WriteFontStream(Create(*root, "Font Stream").get(), fonts);
    WriteEffectListStream(Create(*root, "Effect List Stream").get(), lists);
    WriteSymbolStream(Create(*root, "AI Symbol Stream").get(), symbols);
    ASSERT_EQ(file->Save(path), hr::kOk);
  }
  // Indexes are cleared so the reads number afresh; each stream's entry 1 should then resolve to
  // the very object the test still holds.
  ResetFontIndexes();
  ResetEffectListIndexes();
  ResetSymbolIndexes();

  std::unique_ptr<CompoundFile> file;
  ASSERT_EQ(CompoundFile::Open(path, file), hr::kOk);
  auto root = file->Root();
  std::unique_ptr<Stream> stream;
  ASSERT_EQ(root->OpenStream("Font Stream", stream), hr::kOk);
  ReadFontStream(stream.get());
  ASSERT_EQ(root->OpenStream("Effect List Stream", stream), hr::kOk);
  ReadEffectListStream(stream.get());
  ASSERT_EQ(root->OpenStream("AI Symbol Stream", stream), hr::kOk);
  ReadSymbolStream(stream.get());
  EXPECT_EQ(TLFont::FindByNumber(1), font.get());
  EXPECT_EQ(FindEffectListByIndex(1), list.get());
  EXPECT_EQ(FindSymbolByNumber(1), symbol.get());
  ReleaseReadFonts();
  ReleaseReadEffectLists();
  ReleaseReadSymbols();

  // Lists the saved file with an outside reader; the test is skipped when that reader is
  // unavailable.
  const auto listed = testing::ListWithOleFile(path);
  if (!listed.has_value()) {
    GTEST_SKIP() << "python3-olefile is not installed";
  }
  std::vector<std::tuple<std::string, std::uint32_t>> seen;
  for (const testing::OleEntry& entry : *listed) {
    seen.emplace_back(entry.path, entry.first_word);
    // Each stream must be longer than one 8-byte header, and its first word must be its table tag.
    EXPECT_GT(entry.size, 8u) << entry.path;
  }
  // The listing is expected in name order, not in the order the streams were written.
  EXPECT_EQ(seen,
            (std::vector<std::tuple<std::string, std::uint32_t>>{
                {"AI Symbol Stream", 8000}, {"Effect List Stream", 2002}, {"Font Stream", 1000}}));
}

}  // namespace
}  // namespace captrix
