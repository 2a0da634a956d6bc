#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "document/objects/graphic_object.h"
#include "document/tree/tree_object.h"
#include "platform/services/ui_hooks.h"

namespace captrix {

class FramePainter;
class RegionModel;
class RegionView;
class TLFont;
class TLParagraph;
class TPageObject;
struct ParagraphFormat;
struct TReformatData;

// The natural size of an item; (-1, -1) stands for none.
struct ItemSize {
  std::int32_t width = -1;
  std::int32_t height = -1;
  constexpr bool operator==(const ItemSize&) const = default;
};

// The tree node of one graphic object: it holds one reference on the object
// and knows the region it is shown in. Copies share the object; whoever
// changes it first takes its own copy (TGObject::MakeUnique), so undo
// snapshots and copied nodes cost their nodes only. The region editor adds
// drawing and editing. User-interface thread only.
class TTreeGObject : public TLTreeItem {
 public:
  // No object and no region: a node the tree readers fill in.
  TTreeGObject() { kind_ = tree_kind::kGraphicObject; }
  TTreeGObject(std::string_view name, GObjectRef object, RegionModel* window, std::uint32_t flags);
  // Shares the source's object and region (a null source: neither).
  explicit TTreeGObject(const TTreeGObject* source);
  TTreeGObject(const TTreeGObject& source) : TTreeGObject(&source) {}

  const ClassRecord& ClassId() const override { return classes::TTreeGObject; }

  std::unique_ptr<TTreeObject> Clone() const override;
  // Takes the frame off the picture; the enclosing group's bounds no
  // longer hold.
  [[nodiscard]] std::unique_ptr<TTreeObject> Unlink() override;

  // The object's own size: a vector symbol's extent (truncated), otherwise
  // the rectangle's; (-1, -1) without an object.
  virtual ItemSize GetSize() const;
  // Each does nothing while the node is anchored (state 2). The object is
  // made the node's own first, so that copies sharing it keep theirs; the
  // bounds of the enclosing groups no longer hold afterwards.
  virtual void MoveTo(std::int32_t x, std::int32_t y);
  void MoveBy(std::int32_t dx, std::int32_t dy);
  // Each side at least 4.
  virtual void SetSize(std::int32_t width, std::int32_t height);
  // Nothing while the node's effects are locked (state 4); null stands for
  // the empty list.
  virtual void SetEffectList(TLNEffectList* list);
  // Paints the object, when the node is visible, with the region's bounds
  // and the object's rectangle as the effects' reference rectangles.
  void Draw(std::span<Pixel32> pixels, const Rect& buffer, const Rect& clip);

  // --- Frames and hit tests in the window (view pixels) ---------------------------

  // hit_code::kSelectedObject when selected, else hit_code::kObject; the
  // text box codes for a text box node.
  std::int32_t InsideHitCode() const;
  // This node and the hit code of `point`, or null with kNothing. The frame
  // band and the handles count only for a selected node whose parent is
  // absent or open and which is not anchored.
  TTreeGObject* HitTest(Point point, std::int32_t& code);
  // Draw or take away the selection frame on `painter`, within `clip`. It
  // is drawn once, only while the node is shown in a window, visible,
  // selected and reachable (its parent absent or open); FrameShown says
  // whether it is on the picture.
  void ShowFrame(FramePainter& painter, const Rect& clip) const;
  void HideFrame(FramePainter& painter, const Rect& clip) const;
  // The same on the window the region is shown in, within its client area.
  void ShowFrameNow();
  void HideFrameNow();
  // Repaints the object's drawing bounds in the window.
  void InvalidateBounds(bool erase) const;

  TGObject* Object() const { return object_.get(); }
  RegionModel* Window() const { return window_; }
  void SetWindow(RegionModel* window) { window_ = window; }
  bool FrameShown() const { return frame_shown_; }

 protected:
  // Copy on write: an object that others hold too is replaced by a clone
  // of it (nothing changes when none can be made).
  void MakeObjectUnique();
  // The window the node's region is shown in, or null.
  RegionView* View() const;
  // Draws the frame: shown or hidden alike, as drawing twice takes it away.
  void DrawFrame(FramePainter& painter, const Rect& clip) const;
  // The placement-locked and effects-locked states.
  bool IsAnchored() const { return HasFlags(tree_flag::kState2); }
  bool EffectsLocked() const { return HasFlags(tree_flag::kState4); }

 private:
  GObjectRef object_;
  RegionModel* window_ = nullptr;  // not owned
  // What is on the picture, not part of the document.
  mutable bool frame_shown_ = false;
};

// The tree node of a text box: an object node that also knows whether the
// text caret and the selection highlight are on the screen, and edits the
// text. Each edit of the text makes the text box the node's own, lays the
// text out again and keeps the selection; it records no undo step (the
// object manager does) and repaints nothing (the manager repaints the
// box). Text edits are refused while the node's effects are locked.
// User-interface thread only.
class TTreePageObject : public TTreeGObject {
 public:
  TTreePageObject() { kind_ = tree_kind::kTextBox; }
  TTreePageObject(std::string_view name, GObjectRef object, RegionModel* window,
                  std::uint32_t flags)
      : TTreeGObject(name, std::move(object), window, flags) {
    kind_ = tree_kind::kTextBox;
  }
  explicit TTreePageObject(const TTreePageObject* source) : TTreeGObject(source) {
    kind_ = tree_kind::kTextBox;
  }
  TTreePageObject(const TTreePageObject& source) : TTreePageObject(&source) {}

  const ClassRecord& ClassId() const override { return classes::TTreePageObject; }

  std::unique_ptr<TTreeObject> Clone() const override;

  // The width and height of the text; (0, 0) without a text box.
  ItemSize GetSize() const override;
  // The box takes the size and its text is laid out to it again.
  void SetSize(std::int32_t width, std::int32_t height) override;
  // The list goes to the selected characters while the node has the focus,
  // else to the whole text (the selection is kept).
  void SetEffectList(TLNEffectList* list) override;
  // The font goes to the selected characters and becomes the typing font;
  // nothing for a null font.
  void SetFont(TLFont* font);
  // The format goes to the selected paragraphs; a refusal (no format, or
  // the effects locked) beeps.
  void SetParagraphFormat(const ParagraphFormat* format);

  // The text box, or null when the node holds another object.
  TPageObject* Box() const;
  // The paragraph of the caret; null without a text box.
  TLParagraph* CurrentParagraph() const;
  // The selection is not empty.
  bool HasSelection() const;

  // The text commands of a region window; `window` owns the clipboard.
  void SelectAllText();
  void SelectParagraph();
  // Beeps for an empty selection.
  void DeleteText();
  void CopyText(WindowHandle window);
  // Beeps when the effects are locked or the selection is empty.
  void CutText(WindowHandle window);
  // Pastes the clipboard's RTF, else its plain text, over the selection.
  void PasteText(WindowHandle window);
  // Writes the selection to `path` as RTF, or as plain text; 0 or the
  // error code (Errors). Without a text box: a beep, and 0.
  std::int32_t ExportText(const std::string& path, bool plain) const;
  // Inserts the file's RTF, or its plain text, over the selection; 0 or
  // the error code.
  std::int32_t ImportText(const std::string& path, bool plain);

  bool CaretShown() const { return caret_shown_; }
  bool SelectionShown() const { return selection_shown_; }

 private:
  // One edit of the text: `change` between the box's BeginReformat and
  // EndReformat. With `fit` the box grows to hold its text, unless the node
  // is anchored.
  template <typename Change>
  void EditText(Change change, bool fit);
  // Deletes a non-empty selection and records the selection anew.
  static void DeleteSelectionFirst(TPageObject& box, TReformatData& data);

  bool caret_shown_ = false;
  bool selection_shown_ = false;
};

// `node` as an object node (text-box nodes included), or null.
TTreeGObject* AsObjectNode(TTreeObject* node);
const TTreeGObject* AsObjectNode(const TTreeObject* node);

}  // namespace captrix
