#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/class_records.h"
#include "engine/core/rtc.h"

namespace captrix {

class TTreeGroup;

// The bits of a node's flag word.
namespace tree_flag {
// Three independent state bits; the region editor shows them as the
// visible, placement-locked and effects-locked switches.
inline constexpr std::uint32_t kState1 = 1;
inline constexpr std::uint32_t kState2 = 2;
inline constexpr std::uint32_t kState4 = 4;
inline constexpr std::uint32_t kStateMask = 7;
inline constexpr std::uint32_t kOpen = 8;        // a group shows its members
inline constexpr std::uint32_t kHighlight = 16;  // the node that would take a drop
inline constexpr std::uint32_t kSelected = 32;
inline constexpr std::uint32_t kShown = 64;  // a member of an open group
inline constexpr std::uint32_t kFocus = 128;
}  // namespace tree_flag

// The kind code each node class sets.
namespace tree_kind {
inline constexpr std::int32_t kObject = 0;
inline constexpr std::int32_t kItem = 1;
inline constexpr std::int32_t kGroup = 2;
inline constexpr std::int32_t kGraphicObject = 3;
inline constexpr std::int32_t kGraphicGroup = 4;
inline constexpr std::int32_t kTextBox = 5;
}  // namespace tree_kind

// The longest node name, in bytes.
inline constexpr std::size_t kMaxNodeNameLength = 255;

// The deepest a node may lie below its tree's root: as deep as region and
// collection files hold trees, each level a record nested in its group's.
// The commands that nest groups refuse to go deeper, and every reader of
// trees accepts as deep.
inline constexpr std::int32_t kMaxTreeDepth = 32;

// A node of an object tree: its links, depth, display index, name and flag
// word. A node belongs to the group that links it (the root to its owner);
// an unlinked node belongs to whoever holds it. Linking and unlinking go
// through the group (TTreeGroup) and Unlink; the node's own operations keep
// the selection and state summaries of closed groups up to date.
// User-interface thread only.
class TTreeObject : public RTC {
 public:
  ~TTreeObject() override;
  TTreeObject& operator=(const TTreeObject&) = delete;

  const ClassRecord& ClassId() const override { return classes::TTreeObject; }

  virtual bool HasChildren() const { return false; }
  // Scans of a group's members; a node without members answers false.
  virtual bool AnySelected() const { return false; }
  virtual bool AllSelected() const { return false; }
  virtual bool AnyState1() const { return false; }
  virtual bool AllState1() const { return false; }
  virtual bool AnyState4() const { return false; }
  virtual bool AllState4() const { return false; }
  virtual bool AnyState2() const { return false; }
  virtual bool AllState2() const { return false; }
  // A new unlinked copy: the flags without the focus and highlight marks,
  // the name and, for a group, copies of all members in order.
  virtual std::unique_ptr<TTreeObject> Clone() const = 0;
  // Takes the node out of its parent's list; depth and index become 0,
  // the flags stay. Hands back the node when its parent owned it (null
  // for a node that was not linked: its holder keeps it).
  [[nodiscard]] virtual std::unique_ptr<TTreeObject> Unlink();
  virtual void Select() = 0;
  virtual void Deselect() = 0;
  virtual void SetFocusMark() { flags_ |= tree_flag::kFocus; }
  virtual void ClearFocusMark() { flags_ &= ~tree_flag::kFocus; }
  // Sets or clears state bits (the low three of `bits`), opening a closed
  // parent whose summary would become wrong.
  virtual void SetState(std::uint32_t bits);
  virtual void ClearState(std::uint32_t bits);
  // Depth from the parent's (0 without one); a group goes on to its members.
  virtual void UpdateDepth();
  // Keys and characters routed to the focused node; the text-box node
  // answers them.
  virtual void KeyDown(std::uint32_t /*key*/, std::uint32_t /*repeat*/) {}
  virtual void Char(std::uint32_t /*code*/) {}

  // The name, at most kMaxNodeNameLength bytes, up to the first zero.
  void SetName(std::string_view name);
  // True when `node` is a strict ancestor of this node.
  bool IsInside(const TTreeObject* node) const;
  void SetFlags(std::uint32_t bits) { flags_ |= bits; }
  void ClearFlags(std::uint32_t bits) { flags_ &= ~bits; }
  void SetHighlightMark() { flags_ |= tree_flag::kHighlight; }
  void ClearHighlightMark() { flags_ &= ~tree_flag::kHighlight; }
  std::uint32_t GetState() const { return flags_ & tree_flag::kStateMask; }

  std::int32_t Kind() const { return kind_; }
  TTreeObject* Next() const { return next_; }
  TTreeObject* Prev() const { return prev_; }
  TTreeGroup* Parent() const { return parent_; }
  std::uint32_t Flags() const { return flags_; }
  bool HasFlags(std::uint32_t bits) const { return (flags_ & bits) != 0; }
  std::int32_t Depth() const { return depth_; }
  std::int32_t Index() const { return index_; }
  void SetIndex(std::int32_t index) { index_ = index; }
  const std::string& Name() const { return name_; }
  // A group whose members are shown and edited one by one.
  bool IsOpenGroup() const;

 protected:
  // Flags 1, no name.
  TTreeObject() = default;
  // The flags as given.
  TTreeObject(std::string_view name, std::uint32_t flags);
  // A null source gives the default node; otherwise its flags without the
  // focus and highlight marks, and its name. Never its links.
  explicit TTreeObject(const TTreeObject* source);
  TTreeObject(const TTreeObject& source) : TTreeObject(&source) {}

  // The parent when it is a closed group, else null: the group whose
  // summary a change of this node may make wrong.
  TTreeGroup* ClosedParent() const;

  std::int32_t kind_ = tree_kind::kObject;

 private:
  friend class TTreeGroup;

  // The link surgery of Unlink, without handing out ownership.
  void Detach();

  TTreeObject* next_ = nullptr;
  TTreeObject* prev_ = nullptr;
  TTreeGroup* parent_ = nullptr;
  std::uint32_t flags_ = tree_flag::kState1;
  std::int32_t depth_ = 0;
  std::int32_t index_ = 0;
  std::string name_;
};

// A leaf of an object tree. User-interface thread only.
class TLTreeItem : public TTreeObject {
 public:
  TLTreeItem() { kind_ = tree_kind::kItem; }
  TLTreeItem(std::string_view name, std::uint32_t flags) : TTreeObject(name, flags) {
    kind_ = tree_kind::kItem;
  }
  explicit TLTreeItem(const TLTreeItem* source) : TTreeObject(source) { kind_ = tree_kind::kItem; }
  TLTreeItem(const TLTreeItem& source) : TLTreeItem(&source) {}

  const ClassRecord& ClassId() const override { return classes::TLTreeItem; }

  std::unique_ptr<TTreeObject> Clone() const override;
  // Selects the leaf; a closed, unselected parent is opened first so that
  // its summary stays true.
  void Select() override;
  void Deselect() override;
};

}  // namespace captrix
