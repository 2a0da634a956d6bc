/*
 * Tests the bookkeeping shared by all colour functions and the constant-colour function. Each
 * function made by MakeColorFunction joins a linked list reached from TLColorFunction::First.
 * ColorFunctionRef holders count references, and releasing the last one destroys the function and
 * takes it off that list. The tests walk the list after each change and check the counts that
 * copies, moves and MakePrivate leave behind, including under two threads. They also check
 * TLConstColorFunction's four-byte record, with a short record rejected.
 */
#include "engine/color/color_function.h"

#include <gtest/gtest.h>

#include <array>
#include <thread>
#include <vector>

#include "engine/core/errors.h"
#include "tests/engine/effects/effect_test_support.h"

namespace captrix {
namespace {

using testing::ProbeLog;
using testing::XYProbe;

// The functions of the list from the head, as far as `count` of them.
std::vector<const TLColorFunction*> ListHead(std::size_t count) {
  // Functions made elsewhere may still be on the list, so only the first `count` are taken; each
  // test expects the ones it just made to sit at the head.
  std::vector<const TLColorFunction*> head;
  for (const TLColorFunction* f = TLColorFunction::First(); f != nullptr && head.size() < count;
       f = f->Next()) {
    head.push_back(f);
  }
  return head;
}

TEST(ColorFunctionListTest, NewFunctionsGoFirstAndLeaveWithoutBreakingTheChain) {
  auto a = MakeColorFunction<TLConstColorFunction>(1);
  auto b = MakeColorFunction<TLConstColorFunction>(2);
  auto c = MakeColorFunction<TLConstColorFunction>(3);
  // Each new function is linked in at the head, so the order is newest first: c, b, a.
  EXPECT_EQ(ListHead(3), (std::vector<const TLColorFunction*>{c.get(), b.get(), a.get()}));
  EXPECT_EQ(c->Previous(), nullptr);

  b.Reset();  // from the middle
  EXPECT_EQ(ListHead(2), (std::vector<const TLColorFunction*>{c.get(), a.get()}));
  // Removing b must relink c and a to each other in both directions.
  EXPECT_EQ(a->Previous(), c.get());

  c.Reset();  // the head: its successor takes its place
  EXPECT_EQ(TLColorFunction::First(), a.get());
  EXPECT_EQ(a->Previous(), nullptr);

  auto d = MakeColorFunction<TLConstColorFunction>(4);
  // d went to the head when it was made; MoveToFront puts a back before it.
  a->MoveToFront();
  EXPECT_EQ(ListHead(2), (std::vector<const TLColorFunction*>{a.get(), d.get()}));
}

TEST(ColorFunctionListTest, HoldersCountReferencesAndTheLastOneDestroys) {
  auto function = MakeColorFunction<TLConstColorFunction>(0x00112233);
  EXPECT_EQ(function->ReferenceCount(), 1);
  {
    ColorFunctionRef second = function;
    EXPECT_EQ(function->ReferenceCount(), 2);
  }
  EXPECT_EQ(function->ReferenceCount(), 1);

  const TLColorFunction* address = function.get();
  // A move hands over the reference instead of adding one, so the count stays at 1.
  ColorFunctionRef moved = std::move(function);
  EXPECT_EQ(moved->ReferenceCount(), 1);
  moved.Reset();
  // Once the last holder is reset the function must be gone from the list; the saved address is
  // only compared, never dereferenced.
  for (const TLColorFunction* f = TLColorFunction::First(); f != nullptr; f = f->Next()) {
    EXPECT_NE(f, address);
  }
}

TEST(ColorFunctionListTest, MakePrivateClonesOnlyWhatIsShared) {
  ColorFunctionRef own = MakeColorFunction<TLConstColorFunction>(7);
  const TLColorFunction* before = own.get();
  MakePrivate(own);
  EXPECT_EQ(own.get(), before);

  ColorFunctionRef other = own;
  // own is now shared with other, so it gets a clone with the same colour and releases the
  // original, leaving each object with one holder.
  MakePrivate(own);
  EXPECT_NE(own.get(), before);
  EXPECT_EQ(own->GetColor(), 7u);
  EXPECT_EQ(own->ReferenceCount(), 1);
  EXPECT_EQ(other->ReferenceCount(), 1);
}

TEST(ColorFunctionListTest, ThreadsShareAndReleaseUnderTheLock) {
  auto shared = MakeColorFunction<TLConstColorFunction>(0);
  // Both threads copy and drop references to the same function and create, reorder and destroy
  // functions of their own, so the count and the list links change from two threads at once.
  const auto work = [&shared] {
    for (int i = 0; i < 2000; ++i) {
      ColorFunctionRef copy = shared;
      auto own = MakeColorFunction<TLConstColorFunction>(static_cast<EffectColor>(i));
      own->MoveToFront();
    }
  };
  std::thread first(work);
  std::thread second(work);
  first.join();
  second.join();
  EXPECT_EQ(shared->ReferenceCount(), 1);
  std::size_t listed = 0;
  for (const TLColorFunction* f = TLColorFunction::First(); f != nullptr; f = f->Next()) {
    // In every link, a node's successor must point back to that node.
    EXPECT_TRUE(f->Next() == nullptr || f->Next()->Previous() == f);
    ++listed;
  }
  // Up to 4000 temporaries were made; a bound of 100 still leaves room for functions alive
  // elsewhere.
  EXPECT_LT(listed, 100u) << "every temporary function left the list";
}

TEST(ConstColorFunctionTest, EqualityGoesByClassAndColour) {
  auto red = MakeColorFunction<TLConstColorFunction>(0x00FF0000);
  auto also_red = MakeColorFunction<TLConstColorFunction>(0x00FF0000);
  auto green = MakeColorFunction<TLConstColorFunction>(0x0000FF00);
  ProbeLog log;
  auto probe = MakeColorFunction<XYProbe>(0x00FF0000, &log);
  EXPECT_TRUE(red->IsEqual(also_red.get()));
  EXPECT_FALSE(red->IsEqual(green.get()));
  EXPECT_FALSE(red->IsEqual(probe.get()));
  EXPECT_FALSE(red->IsEqual(nullptr));
}

TEST(ConstColorFunctionTest, RecordsHoldTheColourAndRefuseShortInput) {
  auto function = MakeColorFunction<TLConstColorFunction>(0x80102030);
  ASSERT_EQ(function->ParamSize(), 4u);
  ASSERT_EQ(function->FullRecordSize(), 4u);
  std::array<std::uint8_t, 4> bytes{};
  function->WriteFullRecord(bytes);
  // The colour is written low byte first: 0x80102030 becomes 30 20 10 80.
  EXPECT_EQ(bytes, (std::array<std::uint8_t, 4>{0x30, 0x20, 0x10, 0x80}));

  auto copy = MakeColorFunction<TLConstColorFunction>(0);
  copy->SetParams(bytes);
  EXPECT_EQ(copy->Evaluate(), 0x80102030u);
  EXPECT_TRUE(copy->Clone()->IsEqual(function.get()));

  try {
    // Three bytes are one short of the four-byte record, so the read throws kBadFormat.
    copy->ReadFullRecord(std::span(bytes).first(3));
    FAIL() << "a short record was accepted";
  } catch (const Errors& error) {
    EXPECT_EQ(error.Code(), Errors::kBadFormat);
  }
  EXPECT_EQ(copy->GetColor(), 0x80102030u);
}

TEST(ColorFunctionTest, TheBaseAnswersNoColourNoWidthAndNoLight) {
  ProbeLog log;
  auto probe = MakeColorFunction<XYProbe>(0x00ABCDEF, &log);
  // XYProbe is expected to keep the base answers, so none of these setters changes what the
  // getters below report.
  probe->SetColor(0x00123456);
  probe->SetWidth(99);
  probe->SetLight({1, 2, 3, 4, 5});
  EXPECT_EQ(probe->GetColor(), kNoColor);
  EXPECT_EQ(probe->GetWidth(), 0);
  EXPECT_EQ(probe->GetLight(), (LightParameters{0, 0, 0, 0, 0}));
  EXPECT_EQ(probe->ParamSize(), 0u);
}

}  // namespace
}  // namespace captrix
