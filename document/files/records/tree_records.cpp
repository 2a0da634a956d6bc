/*
 * Writes a graphic group tree as nested records and reads it back, bounding its depth both ways.
 * Writing first checks the whole tree with DeeperThan. WriteGroup then recurses, writing each
 * group's name and stored flag bits before its members, and each object node as its name, flags
 * and its object's saved index. Reading recurses the other way: ReadGroupAt collects one group's
 * name, flags and members, passing nested member records to ReadObjectNode or to itself one level
 * deeper. Object numbers are resolved in the given object list.
 */
#include "document/files/records/tree_records.h"

#include <array>
#include <optional>
#include <string>

#include "document/files/records/loaded_text_box.h"
#include "document/text/page_object.h"
#include "document/tree/graphic_object_node.h"

namespace captrix {
namespace {

// A name record holds the name and its zero in at most 256 bytes.
constexpr std::int32_t kMaxNameRecord = static_cast<std::int32_t>(kMaxNodeNameLength) + 1;

// Whether a member of `group` lies more than `levels` levels below it; the
// walk goes no deeper than that.
bool DeeperThan(const TTreeGroup& group, int levels) {
  // Once no levels are left, any child at all lies too deep. For example, with levels 1, a group
  // holding a subgroup that has a member recurses here with 0 and answers true, since that member
  // is two levels down.
  if (levels < 1) {
    return group.HasChildren();
  }
  for (const TTreeObject* child = group.FirstChild(); child != nullptr; child = child->Next()) {
    if (const TTreeGroup* member = AsGroup(child);
        member != nullptr && DeeperThan(*member, levels - 1)) {
      return true;
    }
  }
  return false;
}

std::string ReadName(RecordReader& reader, const RecordHeader& header) {
  // A name record must have at least one byte and at most kMaxNameRecord bytes, so it always fits
  // the buffer below with a spare zero after it.
  if (header.length < 1 || header.length > kMaxNameRecord) {
    throw FormatFailure(hr::kFail);
  }
  std::array<char, kMaxNameRecord + 1> field{};  // always terminated
  reader.ReadBytes(std::span(reinterpret_cast<std::uint8_t*>(field.data()),
                             static_cast<std::size_t>(header.length)));
  // The string is built from the C string, so the name ends at its first zero byte, wherever that
  // lies in the record.
  return std::string(field.data());
}

std::uint32_t ReadFlags(RecordReader& reader, const RecordHeader& header) {
  return static_cast<std::uint32_t>(reader.ReadInt(header)) & kStoredNodeFlags;
}

void WriteObjectNode(const TTreeGObject& node, std::uint32_t tag, RecordWriter& writer) {
  using namespace tree_tags;
  const std::uint64_t start = writer.BeginContainer(tag);
  writer.WriteString(kNodeName, node.Name(), kMaxNodeNameLength);
  writer.WriteInt(kNodeFlags, static_cast<std::int32_t>(node.Flags() & kStoredNodeFlags));
  writer.WriteInt(kObjectNumber, SavedIndexOf(node.Object()));
  writer.EndContainer(tag, start);
}

void WriteGroup(const TTreeGGroup& group, RecordWriter& writer) {
  using namespace tree_tags;
  const std::uint64_t start = writer.BeginContainer(kGroup);
  writer.WriteString(kGroupName, group.Name(), kMaxNodeNameLength);
  writer.WriteInt(kGroupFlags, static_cast<std::int32_t>(group.Flags() & kStoredNodeFlags));
  for (const TTreeObject* child = group.FirstChild(); child != nullptr; child = child->Next()) {
    // Groups are tested first, then text boxes ahead of the general object-node case, so a node
    // passing more than one test is written under the first tag that matches. Members of any other
    // kind are left out.
    if (child->IsA(classes::TTreeGGroup)) {
      WriteGroup(static_cast<const TTreeGGroup&>(*child), writer);
    } else if (child->IsA(classes::TTreePageObject)) {
      WriteObjectNode(static_cast<const TTreeGObject&>(*child), kTextBoxNode, writer);
    } else if (const TTreeGObject* node = AsObjectNode(child); node != nullptr) {
      WriteObjectNode(*node, kObjectNode, writer);
    }
  }
  writer.EndContainer(kGroup, start);
}

std::unique_ptr<TTreeObject> ReadObjectNode(RecordReader& reader, const RecordHeader& record,
                                            const ListedObjects& objects) {
  using namespace tree_tags;
  std::string name;
  std::uint32_t flags = tree_flag::kState1;
  std::int32_t number = 0;
  // Without a flags member the node keeps tree_flag::kState1, and without a number it looks up 0.
  // A later record with the same tag overwrites an earlier one.
  reader.ForEachRecord(record.length, [&](const RecordHeader& header) {
    switch (header.tag) {
      case kNodeName:
        name = ReadName(reader, header);
        return true;
      case kNodeFlags:
        flags = ReadFlags(reader, header);
        return true;
      case kObjectNumber:
        number = reader.ReadInt(header);
        return true;
      default:
        return false;
    }
  });
  TGObject* object = objects.Find(number);
  if (object == nullptr) {
    throw FormatFailure(hr::kFail);
  }
  // kObjectNode gives a plain object node. The only other tag this is called for is kTextBoxNode,
  // whose object must be a page object.
  if (record.tag == kObjectNode) {
    return std::make_unique<TTreeGObject>(name, GObjectRef::Share(object), nullptr, flags);
  }
  if (!object->IsA(classes::TPageObject)) {
    throw FormatFailure(hr::kFail);
  }
  auto node = std::make_unique<TTreePageObject>(name, GObjectRef::Share(object), nullptr, flags);
  PlaceCaretAtTextStart(static_cast<TPageObject&>(*object));
  return node;
}

// Reads a group record's payload for a group `depth` levels below the root.
std::unique_ptr<TTreeGGroup> ReadGroupAt(RecordReader& reader, std::int32_t length,
                                         const ListedObjects& objects, std::int32_t depth) {
  using namespace tree_tags;
  auto group = std::make_unique<TTreeGGroup>();
  // This stays unset unless the file holds a flags record. When it is set, it replaces every bit
  // the new group started with; otherwise those starting bits stay.
  std::optional<std::uint32_t> flags;
  TTreeObject* last = nullptr;
  reader.ForEachRecord(length, [&](const RecordHeader& header) {
    switch (header.tag) {
      case kGroup:
      case kObjectNode:
      case kTextBoxNode:
        // A group at depth d places its members d + 1 levels below the root, so a member is
        // refused once d reaches kMaxTreeDepth. This matches the bound IsTreeTooDeep applies when
        // writing.
        if (depth >= kMaxTreeDepth) {
          throw FormatFailure(hr::kFail);
        }
        reader.ReadNestedWithOwnLimit(header, [&](const RecordHeader& record) {
          std::unique_ptr<TTreeObject> child =
              record.tag == kGroup ? ReadGroupAt(reader, record.length, objects, depth + 1)
                                   : ReadObjectNode(reader, record, objects);
          // After the last member read: no walk along the members.
          last = last != nullptr ? group->InsertChild(std::move(child), last, insert_mode::kAfter)
                                 : group->AddChild(std::move(child), true);
        });
        return true;
      case kGroupName:
        group->SetName(ReadName(reader, header));
        return true;
      case kGroupFlags:
        flags = ReadFlags(reader, header);
        return true;
      default:
        return false;
    }
  });
  if (flags.has_value()) {
    group->ClearFlags(~std::uint32_t{0});
    group->SetFlags(*flags);
  }
  return group;
}

}  // namespace

bool IsTreeTooDeep(const TTreeGroup& root) {
  return DeeperThan(root, kMaxTreeDepth);
}

void WriteGroupStream(const TTreeGGroup& group, RecordWriter& writer) {
  if (IsTreeTooDeep(group)) {
    throw FormatFailure(hr::kFail);
  }
  WriteGroup(group, writer);
}

std::unique_ptr<TTreeGGroup> ReadGroupStream(RecordReader& reader, std::int32_t length,
                                             const ListedObjects& objects) {
  return ReadGroupAt(reader, length, objects, 0);
}

}  // namespace captrix
