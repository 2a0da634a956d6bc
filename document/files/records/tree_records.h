#pragma once

#include <cstdint>
#include <memory>

#include "document/files/records/object_list.h"
#include "document/streams/stream_records.h"
#include "document/tree/graphic_group.h"

namespace captrix {

// "Manager Tree Stream": the root group's record, nesting the whole tree;
// object nodes name their objects by number in the object list.
namespace tree_tags {
inline constexpr std::uint32_t kGroup = 10101;
inline constexpr std::uint32_t kGroupName = 10102;
inline constexpr std::uint32_t kGroupFlags = 10103;
inline constexpr std::uint32_t kObjectNode = 10201;
inline constexpr std::uint32_t kTextBoxNode = 10301;
inline constexpr std::uint32_t kNodeName = 10202;
inline constexpr std::uint32_t kNodeFlags = 10203;
inline constexpr std::uint32_t kObjectNumber = 10204;
}  // namespace tree_tags

// The flag bits a tree keeps in its file: the three state bits and the
// open bit; selection, focus and the display marks are not stored.
inline constexpr std::uint32_t kStoredNodeFlags = 15;

// Whether a node of `root`'s tree lies deeper than kMaxTreeDepth below it.
// Looks no deeper than that.
bool IsTreeTooDeep(const TTreeGroup& root);

// Writes the group's record and, nested, its members': graphic groups,
// text-box nodes and object nodes (other nodes are not written). The
// objects must carry their numbers. A tree deeper than kMaxTreeDepth fails
// with hr::kFail before anything is written.
void WriteGroupStream(const TTreeGGroup& group, RecordWriter& writer);

// Reads the payload of `length` bytes of a group record: its name, flags
// and members in the stored order. A member deeper than kMaxTreeDepth below
// this group fails with hr::kFail, wherever the stream frames the tree. Each object node takes a
// reference on the object its number names in `objects` (none: hr::kFail); a text-box node must
// name a text box (else hr::kFail), and its text is laid out with the caret at its start. Nodes
// come without selection, focus or display marks and without a region.
std::unique_ptr<TTreeGGroup> ReadGroupStream(RecordReader& reader, std::int32_t length,
                                             const ListedObjects& objects);

}  // namespace captrix
