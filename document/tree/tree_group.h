#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "document/tree/tree_object.h"

namespace captrix {

// How InsertChild places a new member.
namespace insert_mode {
inline constexpr int kBefore = 0;  // before the sibling
inline constexpr int kAfter = 1;   // after the sibling
inline constexpr int kFront = 2;
inline constexpr int kEnd = 3;
}  // namespace insert_mode

// A node with an ordered list of members, which it owns. While the group is
// open its own selected and state bits are clear and the members carry
// them; while it is closed the group carries the summary of its whole
// subtree. User-interface thread only.
class TTreeGroup : public TTreeObject {
 public:
  // Open, flags 1, no name.
  TTreeGroup();
  // The flags as given, plus open.
  TTreeGroup(std::string_view name, std::uint32_t flags);
  // Copies the source's flags (as TTreeObject does) and appends a clone of
  // each member in order; the source is left as it is.
  explicit TTreeGroup(const TTreeGroup* source);
  TTreeGroup(const TTreeGroup& source) : TTreeGroup(&source) {}
  // Destroys the members, first to last.
  ~TTreeGroup() override;

  const ClassRecord& ClassId() const override { return classes::TTreeGroup; }

  bool HasChildren() const override { return first_child_ != nullptr; }
  // Any: a member carries the bit, or a member group answers true. All:
  // every leaf member carries the bit and every member group answers true
  // (judged by its own members, not its flags). Empty: false and true.
  bool AnySelected() const override;
  bool AllSelected() const override;
  bool AnyState1() const override;
  bool AllState1() const override;
  bool AnyState4() const override;
  bool AllState4() const override;
  bool AnyState2() const override;
  bool AllState2() const override;
  std::unique_ptr<TTreeObject> Clone() const override;
  // Selects every member; a closed group also marks itself.
  void Select() override;
  void Deselect() override;
  void SetState(std::uint32_t bits) override;
  void ClearState(std::uint32_t bits) override;
  void UpdateDepth() override;

  virtual std::int32_t ChildCount() const { return child_count_; }
  // Direct members with the selected bit.
  virtual std::int32_t SelectedChildCount() const;
  // Links `child` before or after `sibling` (a member of this group), or
  // at the front or end (insert_mode). Takes ownership and answers the
  // child when it is linked; otherwise `child` stays with the caller and
  // the answer is null (a holder of a derived class converts to a
  // temporary, which then takes the refused child with it).
  virtual TTreeObject* InsertChild(std::unique_ptr<TTreeObject>&& child, TTreeObject* sibling,
                                   int mode);
  // Links `child` at the end or the front; null for a null child.
  virtual TTreeObject* AddChild(std::unique_ptr<TTreeObject>&& child, bool at_end);
  // Opening shows the members and hands them the group's state; closing
  // closes open member groups and sums the members up in the group.
  virtual void SetOpen(bool open);

  TTreeObject* FirstChild() const { return first_child_; }
  TTreeObject* LastChild() const { return last_child_; }
  // A clone of this group as a group.
  std::unique_ptr<TTreeGroup> CloneGroup() const;

 private:
  friend class TTreeObject;  // unlinking keeps the member list

  // Links an unlinked child between `before` and `after` (either may be
  // null) and makes it a member.
  TTreeObject* Link(std::unique_ptr<TTreeObject> child, TTreeObject* before, TTreeObject* after);
  // The scans: `bit` of a member's flags, `scan` asked of a member group.
  using Scan = bool (TTreeObject::*)() const;
  bool AnyMember(std::uint32_t bit, Scan scan) const;
  bool AllMembers(std::uint32_t bit, Scan scan) const;

  TTreeObject* first_child_ = nullptr;
  // Kept so that adding at the end does not walk the children.
  TTreeObject* last_child_ = nullptr;
  std::int32_t child_count_ = 0;
};

// How many levels of members lie below `node`: 0 for an object node or an
// empty group.
std::int32_t LevelsBelow(const TTreeObject& node);

// `node` as a group, or null when it is none.
TTreeGroup* AsGroup(TTreeObject* node);
const TTreeGroup* AsGroup(const TTreeObject* node);

}  // namespace captrix
