/*
 * Tests the symbol table stream by writing symbols to in-memory streams and reading them back
 * through the symbol list that starts at AISymbol::First. Writing numbers the used symbols from 1.
 * Reading maps each number either to a free, equal symbol already in memory or to a new one.
 * ReleaseReadSymbols then destroys the read symbols that nothing referenced. SetSavedIndex(-1)
 * keeps a symbol out of that sharing, and each test sets such symbols back to 0 before the
 * release. Hand-built record streams check that malformed input throws FormatFailure and leaves no
 * symbol behind.
 */
#include "document/streams/symbol_stream.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <functional>
#include <vector>

#include "tests/document/streams/stream_test_support.h"

namespace captrix {
namespace {

// A closed square contour of side `size` from (x, y), or a curved one.
std::unique_ptr<FloatContour> Square(float x, float y, float size, bool curved = false) {
  // The contour starts at (x, y) and its four nodes run round the square back to that point, so a
  // curved square differs only in its second node.
  auto contour = std::make_unique<FloatContour>(x, y);
  contour->AppendNode(std::make_unique<FloatVector>(x + size, y));
  if (curved) {
    // The Bezier's control points lie one unit inside the right edge's corners, and it ends at the
    // same corner as the straight case.
    contour->AppendNode(
        std::make_unique<FloatBezier>(x + size, y + 1, x + size, y + size - 1, x + size, y + size));
  } else {
    contour->AppendNode(std::make_unique<FloatVector>(x + size, y + size));
  }
  contour->AppendNode(std::make_unique<FloatVector>(x, y + size));
  contour->AppendNode(std::make_unique<FloatVector>(x, y));
  contour->orientation = 1;
  return contour;
}

// A symbol with the given contours, in list order, held by the test.
struct HeldSymbol {
  // Members are set up in declaration order, so held already owns the new symbol and symbol points
  // at it when this body runs.
  explicit HeldSymbol(std::vector<std::unique_ptr<FloatContour>> contours) {
    symbol->width = 20;
    symbol->height = 10;
    // Walking backwards and pushing each contour onto the front leaves the list in vector order:
    // for {A, B}, B goes in first, then A ahead of it.
    for (auto it = contours.rbegin(); it != contours.rend(); ++it) {
      (*it)->next = std::move(symbol->contours);
      symbol->contours = std::move(*it);
    }
  }
  AISymbolRef held = AISymbol::Create();
  AISymbol* symbol = held.get();
};

// A null second contour is left out, so the list never holds null.
std::vector<std::unique_ptr<FloatContour>> Contours(std::unique_ptr<FloatContour> a,
                                                    std::unique_ptr<FloatContour> b = nullptr) {
  std::vector<std::unique_ptr<FloatContour>> list;
  list.push_back(std::move(a));
  if (b != nullptr) {
    list.push_back(std::move(b));
  }
  return list;
}

// Counts every symbol reachable from AISymbol::First, so tests can see symbols that reading
// creates and that ReleaseReadSymbols destroys.
int SymbolCount() {
  int count = 0;
  for (const AISymbol* symbol = AISymbol::First(); symbol != nullptr; symbol = symbol->Next()) {
    ++count;
  }
  return count;
}

// The tests' squares differ in x, so the start x values show the contour order.
std::vector<float> StartsOf(const AISymbol& symbol) {
  std::vector<float> starts;
  for (const FloatContour* c = symbol.contours.get(); c != nullptr; c = c->next.get()) {
    starts.push_back(c->start_x);
  }
  return starts;
}

class SymbolStreamTest : public testing::StreamTest {
 protected:
  // Indexes are reset on both sides of each test, so the indexes one test writes do not carry into
  // the next.
  void SetUp() override {
    StreamTest::SetUp();
    ResetSymbolIndexes();
  }
  void TearDown() override { ResetSymbolIndexes(); }
};

TEST_F(SymbolStreamTest, NoSymbolsWriteTheEmptyTable) {
  // An empty used list still writes a fixed eight-byte table, and reading that table creates no
  // symbol.
  WriteSymbolStream(stream_.get(), UsedList<AISymbol>());
  EXPECT_EQ(Bytes(), (std::vector<std::uint8_t>{0x40, 0x1F, 0, 0, 0, 0, 0, 0}));
  const int before = SymbolCount();
  ReadSymbolStream(stream_.get());
  EXPECT_EQ(SymbolCount(), before);
}

TEST_F(SymbolStreamTest, NumbersFollowTheUsedListAndContoursComeBackReversed) {
  HeldSymbol a(Contours(Square(1, 1, 4), Square(10, 1, 4, true)));
  HeldSymbol b(Contours(Square(3, 3, 2)));
  UsedList<AISymbol> used;
  // b is added first and again last, yet a gets number 1 and b number 2; the repeated b gets no
  // number of its own, since number 3 is absent below.
  AddUsedSymbol(b.symbol, used);
  AddUsedSymbol(a.symbol, used);
  AddUsedSymbol(b.symbol, used);
  WriteSymbolStream(stream_.get(), used);
  EXPECT_EQ(a.symbol->SavedIndex(), 1);
  EXPECT_EQ(b.symbol->SavedIndex(), 2);

  // Keep the written symbols from being shared, to see what is read.
  a.symbol->SetSavedIndex(-1);
  b.symbol->SetSavedIndex(-1);
  Rewind();
  ReadSymbolStream(stream_.get());
  // Number 1 is a new symbol read from a's record; its contours come back reversed, the curved
  // square at x 10 first, and that square's second node is the Bezier.
  AISymbol* read = FindSymbolByNumber(1);
  ASSERT_NE(read, nullptr);
  ASSERT_NE(read, a.symbol);
  EXPECT_EQ(StartsOf(*read), (std::vector<float>{10, 1}));
  EXPECT_EQ(read->width, 20.0f);
  EXPECT_EQ(read->contours->first->next->kind, FloatNode::kCurve);
  ASSERT_NE(FindSymbolByNumber(2), nullptr);
  EXPECT_EQ(FindSymbolByNumber(3), nullptr);
  // Numbering starts at 1, so 0 maps to no symbol.
  EXPECT_EQ(FindSymbolByNumber(0), nullptr);

  // Keep the first symbol read; the second, which nothing took, goes.
  read->AddReference();
  const int before = SymbolCount();
  a.symbol->SetSavedIndex(0);
  b.symbol->SetSavedIndex(0);
  ReleaseReadSymbols();
  // Only the unreferenced second read symbol is destroyed, so the count drops by exactly one.
  EXPECT_EQ(SymbolCount(), before - 1);

  // Written and read again, the contours are in their first order.
  std::unique_ptr<Stream> again = NewStream("Again");
  UsedList<AISymbol> used_again;
  AddUsedSymbol(read, used_again);
  WriteSymbolStream(again.get(), used_again);
  // read, a and b are all kept out of sharing, so the second read must build a new symbol 1 rather
  // than reuse read.
  for (AISymbol* held : {a.symbol, b.symbol, read}) {
    held->SetSavedIndex(-1);
  }
  again->Seek(0, SeekOrigin::kSet, nullptr);
  ReadSymbolStream(again.get());
  AISymbol* twice = FindSymbolByNumber(1);
  ASSERT_NE(twice, nullptr);
  // Reversed a second time, the contours are back in a's order, x 1 then x 10.
  EXPECT_EQ(StartsOf(*twice), (std::vector<float>{1, 10}));
  for (AISymbol* held : {a.symbol, b.symbol, read}) {
    held->SetSavedIndex(0);
  }
  ReleaseReadSymbols();
  // Balances the AddReference taken on read above.
  read->ReleaseReference();
}

TEST_F(SymbolStreamTest, EqualSymbolsAreSharedOnlyWithSymbolsInMemory) {
  HeldSymbol in_memory(Contours(Square(0, 0, 5)));
  HeldSymbol twin(Contours(Square(0, 0, 5)));
  UsedList<AISymbol> used;
  AddUsedSymbol(in_memory.symbol, used);
  AddUsedSymbol(twin.symbol, used);
  WriteSymbolStream(stream_.get(), used);
  ResetSymbolIndexes();
  // Leave one candidate in memory.
  AISymbol* shared = AISymbol::First() == twin.symbol ? twin.symbol : in_memory.symbol;
  AISymbol* hidden = shared == twin.symbol ? in_memory.symbol : twin.symbol;
  // With the other kept out, exactly one equal candidate remains: whichever of the two the symbol
  // list yields first.
  hidden->SetSavedIndex(-1);
  Rewind();
  const int before = SymbolCount();
  ReadSymbolStream(stream_.get());
  EXPECT_EQ(FindSymbolByNumber(1), shared);
  // The test's own reference plus the one the read took give a count of 2.
  EXPECT_EQ(shared->ReferenceCount(), 2);
  // Number 2 also equals shared, but shared is already taken, so it is read as a new symbol.
  AISymbol* second = FindSymbolByNumber(2);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, shared) << "two equal symbols of one stream stay two";
  EXPECT_EQ(SymbolCount(), before + 1);
  hidden->SetSavedIndex(0);
  ReleaseReadSymbols();
  EXPECT_EQ(SymbolCount(), before) << "the unused symbol is destroyed";
  // The release drops the reference the read took, leaving only the test's own.
  EXPECT_EQ(shared->ReferenceCount(), 1);
}

// Each stored symbol takes the first equal symbol of the list that is still
// free, past symbols that differ from it only a little; a zero's sign makes
// no difference, as to contour equality.
TEST_F(SymbolStreamTest, EachStoredSymbolTakesTheFirstEqualFreeOne) {
  HeldSymbol oldest(Contours(Square(0, 0, 5)));
  HeldSymbol other(Contours(Square(0, 0, 6)));
  // This square differs from oldest's only in the sign of its zeros; other differs in size.
  HeldSymbol negative_zero(Contours(Square(-0.0f, 0, 5)));
  UsedList<AISymbol> used;
  AddUsedSymbol(oldest.symbol, used);
  AddUsedSymbol(other.symbol, used);
  AddUsedSymbol(negative_zero.symbol, used);
  WriteSymbolStream(stream_.get(), used);
  ResetSymbolIndexes();
  negative_zero.symbol->SetSavedIndex(-1);  // not there to be shared
  Rewind();
  const int before = SymbolCount();
  ReadSymbolStream(stream_.get());
  // The stored copies of oldest and negative_zero both equal oldest, since -0 == 0. Number 1 takes
  // oldest, and number 3 finds oldest taken and negative_zero kept out, so it becomes the one new
  // symbol.
  EXPECT_EQ(FindSymbolByNumber(1), oldest.symbol) << "-0 equals 0";
  EXPECT_EQ(FindSymbolByNumber(2), other.symbol);
  AISymbol* third = FindSymbolByNumber(3);
  EXPECT_NE(third, oldest.symbol) << "a symbol is taken once";
  EXPECT_EQ(SymbolCount(), before + 1);
  negative_zero.symbol->SetSavedIndex(0);
  ReleaseReadSymbols();
  EXPECT_EQ(SymbolCount(), before);
}

// Raw records, for streams no writer makes.
class Raw {
 public:
  // Raw only forwards calls to the writer it borrows, which must outlive it.
  explicit Raw(RecordWriter& writer) : writer_(writer) {}
  // The returned start must be passed to Close with the same tag to finish the container.
  std::uint64_t Open(std::uint32_t tag) { return writer_.BeginContainer(tag); }
  void Close(std::uint32_t tag, std::uint64_t start) { writer_.EndContainer(tag, start); }
  // A float goes in as a four-byte struct record holding its bit pattern, least significant byte
  // first.
  void Float(std::uint32_t tag, float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    const std::uint8_t bytes[4] = {
        static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
        static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
    writer_.WriteStruct(tag, bytes);
  }
  void Int(std::uint32_t tag, std::int32_t value) { writer_.WriteInt(tag, value); }
  void Struct(std::uint32_t tag, std::vector<std::uint8_t> bytes) {
    writer_.WriteStruct(tag, bytes);
  }

 private:
  RecordWriter& writer_;
};

// A line node to (x, 0) with an 8-byte record, or with `record` bytes.
void LineNode(Raw& raw, float x, std::size_t record = 8) {
  // Each node holds its kind first, then its record. x fills the record's first four bytes in host
  // byte order and the rest stay zero.
  const auto node = raw.Open(symbol_tags::kNode);
  raw.Int(symbol_tags::kNodeKind, FloatNode::kLine);
  std::vector<std::uint8_t> bytes(record, 0);
  std::memcpy(bytes.data(), &x, sizeof(x));
  raw.Struct(symbol_tags::kNodeRecord, bytes);
  raw.Close(symbol_tags::kNode, node);
}

// One hand-built stream: contour_body fills the contour, with_extents decides whether width and
// height come before it, and expected is the code the read should end with.
struct BadStreamCase {
  const char* name;
  std::function<void(Raw&)> contour_body;  // what goes inside the one 8101
  bool with_extents;
  HResult expected;
};

TEST_F(SymbolStreamTest, MalformedSymbolsFail) {
  // The control body, which reads without error: a start point, orientation 1 and two line nodes.
  const auto good_contour = [](Raw& raw) {
    raw.Float(symbol_tags::kStartX, 0);
    raw.Float(symbol_tags::kStartY, 0);
    raw.Int(symbol_tags::kOrientation, 1);
    LineNode(raw, 5);
    LineNode(raw, 0);
  };
  // Each bad case changes one thing from the control: missing extents, orientation 0, no node, a
  // 24-byte line record, a node without a record, a record before the node's kind, or a two-byte
  // start x.
  const BadStreamCase cases[] = {
      {"a good symbol (control)", good_contour, true, hr::kOk},
      {"no width or height", good_contour, false, hr::kFail},
      {"orientation 0",
       [](Raw& raw) {
         raw.Int(symbol_tags::kOrientation, 0);
         LineNode(raw, 5);
       },
       true, hr::kFail},
      {"no node", [](Raw& raw) { raw.Int(symbol_tags::kOrientation, -1); }, true, hr::kFail},
      {"line record of a curve's size",
       [](Raw& raw) {
         raw.Int(symbol_tags::kOrientation, 1);
         LineNode(raw, 5, 24);
       },
       true, hr::kFail},
      {"node body under 13 bytes",
       [](Raw& raw) {
         raw.Int(symbol_tags::kOrientation, 1);
         const auto node = raw.Open(symbol_tags::kNode);
         raw.Int(symbol_tags::kNodeKind, FloatNode::kLine);
         raw.Close(symbol_tags::kNode, node);
       },
       true, hr::kFail},
      {"node record before its kind",
       [](Raw& raw) {
         raw.Int(symbol_tags::kOrientation, 1);
         const auto node = raw.Open(symbol_tags::kNode);
         raw.Struct(symbol_tags::kNodeRecord, std::vector<std::uint8_t>(8, 0));
         raw.Int(symbol_tags::kNodeKind, FloatNode::kLine);
         raw.Close(symbol_tags::kNode, node);
       },
       true, hr::kFail},
      {"fixed record of the wrong length",
       [](Raw& raw) {
         raw.Struct(symbol_tags::kStartX, {1, 2});
         LineNode(raw, 5);
       },
       true, hr::kFail},
  };
  for (const BadStreamCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<Stream> stream = NewStream("Case");
    RecordWriter writer(*stream);
    Raw raw(writer);
    const auto table = raw.Open(symbol_tags::kTable);
    const auto symbol = raw.Open(symbol_tags::kSymbol);
    raw.Int(77, 0);  // unknown records are skipped at every level but a node's
    if (c.with_extents) {
      raw.Float(symbol_tags::kWidth, 5);
      raw.Float(symbol_tags::kHeight, 5);
    }
    // Record 78 puts an unknown record inside the contour as well, ahead of the body.
    const auto contour = raw.Open(symbol_tags::kContour);
    raw.Int(78, 0);
    c.contour_body(raw);
    raw.Close(symbol_tags::kContour, contour);
    raw.Close(symbol_tags::kSymbol, symbol);
    raw.Close(symbol_tags::kTable, table);
    // The writer leaves the stream at its end, so it is rewound before reading.
    stream->Seek(0, SeekOrigin::kSet, nullptr);

    const int before = SymbolCount();
    HResult result = hr::kOk;
    // A malformed stream throws FormatFailure, and its code becomes result; a clean read keeps
    // hr::kOk.
    try {
      ReadSymbolStream(stream.get());
    } catch (const FormatFailure& failure) {
      result = failure.Code();
    }
    EXPECT_EQ(result, c.expected);
    // The release and the count check run after failures too, so neither a failed read nor the
    // control's unreferenced symbol may stay in memory.
    ReleaseReadSymbols();
    EXPECT_EQ(SymbolCount(), before) << "nothing is left behind";
  }
}

}  // namespace
}  // namespace captrix
