// The two streams of a region's object manager: the object list and the
// tree.
#include "document/files/records/object_list.h"
#include "document/files/records/tree_records.h"
#include "document/files/shared/storage_streams.h"
#include "document/manager/object_manager.h"
#include "document/tree/graphic_object_node.h"

namespace captrix {
namespace {

constexpr char kObjectStreamName[] = "Manager Object Stream";
constexpr char kTreeStreamName[] = "Manager Tree Stream";

}  // namespace

void TTreeObjectManager::WriteStreams(Storage* storage) const {
  if (storage == nullptr) {
    throw FormatFailure(hr::kPointer);
  }
  const TTreeGGroup* root = GraphicRoot();
  // Depth is checked before any stream is created, so a tree that is too deep leaves no new stream
  // in the storage.
  if (root != nullptr && IsTreeTooDeep(*root)) {
    throw FormatFailure(hr::kFail);
  }
  {
    const std::unique_ptr<Stream> stream = CreateNamedStream(*storage, kObjectStreamName);
    // Indexes are cleared before the tree's objects are marked, so WriteObjectList, which skips
    // saved index 0, writes only this tree's objects.
    ResetGObjectIndexes();
    MarkTreeObjects();
    RecordWriter writer(*stream);
    WriteObjectList(writer);
  }
  // The object stream's scope has ended, so it is released before the tree stream is created; with
  // no root the tree stream stays empty.
  const std::unique_ptr<Stream> stream = CreateNamedStream(*storage, kTreeStreamName);
  if (root != nullptr) {
    RecordWriter writer(*stream);
    WriteGroupStream(*root, writer);
  }
}

void TTreeObjectManager::ReadStreams(Storage* storage) {
  if (storage == nullptr) {
    throw FormatFailure(hr::kPointer);
  }
  // Holds what the object list gave until the new tree took its objects;
  // lets go the rest however reading ends.
  ListedObjects objects;
  {
    const std::unique_ptr<Stream> stream = OpenNamedStream(*storage, kObjectStreamName);
    RecordReader reader(*stream);
    // The tree reader takes its objects from `objects`, so the object list must be read before the
    // tree stream.
    ReadObjectList(reader, objects);
  }
  const std::unique_ptr<Stream> stream = OpenNamedStream(*storage, kTreeStreamName);
  RecordReader reader(*stream);
  const RecordHeader header = reader.ReadHeader();
  // The tree stream must open with the root group record; any other first tag fails with
  // hr::kFail.
  if (header.tag != tree_tags::kGroup) {
    throw FormatFailure(hr::kFail);
  }
  SetRoot(ReadGroupStream(reader, header.length, objects));
}

void TTreeObjectManager::CollectResources(UsedList<TLFont>& fonts, UsedList<TLNEffectList>& lists,
                                          UsedList<AISymbol>& symbols) const {
  // Walks every node in tree order; only object nodes that hold an object add fonts, effect lists
  // and symbols.
  for (const TTreeObject* node = Root(); node != nullptr; node = NextInTree(node)) {
    if (const TTreeGObject* object_node = AsObjectNode(node);
        object_node != nullptr && object_node->Object() != nullptr) {
      object_node->Object()->CollectResources(fonts, lists, symbols);
    }
  }
}

}  // namespace captrix
