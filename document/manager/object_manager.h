#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/streams/used_list.h"
#include "document/tree/graphic_group.h"
#include "document/tree/graphic_object_node.h"
#include "document/tree/tree_manager.h"
#include "engine/core/geometry.h"
#include "engine/raster/pixel_buffer.h"
#include "engine/vector/ai_symbol.h"
#include "platform/storage/compound_storage.h"

namespace captrix {

class RegionModel;
class RegionView;
class TLFont;
class TLNEffectList;
class TRegionUndo;
struct ParagraphFormat;

// What the manager tells Notify after its own changes.
namespace item_notice {
inline constexpr std::uint32_t kInsertedOrRemoved = notify::kPicture;
inline constexpr std::uint32_t kVisibility =
    notify::kUpdate | notify::kPicture | notify::kMembers;                   // 26
inline constexpr std::uint32_t kState = notify::kUpdate | notify::kMembers;  // 18
inline constexpr std::uint32_t kProperties = notify::kParents | notify::kUpdate | notify::kPicture |
                                             notify::kRepaint | notify::kMembers;  // 62
}  // namespace item_notice

// Alignment modes: one horizontal and one vertical per call. The vertical
// modes are the horizontal ones shifted left by 8.
namespace align_mode {
inline constexpr std::uint32_t kNoChange = 0x01;
inline constexpr std::uint32_t kLeftOrTop = 0x02;
inline constexpr std::uint32_t kCentres = 0x04;
inline constexpr std::uint32_t kRightOrBottom = 0x08;
inline constexpr std::uint32_t kSpaceEdges = 0x10;
inline constexpr std::uint32_t kSpaceCentres = 0x20;
inline constexpr std::uint32_t kCentreInWindow = 0x40;
constexpr std::uint32_t Vertical(std::uint32_t mode) {
  return mode << 8;
}
}  // namespace align_mode

// Resize modes: the width's in the low nibble, the height's in the high.
namespace resize_mode {
inline constexpr std::uint32_t kNoChange = 0x01;
inline constexpr std::uint32_t kSmallest = 0x02;
inline constexpr std::uint32_t kLargest = 0x04;
inline constexpr std::uint32_t kGiven = 0x08;
constexpr std::uint32_t Height(std::uint32_t mode) {
  return mode << 4;
}
}  // namespace resize_mode

// The rectangle the object tree proposes for a new object.
inline constexpr Rect kNewObjectRect{10, 10, 110, 110};

// A region's object manager: the object tree of one region window bound to
// that region (its size, background and modified flag) and to its window
// (repainting, selection frames, text caret), with the region's undo store,
// the keeper of the tree's two streams in the region file, and the
// commands on the selection: creating items and editing their properties,
// the object clipboard, grouping and stacking order, alignment and sizing,
// effect lists, fonts, paragraphs and the text commands of the focused text
// box. The commands live in document/commands/, the streams in
// document/files/records/manager_streams.cpp.
//
// An item is a graphic group or an object node (text boxes included).
// Every operation given a node does nothing for a null node or one outside
// this tree. Commands act on the outermost selected items: an item inside
// a selected group goes with its group. A command that finds nothing to
// act on beeps where it says so. User-interface thread only.
class TTreeObjectManager : public TTreeManager {
 public:
  // Frames and hit tests reach this far around an item, in view pixels.
  static constexpr std::int32_t kFrameMargin = 8;

  // The manager of `region`, shown in `view` (null: none) and `box` (null:
  // none), with its own undo store.
  TTreeObjectManager(RegionModel& region, RegionView* view, TreeBoxView* box,
                     std::unique_ptr<TTreeGroup> root);
  ~TTreeObjectManager() override;

  // The tree manager's operations, with the region kept up to date: new
  // nodes show in the region, changes repaint what they touch, and the
  // selection frames follow the selection.
  void SetRoot(std::unique_ptr<TTreeGroup> root) override;
  void SetFocus(TTreeObject* node, bool set_anchor, bool enter_group) override;
  TTreeObject* InsertNode(TTreeGroup* group, std::unique_ptr<TTreeObject>&& child,
                          TTreeObject* sibling, int mode) override;
  TTreeObject* AddNode(TTreeGroup* group, std::unique_ptr<TTreeObject>&& child,
                       bool at_end) override;
  std::unique_ptr<TTreeObject> RemoveNode(TTreeObject* node) override;
  // Graphic groups only. Closing a group that holds selected items leaves
  // the group itself selected.
  void OpenGroup(TTreeObject* node, bool open) override;
  void Select(TTreeObject* node, int mode) override;
  void Deselect(TTreeObject* node) override;
  void DeselectAll() override;
  // notify::kPicture repaints the node's picture; the rest goes to the box.
  void Notify(TTreeObject* node, std::uint32_t what) override;
  // The object clipboard holds copies and the node is in this tree.
  bool CanPaste(TTreeObject* node) override;
  void DropSelection(TTreeObject* target, bool copy) override;
  // Replaces the object clipboard by copies of the outermost selected items.
  void CopySelected() override;
  // Inserts clones of the clipboard's copies right after `target` (at the
  // start of an open group), in their copied order, as the new selection;
  // the first takes the focus. Records nothing.
  void Paste(TTreeObject* target) override;
  // An open group's row shows no state: its members show their own.
  bool ShowsState(TTreeObject* node) override { return node != nullptr && !node->IsOpenGroup(); }
  // Flips state bit `column` (0 visible, 1 anchored, 2 effects locked) of
  // the item at display row `index`; not for an open group.
  void ToggleStateAt(std::int32_t index, std::int32_t column) override;
  // Restores a region snapshot: tree, focus, size, background and modified
  // flag; the background is loaded again only when its size, placement or
  // image name changed.
  void ApplyUndoScript(const TUndoScript& script) override;
  WindowHandle GetWindow() override;

  RegionModel& Region() const { return region_; }
  RegionView* View() const { return view_; }
  // Shows the region in `view` from now on (null: in none); the window
  // that shows a region made without one sets itself here.
  void SetView(RegionView* view) { view_ = view; }
  // The root when it is a graphic group, else null.
  TTreeGGroup* GraphicRoot() const;

  // --- The region file ---------------------------------------------------------------

  // Before a save: the object of every object node of the tree gets saved
  // index 1, so that the object list holds exactly these.
  void MarkTreeObjects() const;
  // The tree's streams ("Manager Object Stream" and "Manager Tree Stream")
  // in the storage of a region. Saving numbers the tree's objects and
  // writes each once; reading builds a new tree whose object nodes share
  // the objects read, and puts it in place only when both streams were
  // read whole. Failures are raised as StorageFailure or FormatFailure (a
  // null storage: hr::kPointer).
  void WriteStreams(Storage* storage) const;
  void ReadStreams(Storage* storage);
  // Adds what the tree's objects use to the lists.
  void CollectResources(UsedList<TLFont>& fonts, UsedList<TLNEffectList>& lists,
                        UsedList<AISymbol>& symbols) const;

  // --- Selection, caret and frames -------------------------------------------------

  // The number of outermost selected items; known without a walk right
  // after DeselectAll.
  std::int32_t SelectedCount();
  bool HasSelection();
  // Some selected item in display order is a text box.
  bool SelectionHasText();
  bool IsPageObjectFocused() const;
  // The caret and highlight of a focused text box; shown again only while
  // the box is selected.
  void HideTextCaret();
  void ShowTextCaret();
  bool TextCaretShown() const;
  // The frames of every selected item, within the window's client area.
  void HideSelectionFrames();
  void ShowSelectionFrames();
  void HideItemFrame(TTreeObject* item);
  void ShowItemFrame(TTreeObject* item);

  // --- Items -------------------------------------------------------------------------

  // Paints every visible object, the first child of a group first (so it
  // lies in front).
  void DrawObjects(std::span<Pixel32> pixels, const Rect& buffer, const Rect& clip);
  // What DrawObjects paints, in its order.
  std::vector<DrawnObject> ObjectsToDraw() const;
  // The visible item under a region point among the selected ones, within
  // kFrameMargin view pixels of it; null when there is none, or when the
  // point lies that far outside everything.
  TTreeObject* SelectedItemAt(Point point);
  // A group's bounds or an object's rectangle; kNoBounds for any other node.
  Rect GetItemRect(const TTreeObject* item) const;
  // The natural size (ItemSize{} for any other node).
  ItemSize GetItemSize(const TTreeObject* item) const;
  // 11 for a group, the object's type code for an object node, else 0.
  std::int32_t GetItemType(const TTreeObject* item) const;
  // Moves the item's top left to (x, y), by (dx, dy), or resizes it; each
  // marks the region modified and repaints. Anchored items stay.
  void MoveItemTo(TTreeObject* item, std::int32_t x, std::int32_t y);
  void MoveItemBy(TTreeObject* item, std::int32_t dx, std::int32_t dy);
  void ResizeItem(TTreeObject* item, std::int32_t width, std::int32_t height);
  void SetItemBounds(TTreeObject* item, std::int32_t x, std::int32_t y, std::int32_t width,
                     std::int32_t height);
  // Every selected item; nothing at all for (0, 0).
  void MoveSelected(std::int32_t dx, std::int32_t dy);
  // The item a click on `item` selects: its outermost closed group.
  TTreeObject* SelectableItem(TTreeObject* item) const;
  // "\Group1\Rectangle2": the names from below the root down to the item,
  // cut to `size` - 1 characters; empty for the root.
  std::string GetItemPath(const TTreeObject* item, std::size_t size) const;
  // The item overlaps `rect` (a group through its members).
  bool ItemIntersects(const TTreeObject* item, const Rect& rect) const;

  // --- Creation, properties and the object clipboard ---------------------------------

  // A new item of object type `type` with `rect`, exactly the state bits
  // `states` and `name` (none: the type's default name), at the start of
  // a group target or right after any other; selected alone and focused.
  // A vector symbol is read from `symbol_file`. Null when nothing was
  // added.
  TTreeObject* AddObject(std::int32_t type, TTreeObject* target, const Rect& rect,
                         std::uint32_t states, std::optional<std::string_view> name,
                         const std::string& symbol_file = {});
  // The "New object" dialog, then AddObject next to `target`.
  void NewObject(TTreeObject* target, const Rect& rect);
  // The "Group Properties" dialog for a new group at the focus; refused
  // with a message when the group would lie deeper than kMaxTreeDepth.
  void NewGroup();
  // The property dialog of the focused item, owned by `window`.
  void EditProperties(WindowHandle window);
  void DuplicateFocused();
  void DeleteSelection();
  void CutSelection();
  void CopySelection();
  void PasteAtFocus();
  void PasteAt(TTreeObject* target);

  // --- Grouping and stacking order ---------------------------------------------------

  // The group the "in group" commands act in: the parent of the first
  // selected item.
  TTreeGroup* SelectionGroup();
  bool CanGroup();
  // Refused with a message when the group would nest deeper than
  // kMaxTreeDepth.
  void GroupSelected();
  bool CanUngroup();
  void UngroupSelected();
  bool CanMoveToTop(TTreeGroup* group);
  void MoveToTop(TTreeGroup* group);
  bool CanMoveToBottom(TTreeGroup* group);
  void MoveToBottom(TTreeGroup* group);
  bool CanMoveUp(TTreeGroup* group);
  void MoveUp(TTreeGroup* group);
  bool CanMoveDown(TTreeGroup* group);
  void MoveDown(TTreeGroup* group);
  bool CanExpandGroup();
  void ExpandGroup();
  bool CanCloseGroup();
  void CloseGroup();
  // Some selected item's parent is not `group`.
  bool SelectionLeavesGroup(TTreeGroup* group);
  // True when "ChangeTreeAsk" is off or the warning was answered with OK.
  bool ConfirmTreeChange();

  // --- Alignment and sizing ----------------------------------------------------------

  // Aligns or spaces the selected items (align_mode).
  void AlignSelected(std::uint32_t horizontal, std::uint32_t vertical);
  // Gives the selected items a common width and height (resize_mode).
  void ResizeSelected(std::uint32_t width_mode, std::uint32_t height_mode, std::int32_t width,
                      std::int32_t height);
  // The "Resize Object" dialog for one item.
  void EditItemSize(TTreeObject* item);

  // --- Effects, fonts and paragraphs -------------------------------------------------

  void EditEffectList(TTreeObject* item);
  // These record nothing; their callers do.
  void ApplyEffectListToItem(TTreeObject* item, TLNEffectList* list);
  void ApplyEffectListToSelected(TLNEffectList* list);
  void EditFont();
  void ApplyFontToItem(TTreeObject* item, const FontChange& change);
  // The whole font (as a style gives it), each letter staying itself.
  void ApplyFontToSelected(TLFont* font);
  void ApplyFontChangeToSelected(const FontChange& change);
  void EditParagraph();
  void ApplyParagraphToItem(TTreeObject* item, const ParagraphFormat* format);
  void ApplyParagraphToSelected(const ParagraphFormat* format);

  // --- Text commands of the focused text box -----------------------------------------

  void TextKeyDown(std::uint32_t key, std::uint32_t flags);
  void TextChar(std::uint32_t code, std::uint32_t flags);
  // A letter typed (see TTreePageObject::TypeLetter); one not written as
  // itself, or refused, is said (see ReportLetterNotes,
  // ReportRefusedLetters).
  void TextLetter(char32_t letter);
  void SelectAllText();
  void SelectTextParagraph();
  void DeleteText();
  // The focus is a text box and the clipboard holds RTF or plain text.
  bool CanPasteText();
  void PasteText();
  bool HasTextSelection();
  void CopyText();
  void CutText();
  void ExportText();
  void ImportText();

 private:
  // Region to view pixels (the same without a view).
  Rect ToView(const Rect& rect) const;
  // Repaints what the item shows in the region: each object's drawing
  // bounds, a group's members.
  void RepaintItem(const TTreeObject& item);
  // Puts the region into a node entering the tree, and into its subtree.
  void BindRegion(TTreeObject& node);
  // The selection count must be taken again.
  void ForgetCount() { count_known_ = false; }
  // The focus as a text box node, or null.
  TTreePageObject* FocusedTextBox() const;
  // The selected items in display order (frames) and the outermost ones
  // (commands).
  std::vector<TTreeObject*> SelectedItems() const;
  // Undo records: at once, and through the armed snapshot.
  void Record(std::int32_t kind);
  void RecordArmed(std::int32_t kind);
  void MarkModified();
  // The frames of `node` and of everything below it.
  void HideFramesOf(const TTreeObject& node);
  void ShowSelectionFramesIn(const Rect& clip);
  // The dialogs' owner.
  WindowHandle Owner() const;
  // Where a new group or ungrouped items go: the first item's previous
  // sibling, else its parent; at the start of that group when it is one.
  struct Place {
    TTreeObject* anchor = nullptr;
    bool at_start = false;
  };
  Place PlaceOf(TTreeObject& first) const;
  void InsertAt(const Place& place, std::unique_ptr<TTreeObject> node);
  // Whether a tree whose deepest node lies `deepest` levels below the root
  // can be saved; when not, says so in a message box.
  bool FitsInFiles(std::int32_t deepest) const;
  // The node displayed after `node`'s own members.
  static TTreeObject* NextAfterMembers(const TTreeObject& node);
  // A text command on the focused text box: `run` when it is one and `ok`
  // holds, otherwise a beep.
  template <typename Run>
  void OnFocusedText(bool ok, Run run);

  RegionModel& region_;
  RegionView* view_;  // not owned
  std::unique_ptr<TRegionUndo> undo_store_;
  bool count_known_ = false;
  std::int32_t selected_count_ = 0;
};

}  // namespace captrix
