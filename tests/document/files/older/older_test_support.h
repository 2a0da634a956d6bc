#pragma once

// Loading older files from bytes, and what the tests look at afterwards.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/collection/clip_collection.h"
#include "document/files/older/chunk_file.h"
#include "document/files/older/older_files.h"
#include "document/region/region_model.h"
#include "document/text/page_object.h"
#include "document/tree/graphic_object_node.h"
#include "engine/effects/effect_kind_registry.h"
#include "tests/document/files/older/older_file_bytes.h"
#include "tests/support/recording_frame_host.h"

namespace captrix::testing {

inline int LoadRegionBytes(const RecordBytes& bytes, RegionModel& region,
                           FrameHost* host = nullptr) {
  const std::unique_ptr<ChunkFile> file = ChunkFile::OverBytes(bytes.bytes());
  return LoadLegacyRegionFile(region, *file, host).error;
}

inline int LoadCollectionBytes(const RecordBytes& bytes, ClipCollection& collection,
                               FrameHost* host = nullptr) {
  const std::unique_ptr<ChunkFile> file = ChunkFile::OverBytes(bytes.bytes());
  return LoadLegacyCollectionFile(collection, *file, host).error;
}

// List blocks that hold nothing.
inline RecordBytes NoFonts() {
  return FontListBlock({});
}
inline RecordBytes NoLists() {
  return Signature(kEffectListSignature).Header(2002, 0);
}
inline RecordBytes NoSymbols() {
  return SymbolListBlock({});
}

// A region file with the fixtures' fonts, lists and symbol whose region
// data is `data`.
inline RecordBytes RegionFileWithData(const RecordBytes& data) {
  return RecordBytes()
      .Raw(FontListBlock({FontItem(-20, "DejaVu Sans"), FontItem(-24, "Liberation Serif")}))
      .Raw(OlderEffectListBlock(
          {{OlderEffect(effect_kind::kFillColor, 0, "Fill", OlderFillParameters(0x00FF0000))},
           {OlderEffect(effect_kind::kOutline, 1, "Edge",
                        RecordBytes().U32(0xFF).U32(0).U32(32).U32(0).U32(0))}}))
      .Raw(SymbolListBlock({TriangleSymbolItem(10)}))
      .Raw(RegionBlock("r.rgn", {0, 0, 100, 100}, data));
}

// The same with an object list of `objects` whose root group holds one
// node per object, named "N<number>", text boxes as text-box nodes.
inline RecordBytes RegionFileWithObjects(const std::vector<RecordBytes>& objects,
                                         const std::vector<std::uint32_t>& text_boxes = {}) {
  RecordBytes children;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const auto number = static_cast<std::uint32_t>(i + 1);
    const bool text = std::find(text_boxes.begin(), text_boxes.end(), number) != text_boxes.end();
    children.Block(text ? 10301 : 10201, ObjectNode("N" + std::to_string(number), 1, number));
  }
  return RegionFileWithData(
      RecordBytes().Block(10000, ObjectListItem(objects, GroupNode("Root", 1, children))));
}

// A region file of one text box of `page` at (20, 30)-(220, 130).
inline RecordBytes RegionFileWithText(const RecordBytes& page) {
  return RegionFileWithObjects({ObjectItem(1, 1, {20, 30, 220, 130}, 9301, TextBoxClass(page))},
                               {1});
}

// The object nodes of the region, in tree order.
inline std::vector<const TTreeGObject*> ObjectNodes(const RegionModel& region) {
  std::vector<const TTreeGObject*> nodes;
  const TTreeObjectManager& manager = region.Objects();
  for (const TTreeObject* node = manager.Root(); node != nullptr; node = manager.NextInTree(node)) {
    if (const TTreeGObject* object_node = AsObjectNode(node); object_node != nullptr) {
      nodes.push_back(object_node);
    }
  }
  return nodes;
}

// The text box of the region's first object node, or null.
inline const TPageObject* FirstTextBox(const RegionModel& region) {
  const std::vector<const TTreeGObject*> nodes = ObjectNodes(region);
  if (nodes.empty() || !nodes[0]->Object()->IsA(classes::TPageObject)) {
    return nullptr;
  }
  return static_cast<const TPageObject*>(nodes[0]->Object());
}

// Every character of a text, paragraph by paragraph ("|" between them).
inline std::u16string TextOf(const TPageObject& box) {
  std::u16string text;
  for (const TLParagraph* p = box.Page().Paragraphs().First(); p != nullptr; p = p->Next()) {
    if (p != box.Page().Paragraphs().First()) {
      text += u'|';
    }
    for (std::int32_t i = 0; i < p->SymbolCount(); ++i) {
      text += static_cast<char16_t>(p->SymbolAtIndex(i)->Code());
    }
  }
  return text;
}

// The test keeps the default text font as it found it: reading text boxes
// changes it.
class OlderFileTest : public ::testing::Test {
 protected:
  void SetUp() override { saved_defaults_ = DefaultTextFontSettings(); }
  void TearDown() override { DefaultTextFontSettings() = saved_defaults_; }

 private:
  DefaultTextFont saved_defaults_;
};

}  // namespace captrix::testing
