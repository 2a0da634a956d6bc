#include "document/files/older/object_list_block.h"

#include <array>
#include <memory>

#include "document/files/older/block_framing.h"
#include "document/files/records/loaded_text_box.h"
#include "document/files/records/object_list.h"
#include "document/files/records/tree_records.h"
#include "document/manager/item_names.h"
#include "document/text/page_object.h"
#include "document/tree/graphic_object_node.h"
#include "engine/core/field_io.h"

namespace captrix {
namespace {

// Type code, an unused word and the rectangle.
constexpr std::int32_t kOldestObjectHead = 24;
// Only the low bits of an oldest type code name the type.
constexpr std::uint32_t kOldestTypeMask = 15;

// Fails unless a header and `length` more bytes fit in `left` bytes.
void RequireWithin(std::int64_t left, std::int32_t length) {
  if (left < kRecordHeaderSize || length > left - kRecordHeaderSize) {
    throw FormatFailure(hr::kFail);
  }
}

}  // namespace

void LoadObjectList(TTreeObjectManager& manager, RecordReader& reader, std::int32_t length) {
  RequireWithin(length, 0);
  const RecordHeader list = reader.ReadHeader();
  if (list.tag != object_list_tags::kList) {
    throw FormatFailure(hr::kFail);
  }
  RequireWithin(length, list.length);
  // Holds what the list gave until the tree took its objects; lets go the
  // rest however reading ends.
  ListedObjects objects;
  ResetGObjectIndexes();
  reader.ReadNested(list, [&](const RecordHeader& record) {
    ReadObjectListPayload(reader, record.length, older_signatures::kObjectList.data(), objects);
  });
  const std::int64_t left = std::int64_t{length} - kRecordHeaderSize - list.length;
  RequireWithin(left, 0);
  const RecordHeader tree = reader.ReadHeader();
  if (tree.tag != tree_tags::kGroup) {
    throw FormatFailure(hr::kFail);
  }
  RequireWithin(left, tree.length);
  std::unique_ptr<TTreeGGroup> root;
  reader.ReadNested(tree, [&](const RecordHeader& record) {
    root = ReadGroupStream(reader, record.length, objects);
  });
  manager.SetRoot(std::move(root));
}

void PasteObjects(TTreeObjectManager& manager, RecordReader& reader, std::int32_t length) {
  if (length < kOldestObjectHead) {
    throw FormatFailure(hr::kFail);
  }
  std::array<std::uint8_t, kOldestObjectHead> head{};
  reader.ReadBytes(head);
  FieldReader fields(head);
  const auto type = static_cast<std::int32_t>(fields.U32() & kOldestTypeMask);
  static_cast<void>(fields.U32());
  const std::int32_t left = fields.I32();
  const std::int32_t top = fields.I32();
  const std::int32_t right = fields.I32();
  const std::int32_t bottom = fields.I32();
  GObjectRef object = TGObject::Create(type, left, top, right, bottom);
  if (!object) {
    throw FormatFailure(hr::kOutOfMemory);
  }
  // A class record that does not read leaves its object out, and reading
  // goes on after the record; a file that ends early or memory that runs
  // out still ends the read, so that a cut file never opens as whole.
  try {
    object->ReadOldMmio(reader, length - kOldestObjectHead);
  } catch (const FormatFailure& failure) {
    if (failure.Code() != hr::kFail) {
      throw;
    }
    return;
  } catch (const Errors& error) {
    if (error.Code() != Errors::kBadFormat) {
      throw;
    }
    return;
  }
  object->Update();
  auto* box = object->IsA(classes::TPageObject) ? static_cast<TPageObject*>(object.get()) : nullptr;
  const std::string name = DefaultItemName(type);
  std::unique_ptr<TTreeGObject> node =
      box != nullptr ? std::make_unique<TTreePageObject>(name, std::move(object), manager.Window(),
                                                         tree_flag::kState1)
                     : std::make_unique<TTreeGObject>(name, std::move(object), manager.Window(),
                                                      tree_flag::kState1);
  AdvanceItemCounter(type);
  if (box != nullptr) {
    PlaceCaretAtTextStart(*box);
  }
  std::unique_ptr<TTreeObject> item = std::move(node);
  manager.AddNode(manager.Root(), std::move(item), true);
}

}  // namespace captrix
