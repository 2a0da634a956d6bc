/*
 * Checks run-time class identification: a test object reports whichever class record it is built
 * with, and IsA is compared against pairs drawn from the engine's class tree. Further tests check
 * each record's depth, parent, start-up link, ancestor slots and name. The last two register a
 * small family of records made here, checking that parents are registered first, the newest record
 * heads the registered chain, and a second registration leaves the chain alone. They rely on
 * g_top, g_middle and g_bottom staying unregistered until the first of them runs.
 */
#include "engine/core/rtc.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/class_records.h"

namespace captrix {
namespace {

// An object of the scheme that answers whichever record it is given.
class ObjectOf : public RTC {
 public:
  // Keeps only a reference, so the record must outlive the object; every record used here has
  // static storage.
  explicit ObjectOf(const ClassRecord& record) : record_(record) {}
  // The only override, so IsA has just this record to judge the object by.
  const ClassRecord& ClassId() const override { return record_; }

 private:
  const ClassRecord& record_;
};

struct IsACase {
  const ClassRecord* object;
  const ClassRecord* asked;
  bool expected;
};

// GoogleTest finds this printer by argument-dependent lookup and uses it for failing parameters,
// so a failure reads "TLGlowEffect IsA TLFlatGlowEffect" rather than raw bytes.
void PrintTo(const IsACase& c, std::ostream* os) {
  *os << c.object->name << " IsA " << c.asked->name;
}

class IsATest : public ::testing::TestWithParam<IsACase> {};

TEST_P(IsATest, AnswersFromTheAncestorTable) {
  const IsACase& c = GetParam();
  EXPECT_EQ(ObjectOf(*c.object).IsA(*c.asked), c.expected);
}

// A record is IsA itself and each ancestor up to RTC, but not a sibling or descendant:
// TLFlatGlowEffect IsA TLGlowEffect, while TLGlowEffect is not a TLFlatGlowEffect.
INSTANTIATE_TEST_SUITE_P(
    ClassTree, IsATest,
    ::testing::Values(IsACase{&classes::TLFlatGlowEffect, &classes::TLFlatGlowEffect, true},
                      IsACase{&classes::TLFlatGlowEffect, &classes::TLGlowEffect, true},
                      IsACase{&classes::TLFlatGlowEffect, &classes::TLBaseEffect, true},
                      IsACase{&classes::TLFlatGlowEffect, &classes::RTC, true},
                      IsACase{&classes::TLFlatGlowEffect, &classes::TLGlowStripeEffect, false},
                      IsACase{&classes::TLFlatGlowEffect, &classes::TLFillEffect, false},
                      IsACase{&classes::TLGlowEffect, &classes::TLFlatGlowEffect, false},
                      IsACase{&classes::TLTexture, &classes::TLXYFunction, true},
                      IsACase{&classes::TLTexture, &classes::TLRFunction, false},
                      IsACase{&classes::TLSunColorFunction, &classes::TLConstColorFunction, true},
                      IsACase{&classes::TLRoundedFaskaImage, &classes::TLRPhiFunction, true},
                      IsACase{&classes::TFreeObject, &classes::TGraphObject, true},
                      IsACase{&classes::TPageObject, &classes::TGraphObject, false},
                      IsACase{&classes::TTreePageObject, &classes::TLTreeItem, true},
                      IsACase{&classes::TTreePageObject, &classes::TTreeGObject, true},
                      IsACase{&classes::TTreeGGroup, &classes::TLTreeItem, false},
                      IsACase{&classes::TTreeGGroup, &classes::TTreeGroup, true},
                      IsACase{&classes::TLNOutlineGlowColorEffect, &classes::TLGlowStripeEffect,
                              true},
                      IsACase{&classes::TLNTextureEffect, &classes::TLFlatFillEffect, true},
                      IsACase{&classes::TLNTextureEffect, &classes::TLFillEffect, true},
                      IsACase{&classes::TLNTextureEffect, &classes::TLStripeEffect, false},
                      IsACase{&classes::RTC, &classes::RTC, true},
                      IsACase{&classes::RTC, &classes::TLBaseEffect, false}));

TEST(ClassTreeTest, DepthsAndParentsFollowTheTree) {
  struct Row {
    const ClassRecord* record;
    int depth;
    const ClassRecord* parent;
  };
  // Depth counts steps below RTC: RTC's direct children have 1, and TTreePageObject, whose parent
  // TTreeGObject has 3, has 4.
  const Row rows[] = {
      {&classes::TLBaseEffect, 1, &classes::RTC},
      {&classes::TLColorFunction, 1, &classes::RTC},
      {&classes::TGObject, 1, &classes::RTC},
      {&classes::TTreeObject, 1, &classes::RTC},
      {&classes::TLStripeEffect, 2, &classes::TLBaseEffect},
      {&classes::TLFlatStripeEffect, 3, &classes::TLStripeEffect},
      {&classes::TLGlowStripeEffect, 3, &classes::TLGlowEffect},
      {&classes::TLSunColorFunction, 3, &classes::TLConstColorFunction},
      {&classes::TLRadialGradient, 3, &classes::TLRFunction},
      {&classes::TLVerticalGradient, 3, &classes::TLXYFunction},
      {&classes::TPageObject, 2, &classes::TGObject},
      {&classes::TVLineObject, 3, &classes::TGraphObject},
      {&classes::TTreeGObject, 3, &classes::TLTreeItem},
      {&classes::TTreeGGroup, 3, &classes::TTreeGroup},
      {&classes::TTreePageObject, 4, &classes::TTreeGObject},
  };
  for (const Row& row : rows) {
    // Tags every failure in this iteration with the record's name.
    SCOPED_TRACE(row.record->name);
    EXPECT_EQ(row.record->depth, row.depth);
    EXPECT_EQ(row.record->parent, row.parent);
    EXPECT_NE(row.record->link, nullptr) << "registered at start-up";
    // ancestors is indexed by depth, from RTC at slot 0 down to the record itself at its own
    // depth.
    EXPECT_EQ(row.record->ancestors[row.depth], row.record);
    EXPECT_EQ(row.record->ancestors[0], &classes::RTC);
  }
}

TEST(ClassTreeTest, RecordsCarryTheirClassNames) {
  EXPECT_STREQ(classes::RTC.name, "RTC");
  EXPECT_STREQ(classes::TLFlatGlowEffect.name, "TLFlatGlowEffect");
  EXPECT_STREQ(classes::TLNRoundedFaskaEffect.name, "TLNRoundedFaskaEffect");
  EXPECT_STREQ(classes::TTreePageObject.name, "TTreePageObject");
}

// Records of a small family of their own, registered by the tests.
constinit StaticClassRecord<1> g_top("Top", classes::RTC);
// constinit makes these records constant-initialized, so they exist before any dynamic
// initialization; each template argument matches the record's depth.
constinit StaticClassRecord<2> g_middle("Middle", g_top);
constinit StaticClassRecord<3> g_bottom("Bottom", g_middle);
// Kept apart from the family so the twice-registering test never registers g_top, g_middle or
// g_bottom.
constinit StaticClassRecord<1> g_lone("Lone", classes::RTC);

TEST(RegisterClassRecordTest, RegistersTheParentsFirst) {
  // Makes the test meaningful: the middle record can only become registered through its child
  // below.
  ASSERT_EQ(g_middle.link, nullptr);
  EXPECT_EQ(RegisterClassRecord(g_bottom), 0);

  // Parents are registered first, each at the chain's head, so g_bottom heads it and links to
  // g_middle, which links to g_top.
  EXPECT_EQ(&RegisteredClassChain(), &g_bottom);
  EXPECT_EQ(g_bottom.link, &g_middle);
  EXPECT_EQ(g_middle.link, &g_top);
  const ClassRecord* expected[] = {&classes::RTC, &g_top, &g_middle, &g_bottom};
  for (int depth = 0; depth <= 3; ++depth) {
    EXPECT_EQ(g_bottom.ancestors[depth], expected[depth]) << "depth " << depth;
  }
  EXPECT_TRUE(ObjectOf(g_bottom).IsA(g_top));
}

TEST(RegisterClassRecordTest, RegisteringTwiceLeavesTheChainAlone) {
  EXPECT_EQ(RegisterClassRecord(g_lone), 0);
  // Saved so the second registration can be shown to change neither; registering RTC adds nothing
  // either, its link staying null.
  const ClassRecord* head = &RegisteredClassChain();
  const ClassRecord* link = g_lone.link;
  EXPECT_EQ(RegisterClassRecord(g_lone), 0);
  EXPECT_EQ(RegisterClassRecord(classes::RTC), 0);
  EXPECT_EQ(&RegisteredClassChain(), head);
  EXPECT_EQ(g_lone.link, link);
  EXPECT_EQ(classes::RTC.link, nullptr);
}

}  // namespace
}  // namespace captrix
