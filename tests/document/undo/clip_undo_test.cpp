/*
 * Checks that saving a clip undo snapshot copies a style tile's sample, background color and cut
 * name into slot 1. The snapshot holds a counted reference to the sample until the store is
 * destroyed.
 */
#include "document/undo/clip_undo.h"

#include <gtest/gtest.h>

#include <string>

#include "document/undo/undo_action_text.h"
namespace captrix {
namespace {

// A style tile as its undo store sees it.
class FakeTile final : public ClipUndoSource {
 public:
  TGObject* Sample() const override { return sample.get(); }
  std::uint32_t BackgroundColor() const override { return background; }
  std::string_view StyleName() const override { return name; }

  GObjectRef sample = TGObject::Create(object_type::kRoundRectangle, 0, 0, 64, 64);
  std::uint32_t background = 0x00FFFFFF;
  // The name is longer than the style name limit, so the cut can be seen.
  std::string name = std::string(200, 's');
};

TEST(ClipUndoTest, ASnapshotHoldsTheSampleAndACutName) {
  FakeTile tile;
  {
    // The store lives inside this block so the reference it releases on destruction can be checked
    // after the block.
    TClipUndo undo(&tile);
    undo.Save(undo_kind::kChangeName + undo_kind::kStyleItem, true);
    const auto& script = static_cast<const TClipUndoScript&>(*undo.Slot(1));
    EXPECT_EQ(script.Kind(), undo_kind::kChangeName + undo_kind::kStyleItem);
    EXPECT_EQ(script.Sample(), tile.sample.get());
    // Two references are held: the tile's and the snapshot's.
    EXPECT_EQ(tile.sample->ReferenceCount(), 2);
    EXPECT_EQ(script.Background(), 0x00FFFFFFu);
    EXPECT_EQ(script.Name(), std::string(kMaxStyleNameLength, 's'));
    EXPECT_FALSE(script.Modified());
  }
  EXPECT_EQ(tile.sample->ReferenceCount(), 1) << "the store let its reference go";
}

}  // namespace
}  // namespace captrix
