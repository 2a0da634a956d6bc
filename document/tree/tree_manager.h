#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "document/tree/tree_group.h"
#include "platform/services/ui_hooks.h"

namespace captrix {

class TreeBoxView;
class TUndo;
class TUndoScript;

// How TTreeManager::Select treats the node.
namespace select_mode {
inline constexpr int kAdd = 0;
inline constexpr int kOnly = 1;  // the node alone
inline constexpr int kToggle = 2;
inline constexpr int kRange = 3;  // from the anchor to the node
}  // namespace select_mode

// The bits of TTreeManager::Notify.
namespace notify {
inline constexpr std::uint32_t kLabel = 1;     // repaint the label, not the whole row
inline constexpr std::uint32_t kMembers = 2;   // an open group's members too
inline constexpr std::uint32_t kRepaint = 4;   // repaint the node's row
inline constexpr std::uint32_t kPicture = 8;   // repaint the node in the region's picture
inline constexpr std::uint32_t kUpdate = 16;   // the box's update of the node
inline constexpr std::uint32_t kParents = 32;  // the enclosing groups too
// After a focus or highlight change.
inline constexpr std::uint32_t kMark = kRepaint | kLabel;
// After a selection change.
inline constexpr std::uint32_t kSelection = kRepaint | kMembers | kLabel;
}  // namespace notify

// The owner of one object tree, bound to at most one tree box view. It
// keeps the focus, the anchor of range selections, the highlighted drop
// target, the single selected node and the display numbering, and makes
// every structural change so that the view and the undo store hear of it.
// Every operation given a node first makes sure the node is in this tree
// and does nothing otherwise. A region's object manager derives from it.
// User-interface thread only.
class TTreeManager {
 public:
  // Takes the root (opened when present), focuses it or its first member,
  // and binds the box.
  TTreeManager(TreeBoxView* box, std::unique_ptr<TTreeGroup> root);
  // Unbinds the box and destroys the tree.
  virtual ~TTreeManager();
  TTreeManager(const TTreeManager&) = delete;
  TTreeManager& operator=(const TTreeManager&) = delete;

  // Replaces the tree, destroying the old one; the focus goes to the new
  // root. The root already held changes nothing.
  virtual void SetRoot(std::unique_ptr<TTreeGroup> root);
  // Focuses `node`, opening its closed parent; with `enter_group` the focus
  // goes on into an open group's first member.
  virtual void SetFocus(TTreeObject* node, bool set_anchor, bool enter_group);
  // Links `child` into `group` as TTreeGroup::InsertChild does; `sibling`
  // must lie inside `group`. Answers the child when linked; otherwise
  // `child` stays with the caller.
  virtual TTreeObject* InsertNode(TTreeGroup* group, std::unique_ptr<TTreeObject>&& child,
                                  TTreeObject* sibling, int mode);
  virtual TTreeObject* AddNode(TTreeGroup* group, std::unique_ptr<TTreeObject>&& child,
                               bool at_end);
  // Takes a node other than the root out of the tree and hands it to the
  // caller. Focus, anchor, highlight, single selection and top row never
  // stay inside the removed subtree.
  virtual std::unique_ptr<TTreeObject> RemoveNode(TTreeObject* node);
  // Opens or closes a group other than the root, with an undo note; the
  // focus and the anchor follow into an opened group or out of a closed one.
  virtual void OpenGroup(TTreeObject* node, bool open);
  virtual void Select(TTreeObject* node, int mode);
  virtual void Deselect(TTreeObject* node);
  // Deselects everything; the anchor goes back to the focus.
  virtual void DeselectAll();
  virtual void SetHighlight(TTreeObject* node);
  virtual void ClearHighlight();
  // `common`: the state bits every leaf below `node` has; `mixed`: the bits
  // that differ somewhere below. A leaf or an empty group answers its own.
  virtual void GetState(TTreeObject* node, std::uint32_t& common, std::uint32_t& mixed);
  // Whether the status list shows the node's state.
  virtual bool ShowsState(TTreeObject* /*node*/) { return true; }
  // Tells the view what of `node` to repaint (notify).
  virtual void Notify(TTreeObject* node, std::uint32_t what);
  // Whether nodes being dragged may be dragged over, or dropped at, a node.
  virtual bool CanDragOver(TTreeObject* node);
  virtual bool CanDrop(TTreeObject* target, bool copy);
  virtual bool CanPaste(TTreeObject* /*node*/) { return false; }
  // Moves (or copies) the outermost selected nodes, in display order, to
  // the front of an open target group or right after the target.
  virtual void DropSelection(TTreeObject* target, bool copy);
  // Removes and destroys the outermost selected nodes; never the root.
  virtual void RemoveSelected();
  virtual void CutSelected();
  virtual void CopySelected();
  virtual void Paste(TTreeObject* node);
  // A click in the status list's `column` on the row at display `index`.
  virtual void ToggleStateAt(std::int32_t /*index*/, std::int32_t /*column*/) {}
  // Restores a kept state. This base only keeps the state being left in the
  // current slot, so that it can be returned to.
  virtual void ApplyUndoScript(const TUndoScript& script);
  // The window that owns the undo list dialogs.
  virtual WindowHandle GetWindow() = 0;

  // Binds another view (null: none).
  void SetBox(TreeBoxView* box);
  // The first node shown: the node at the view's first row, else the last
  // one displayed.
  void UpdateTopNode();

  // Walks. Tree order visits every node, depth first; display order enters
  // only open graphic groups. Each answers null for a null node, a node
  // outside this tree, or the end.
  TTreeObject* NextInTree(const TTreeObject* node) const;
  TTreeObject* NextVisible(const TTreeObject* node) const;
  TTreeObject* PrevInTree(const TTreeObject* node) const;
  TTreeObject* PrevVisible(const TTreeObject* node) const;
  TTreeObject* NextSelectedInTree(const TTreeObject* node) const;
  TTreeObject* NextSelected(const TTreeObject* node) const;
  TTreeObject* PrevSelectedInTree(const TTreeObject* node) const;
  TTreeObject* PrevSelected(const TTreeObject* node) const;
  // The node at an index counted from the root (0); null out of range.
  TTreeObject* TreeNodeAt(std::int32_t index) const;
  TTreeObject* VisibleAt(std::int32_t index);
  std::int32_t TreeCount() const;
  std::int32_t VisibleCount();
  // -1 for a node outside this tree, or not displayed.
  std::int32_t TreeIndexOf(const TTreeObject* node) const;
  std::int32_t VisibleIndexOf(const TTreeObject* node);
  // The last node of a group's subtree in tree order (the group when
  // empty), and the last one displayed.
  TTreeObject* LastInSubtree(TTreeGroup* group) const;
  TTreeObject* LastVisibleInSubtree(TTreeGroup* group) const;

  // True for the root and every node below it.
  bool Contains(const TTreeObject* node) const;
  TTreeGroup* ParentOf(const TTreeObject* node) const;
  // The ancestor of `node` at `depth` when it is a group.
  TTreeGroup* AncestorGroupAt(const TTreeObject* node, std::int32_t depth) const;
  std::unique_ptr<TTreeObject> CloneNode(const TTreeObject* node) const;
  // Display indices are to be worked out again before the next query.
  void MarkNumberingStale() { numbering_stale_ = true; }

  // The undo store (not owned; null: none) and what reaches it.
  void SetUndoStore(TUndo* undo) { undo_ = undo; }
  TUndo* UndoStore() const { return undo_; }
  void SetUndoPending(std::uint32_t flags);
  void Modified(std::uint32_t flags, std::int32_t kind);
  bool CanUndo() const;
  void Undo();
  void MultiUndo();
  bool CanRedo() const;
  void Redo();
  void MultiRedo();

  TreeBoxView* Box() const { return box_; }
  TTreeGroup* Root() const { return root_.get(); }
  TTreeObject* Focus() const { return focus_; }
  TTreeObject* Anchor() const { return anchor_; }
  TTreeObject* Highlight() const { return highlight_; }
  TTreeObject* SingleSelected() const { return single_selected_; }
  TTreeObject* TopNode() const { return top_node_; }

 protected:
  // The outermost selected nodes below the root, in display order: a
  // selected node inside another selected one is left out.
  std::vector<TTreeObject*> OutermostSelected() const;

 private:
  // Whether display order enters the node's members.
  static bool EntersInDisplay(const TTreeObject& node);
  // The first selected node that `walk` reaches from `node`.
  using Walk = TTreeObject* (TTreeManager::*)(const TTreeObject*) const;
  TTreeObject* StepToSelected(const TTreeObject* node, Walk walk) const;
  // Whether every enclosing group shows its members.
  bool IsDisplayed(const TTreeObject& node) const;
  void Renumber();
  // Select's range mode: focus to `node`, then everything between the
  // focus and the anchor selected and everything else deselected.
  void SelectRange(TTreeObject* node);
  // The view lays out and repaints everything after a change of structure.
  void RelayoutView(bool mark_layout_stale);
  // Moves whatever points into the subtree of `node` to `replacement`.
  void MoveMarksOutOf(const TTreeObject& node, TTreeObject* replacement);
  // `node`'s state when a leaf or empty group, else its members' summary.
  void CollectState(const TTreeObject& node, std::uint32_t& common, std::uint32_t& mixed) const;
  // The state in `slot` restored, and the position moved there.
  void MoveToSlot(int slot);

  TreeBoxView* box_ = nullptr;  // not owned
  std::unique_ptr<TTreeGroup> root_;
  TTreeObject* focus_ = nullptr;
  TTreeObject* anchor_ = nullptr;
  TTreeObject* highlight_ = nullptr;
  TTreeObject* single_selected_ = nullptr;
  TTreeObject* top_node_ = nullptr;
  std::int32_t visible_count_ = 0;
  bool numbering_stale_ = true;
  TUndo* undo_ = nullptr;  // not owned
};

}  // namespace captrix
