// The two streams of a region's object manager: the object list and the
// tree.
#include "document/files/records/object_list.h"
#include "document/files/records/tree_records.h"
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
  if (root != nullptr && IsTreeTooDeep(*root)) {
    throw FormatFailure(hr::kFail);
  }
  std::unique_ptr<Stream> stream;
  CheckStorage(storage->CreateStream(kObjectStreamName, stream));
  ResetGObjectIndexes();
  MarkTreeObjects();
  RecordWriter objects(*stream);
  WriteObjectList(objects);
  CheckStorage(storage->CreateStream(kTreeStreamName, stream));
  if (root != nullptr) {
    RecordWriter tree(*stream);
    WriteGroupStream(*root, tree);
  }
}

void TTreeObjectManager::ReadStreams(Storage* storage) {
  if (storage == nullptr) {
    throw FormatFailure(hr::kPointer);
  }
  // Holds what the object list gave until the new tree took its objects;
  // lets go the rest however reading ends.
  ListedObjects objects;
  std::unique_ptr<Stream> stream;
  CheckStorage(storage->OpenStream(kObjectStreamName, stream));
  RecordReader object_reader(*stream);
  ReadObjectList(object_reader, objects);
  CheckStorage(storage->OpenStream(kTreeStreamName, stream));
  RecordReader tree_reader(*stream);
  const RecordHeader header = tree_reader.ReadHeader();
  if (header.tag != tree_tags::kGroup) {
    throw FormatFailure(hr::kFail);
  }
  SetRoot(ReadGroupStream(tree_reader, header.length, objects));
}

void TTreeObjectManager::CollectResources(UsedList<TLFont>& fonts, UsedList<TLNEffectList>& lists,
                                          UsedList<AISymbol>& symbols) const {
  for (const TTreeObject* node = Root(); node != nullptr; node = NextInTree(node)) {
    if (const TTreeGObject* object_node = AsObjectNode(node);
        object_node != nullptr && object_node->Object() != nullptr) {
      object_node->Object()->CollectResources(fonts, lists, symbols);
    }
  }
}

}  // namespace captrix
