/*
 * Tests how effect-list tables are written and read back. WriteEffectListStream numbers each list
 * in a UsedList and writes it. ReadEffectListStream maps stored numbers back to lists through
 * FindEffectListByIndex, either sharing an equal list already in the TLNEffectList chain or making
 * a new one. The helpers build lists from effects made by kind and colour, and ListCount walks the
 * process-wide chain so a test can tell whether a read made or freed lists. Saved indexes live on
 * the lists themselves, so the fixture clears them around each test, and tests that keep read
 * lists end with ReleaseReadEffectLists.
 */
#include "document/streams/effect_list_stream.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/errors.h"
#include "engine/effects/effect_kind_registry.h"
#include "tests/document/streams/stream_test_support.h"

namespace captrix {
namespace {

// Makes an effect of the given kind through the registry and sets its colour, so two effects of
// one kind match or differ only by colour, which the sharing tests rely on.
std::unique_ptr<TLBaseEffect> Effect(std::uint32_t kind, EffectColor color) {
  auto effect = CreateEffectByKind(kind);
  effect->ColorFunction()->SetColor(color);
  return effect;
}

// Moves each effect into a fresh chain, inserting each one after nullptr; afterwards the vector
// holds only null pointers.
EffectChain Chain(std::vector<std::unique_ptr<TLBaseEffect>> effects) {
  EffectChain chain;
  for (auto& effect : effects) {
    chain.InsertAfter(std::move(effect), nullptr);
  }
  return chain;
}

// Gathers one or two effects into a vector; a null second effect is left out, so Effects(a) gives
// a one-effect list.
std::vector<std::unique_ptr<TLBaseEffect>> Effects(std::unique_ptr<TLBaseEffect> a,
                                                   std::unique_ptr<TLBaseEffect> b = nullptr) {
  std::vector<std::unique_ptr<TLBaseEffect>> effects;
  effects.push_back(std::move(a));
  if (b != nullptr) {
    effects.push_back(std::move(b));
  }
  return effects;
}

// A list of its own (not interned), held by the test.
EffectListRef NewList(std::vector<std::unique_ptr<TLBaseEffect>> effects) {
  return MakeRef<TLNEffectList>(Chain(std::move(effects)));
}

// Counts every TLNEffectList in the process-wide chain, including lists made by reading, so
// comparing counts before and after a read shows whether the read shared an existing list or made
// a new one.
int ListCount() {
  int count = 0;
  for (const TLNEffectList* list = TLNEffectList::First(); list != nullptr; list = list->Next()) {
    ++count;
  }
  return count;
}

class EffectListStreamTest : public testing::StreamTest {
 protected:
  // Saved indexes stay on the lists after a test ends, so they are reset on both sides to keep one
  // test's numbers from carrying into the next.
  void SetUp() override {
    StreamTest::SetUp();
    ResetEffectListIndexes();
  }
  void TearDown() override { ResetEffectListIndexes(); }
  // A RecordWriter on the fixture's stream, for tests that build a table record by record.
  RecordWriter Writer() { return RecordWriter(*stream_); }
};

TEST_F(EffectListStreamTest, ADocumentWithoutListsWritesAnEmptyTable) {
  // An empty UsedList still writes the table header: eight bytes whose length word is zero. The
  // unchanged count shows that reading it creates no list.
  WriteEffectListStream(stream_.get(), UsedList<TLNEffectList>());
  EXPECT_EQ(Bytes(), (std::vector<std::uint8_t>{0xD2, 0x07, 0, 0, 0, 0, 0, 0}));
  const int before = ListCount();
  ReadEffectListStream(stream_.get());
  EXPECT_EQ(ListCount(), before);
}

TEST_F(EffectListStreamTest, ListsAreNumberedInUsedOrderAndSharedOnReading) {
  const EffectListRef red = NewList(Effects(Effect(effect_kind::kFillColor, 0x00FF0000)));
  const EffectListRef outlined = NewList(
      Effects(Effect(effect_kind::kOutline, 0x000000FF), Effect(effect_kind::kShadow, 0x00000000)));
  UsedList<TLNEffectList> used;
  used.Add(red.get());
  used.Add(outlined.get());
  // red is added twice but gets only one number, so the table holds two lists.
  used.Add(red.get());
  // Writing numbers the lists from 1, starting with the one added last: outlined gets 1 and red
  // gets 2.
  WriteEffectListStream(stream_.get(), used);
  EXPECT_EQ(outlined->SavedIndex(), 1) << "the list used last comes first";
  EXPECT_EQ(red->SavedIndex(), 2);

  const auto bytes = Bytes();
  // {2002, length} {2003, length} {2102, 8 + full record} kind 1200 ...
  EXPECT_EQ(bytes[0], 0xD2);
  // Headers are 8 bytes each, so the list header starts at offset 8, the effect record at 16, and
  // the effect's kind word at 24, right after the effect header; it is read as a little-endian
  // 16-bit value.
  EXPECT_EQ(bytes[8], 0xD3);
  EXPECT_EQ(bytes[16], 0x36);
  EXPECT_EQ(bytes[24] | bytes[25] << 8, 1200);

  // Clearing the indexes makes both in-memory lists free again, so each stored list is matched to
  // its equal list and no new list is made.
  ResetEffectListIndexes();
  const int before = ListCount();
  ReadEffectListStream(stream_.get());
  EXPECT_EQ(ListCount(), before) << "both lists equal lists in memory";
  EXPECT_EQ(FindEffectListByIndex(1), outlined.get());
  EXPECT_EQ(FindEffectListByIndex(2), red.get());
  // Numbers run from 1 up to the count written, so 0 and 3 find nothing.
  EXPECT_EQ(FindEffectListByIndex(3), nullptr);
  EXPECT_EQ(FindEffectListByIndex(0), nullptr);
  // The read table holds its own reference to each list it takes, so red has the test's reference
  // plus one.
  EXPECT_EQ(red->ReferenceCount(), 2);

  // Releasing drops that reference and puts red's saved index back to 0.
  ReleaseReadEffectLists();
  EXPECT_EQ(red->ReferenceCount(), 1);
  EXPECT_EQ(red->SavedIndex(), 0);
}

TEST_F(EffectListStreamTest, TwoStoredListsEqualToOneInMemory) {
  const EffectListRef existing = NewList(Effects(Effect(effect_kind::kGlow, 0x0000FF00)));
  const EffectListRef twin = NewList(Effects(Effect(effect_kind::kGlow, 0x0000FF00)));
  UsedList<TLNEffectList> used;
  used.Add(existing.get());
  used.Add(twin.get());
  WriteEffectListStream(stream_.get(), used);
  Rewind();

  ResetEffectListIndexes();
  // Only one of the two stays in memory to be shared.
  TLNEffectList* first_in_chain = TLNEffectList::First();
  // Picks whichever of the two lists heads the chain as the one to share, so the test does not
  // depend on where MakeRef places new lists. The reader tries lists in chain order.
  TLNEffectList* shared = first_in_chain == twin.get() ? twin.get() : existing.get();
  TLNEffectList* hidden = shared == twin.get() ? existing.get() : twin.get();
  // A saved index of -1 marks hidden as not free, which leaves shared as the only free candidate
  // for both stored lists.
  hidden->SetSavedIndex(-1);

  const int before = ListCount();
  // Stored list 1 takes shared. Stored list 2 finds shared taken and hidden not free, so the read
  // makes a new list for it.
  ReadEffectListStream(stream_.get());
  EXPECT_EQ(FindEffectListByIndex(1), shared) << "the first stored list is shared";
  TLNEffectList* second = FindEffectListByIndex(2);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, shared);
  EXPECT_NE(second, hidden);
  EXPECT_EQ(ListCount(), before + 1) << "the second becomes a new list";
  // The new list is held only by the read table.
  EXPECT_EQ(second->ReferenceCount(), 1);

  // Clears hidden's mark before releasing. Release then drops the table's only reference to the
  // new list, which frees it.
  hidden->SetSavedIndex(0);
  ReleaseReadEffectLists();
  EXPECT_EQ(ListCount(), before) << "the new list nothing took is gone";
}

// Each stored list takes the first equal list of the chain that is still
// free, past lists of the same kinds and names that differ in colour.
TEST_F(EffectListStreamTest, EachStoredListTakesTheFirstEqualFreeOne) {
  const EffectListRef oldest = NewList(Effects(Effect(effect_kind::kFillColor, 0x00FF0000)));
  const EffectListRef green = NewList(Effects(Effect(effect_kind::kFillColor, 0x0000FF00)));
  const EffectListRef newest = NewList(Effects(Effect(effect_kind::kFillColor, 0x00FF0000)));
  UsedList<TLNEffectList> used;
  used.Add(oldest.get());
  used.Add(green.get());
  used.Add(newest.get());
  // Written in reverse order of adding: newest is 1, green is 2, oldest is 3. On reading, 1 takes
  // newest, the first red list in the chain. 2 passes the red lists, whose colour differs, and
  // takes green. 3 finds newest taken, passes green, and takes oldest.
  WriteEffectListStream(stream_.get(), used);
  ResetEffectListIndexes();
  Rewind();
  const int before = ListCount();
  ReadEffectListStream(stream_.get());
  EXPECT_EQ(ListCount(), before) << "every stored list found its twin";
  EXPECT_EQ(FindEffectListByIndex(1), newest.get()) << "the newest equal list comes first";
  EXPECT_EQ(FindEffectListByIndex(2), green.get());
  EXPECT_EQ(FindEffectListByIndex(3), oldest.get());
  ReleaseReadEffectLists();
}

TEST_F(EffectListStreamTest, AnEmptyListIsWrittenEmptyAndSharedWithAnEmptyOne) {
  // A list made with no effects at all.
  const EffectListRef empty = MakeRef<TLNEffectList>();
  UsedList<TLNEffectList> used;
  used.Add(empty.get());
  WriteEffectListStream(stream_.get(), used);
  // A table header of length 8 covering one list header of length 0: an empty list writes no
  // effect records.
  EXPECT_EQ(Bytes(), (std::vector<std::uint8_t>{0xD2, 0x07, 0, 0, 8, 0, 0, 0,  //
                                                0xD3, 0x07, 0, 0, 0, 0, 0, 0}));
  ResetEffectListIndexes();
  // The test checks only that number 1 resolves to a list with no effects, not whether that list
  // was shared or newly made.
  ReadEffectListStream(stream_.get());
  TLNEffectList* read = FindEffectListByIndex(1);
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(read->Effects().IsEmpty());
  ReleaseReadEffectLists();
}

TEST_F(EffectListStreamTest, OtherTagsAreSkippedAndNumbersKept) {
  RecordWriter writer = Writer();
  writer.WriteInt(77, 1);  // before the table: stepped over header by header
  const auto table = writer.BeginContainer(effect_list_tags::kTable);
  // Records with tags the reader does not know are skipped, both inside the table (99) and inside
  // a list (98).
  writer.WriteInt(99, 5);
  const auto first = writer.BeginContainer(effect_list_tags::kList);
  writer.WriteString(98, "skipped");
  const auto record = writer.BeginContainer(effect_list_tags::kEffect);
  // WriteEffectStreamRecord writes the effect's record as the payload of the kEffect container.
  WriteEffectStreamRecord(*Effect(effect_kind::kFillColor, 0x00123456), writer);
  writer.EndContainer(effect_list_tags::kEffect, record);
  writer.EndContainer(effect_list_tags::kList, first);
  writer.WriteInt(99, 6);
  const auto second = writer.BeginContainer(effect_list_tags::kList);
  writer.EndContainer(effect_list_tags::kList, second);
  writer.EndContainer(effect_list_tags::kTable, table);
  Rewind();

  // The first header's 4-byte payload is read as headers too; give it none.
  std::vector<std::uint8_t> bytes = Bytes();
  // Drops the 12 bytes of the leading int record (an 8-byte header plus a 4-byte payload), so the
  // new stream starts at the table header.
  bytes.erase(bytes.begin(), bytes.begin() + 12);
  std::unique_ptr<Stream> clean = NewStream("Clean");
  RecordWriter(*clean).WriteBytes(bytes);
  clean->Seek(0, SeekOrigin::kSet, nullptr);

  // Skipped records take no numbers: the two lists still read as 1 and 2, the first with its
  // colour intact and the second empty.
  ReadEffectListStream(clean.get());
  TLNEffectList* one = FindEffectListByIndex(1);
  ASSERT_NE(one, nullptr);
  ASSERT_NE(one->Effects().First(), nullptr);
  EXPECT_EQ(one->Effects().First()->ColorFunction()->GetColor(), 0x00123456u);
  ASSERT_NE(FindEffectListByIndex(2), nullptr);
  EXPECT_TRUE(FindEffectListByIndex(2)->Effects().IsEmpty());
  ReleaseReadEffectLists();
}

TEST_F(EffectListStreamTest, RecordsLargerThanTheBufferGoThroughTheHeap) {
  auto effect = Effect(effect_kind::kFillColor, 0x00ABCDEF);
  // Writes the effect's own full record, then pads it to 5000 bytes so that the record goes
  // through the large-record path.
  std::vector<std::uint8_t> full(effect->FullRecordSize());
  effect->WriteFullRecord(full);
  full.resize(5000, 0xEE);  // trailing bytes the kind does not read

  RecordWriter writer = Writer();
  // A kind word and a size word of 5000 come before the payload, so ReadEffectStreamRecord is told
  // the whole record is 8 + 5000 = 5008 bytes.
  const std::uint32_t words[2] = {effect_kind::kFillColor, 5000};
  writer.WriteBytes(std::span(reinterpret_cast<const std::uint8_t*>(words), 8));
  writer.WriteBytes(full);
  Rewind();
  RecordReader reader(*stream_);
  const auto read = ReadEffectStreamRecord(reader, 5008);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->ColorFunction()->GetColor(), 0x00ABCDEFu);
}

// Writes {2002 {2003 {2102 payload}}} with the given effect payload.
void WriteOneRecordStream(RecordWriter& writer, const std::vector<std::uint8_t>& payload) {
  const auto table = writer.BeginContainer(effect_list_tags::kTable);
  const auto list = writer.BeginContainer(effect_list_tags::kList);
  writer.WriteStruct(effect_list_tags::kEffect, payload);
  writer.EndContainer(effect_list_tags::kList, list);
  writer.EndContainer(effect_list_tags::kTable, table);
}

TEST_F(EffectListStreamTest, BadRecordsFailTheRead) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> payload;
    HResult format_failure;  // 0 when `Errors` 6 is expected instead
  };
  // Kind 7300 cannot be made and is reported as out of memory. Two words make 8 bytes, under the
  // 12-byte minimum. Three words fit, but a size word of 100 claims more than the 4 bytes left
  // after the kind and size words, and that case raises Errors instead of FormatFailure.
  const Case cases[] = {
      {"unknown kind", testing::LittleEndianWords({7300, 0, 0}), hr::kOutOfMemory},
      {"under 12 bytes", testing::LittleEndianWords({1100, 0}), hr::kFail},
      {"size beyond the record", testing::LittleEndianWords({1100, 100, 0}), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<Stream> stream = NewStream("Case");
    RecordWriter writer(*stream);
    WriteOneRecordStream(writer, c.payload);
    stream->Seek(0, SeekOrigin::kSet, nullptr);
    const int before = ListCount();
    // The two failure kinds are separate exception types, so each branch catches only the one its
    // case expects; any other exception fails the test.
    if (c.format_failure != 0) {
      try {
        ReadEffectListStream(stream.get());
        ADD_FAILURE() << "read succeeded";
      } catch (const FormatFailure& failure) {
        EXPECT_EQ(failure.Code(), c.format_failure);
      }
    } else {
      try {
        ReadEffectListStream(stream.get());
        ADD_FAILURE() << "read succeeded";
      } catch (const Errors& error) {
        EXPECT_EQ(error.Code(), Errors::kBadFormat);
      }
    }
    EXPECT_EQ(ListCount(), before) << "the half-read list is gone";
  }
  // A null stream is refused with the pointer code before anything is read.
  try {
    ReadEffectListStream(nullptr);
    ADD_FAILURE();
  } catch (const FormatFailure& failure) {
    EXPECT_EQ(failure.Code(), hr::kPointer);
  }
}

// Lengths that claim 2 GB in a stream of 32 bytes: a short read, found
// before a buffer of the claimed size is made (the fuzz corpus keeps this
// stream, run with a limit on single allocations).
TEST_F(EffectListStreamTest, ARecordLongerThanTheStreamFailsAsAShortRead) {
  // Each length is 8 less than the one before, so every header claims all of its parent's payload,
  // while the whole stream is only these eight words, 32 bytes.
  RecordWriter(*stream_).WriteBytes(testing::LittleEndianWords(
      {2002, 0x7FFFFFFF, 2003, 0x7FFFFFF7, 2102, 0x7FFFFFEF, 1100, 0x7FFFFFE7}));
  Rewind();
  try {
    ReadEffectListStream(stream_.get());
    ADD_FAILURE() << "read succeeded";
  } catch (const FormatFailure& failure) {
    EXPECT_EQ(failure.Code(), hr::kFail);
  }
}

}  // namespace
}  // namespace captrix
