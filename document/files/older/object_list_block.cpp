#include "document/files/older/object_list_block.h"

#include <memory>

#include "document/commands/object_names.h"
#include "document/files/older/block_framing.h"
#include "document/files/older/oldest_objects.h"
#include "document/files/records/loaded_text_box.h"
#include "document/files/records/object_list.h"
#include "document/files/records/tree_records.h"
#include "document/text/page_object.h"
#include "document/tree/graphic_object_node.h"
#include "engine/core/errors.h"

namespace captrix {
namespace {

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
  auto [object, class_length] = ReadOldestHead(reader, length, OldestHead::kRegion);
  // A class record that does not read leaves its object out, and reading
  // goes on after the record; a file that ends early or memory that runs
  // out still ends the read, so that a cut file never opens as whole.
  try {
    object->ReadOldMmio(reader, class_length);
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
  const std::int32_t type = object->TypeCode();
  const std::string name = DefaultName(type);
  std::unique_ptr<TTreeGObject> node =
      box != nullptr ? std::make_unique<TTreePageObject>(name, std::move(object), &manager.Region(),
                                                         tree_flag::kState1)
                     : std::make_unique<TTreeGObject>(name, std::move(object), &manager.Region(),
                                                      tree_flag::kState1);
  AdvanceNameCounter(type);
  if (box != nullptr) {
    PlaceCaretAtTextStart(*box);
  }
  std::unique_ptr<TTreeObject> item = std::move(node);
  manager.AddNode(manager.Root(), std::move(item), true);
}

}  // namespace captrix
