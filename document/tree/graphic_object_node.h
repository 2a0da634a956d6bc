#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/objects/graphic_object.h"
#include "document/rtf/plain_text_paste.h"
#include "document/text/font_change.h"
#include "document/tree/node_frame.h"
#include "document/tree/selection_frame.h"
#include "document/tree/tree_object.h"
#include "platform/fonts/letter_scripts.h"
#include "platform/services/ui_hooks.h"

namespace captrix {

class FramePainter;
class RegionModel;
class RegionView;
class TLFont;
class TLParagraph;
class TPageObject;
struct MovedLines;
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
  // What Draw paints: the object with those rectangles; none while the
  // node is hidden or has no object.
  std::optional<DrawnObject> Drawn() const;

  // --- Frames and hit tests in the window (view pixels) ---------------------------

  // hit_code::kSelectedObject when selected, else hit_code::kObject; the
  // text box codes for a text box node.
  std::int32_t InsideHitCode() const;
  // This node and the hit code of `point`, or null with kNothing. The frame
  // band and the handles count only for a selected node whose parent is
  // absent or open and which is not anchored.
  TTreeGObject* HitTest(Point point, std::int32_t& code);
  // Draw or take away the selection frame on `painter`: drawn within
  // `clip`, once, only while the node is shown in a window, visible,
  // selected and reachable (its parent absent or open); taken away as it
  // was drawn, whatever the clip. FrameShown says whether it is on the
  // picture.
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
  bool FrameShown() const { return frame_.Shown(); }

 protected:
  // Copy on write: an object that others hold too is replaced by a clone
  // of it (nothing changes when none can be made).
  void MakeObjectUnique();
  // The window the node's region is shown in, or null.
  RegionView* View() const;
  // The placement-locked and effects-locked states.
  bool IsAnchored() const { return HasFlags(tree_flag::kState2); }
  bool EffectsLocked() const { return HasFlags(tree_flag::kState4); }

 private:
  GObjectRef object_;
  RegionModel* window_ = nullptr;  // not owned
  // What is on the picture, not part of the document.
  mutable NodeFrame frame_;
};

// A text that a batch run puts into the text box of the same name.
struct NamedText {
  std::string name;
  std::string text;  // code-page bytes, or UTF-8; line feeds become spaces
  bool utf8 = false;
  std::int32_t line = 0;  // of the list it came from, for reports

  // Whether this names the box whose stored name is `box_name`: the same
  // letters, case not looked at. A name that is not UTF-8 is bytes of the
  // names' code page.
  bool Names(std::string_view box_name) const;
};

// The tree node of a text box: an object node that edits the text in
// place. While the node is selected, visible and focused it shows the text
// caret and the selection highlight (through the region's view, which asks
// the node where they are); keys and characters become insertions,
// deletions and caret moves. Every change of the text records its own undo
// step, makes the text box the node's own, lays the text out again, keeps
// the selection and repaints only the lines that changed; the box grows to
// hold its text, up to the region's height, unless it is anchored. Text
// edits are refused while the node's effects are locked.
// User-interface thread only.
class TTreePageObject : public TTreeGObject {
 public:
  // The context menus: the text editing menu over the text box, the
  // object menu without the effect list beside it.
  static constexpr std::int32_t kTextEditingMenu = 104;
  static constexpr std::int32_t kTextBoxObjectMenu = 105;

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

  // Caret and highlight follow the selection and the focus mark.
  void Select() override;
  void Deselect() override;
  void SetFocusMark() override;
  void ClearFocusMark() override;

  // Delete, Enter, Space and Backspace edit (`repeat` counts for Space and
  // Backspace); the arrows, Home and End move the caret (Ctrl: by words,
  // Shift: extending the selection). Other keys are ignored.
  void KeyDown(std::uint32_t key, std::uint32_t repeat) override;
  // Types a character of the typing font's code page; a double-byte
  // character arrives as its lead byte, then its trail byte. Control
  // characters other than Enter, Space and Backspace beep; a character the
  // font has no glyph for is dropped.
  void Char(std::uint32_t code) override;
  // Types a Unicode letter as WriteLetter writes it: in the typing font
  // where its script holds the letter, else in the same face, size and
  // effects in a script that does; a letter that draws nothing is left
  // out. What became of it, where it is not simply itself (see
  // LetterNote); none, typing nothing, when it cannot be written.
  std::optional<std::vector<LetterNote>> TypeLetter(char32_t letter);

  // The width and height of the text; (0, 0) without a text box.
  ItemSize GetSize() const override;
  void MoveTo(std::int32_t x, std::int32_t y) override;
  // The box takes the size and its text is laid out to it again.
  void SetSize(std::int32_t width, std::int32_t height) override;
  // The list goes to the selected characters while the node has the focus,
  // else to the whole text (the selection is kept).
  void SetEffectList(TLNEffectList* list) override;
  // Whether SetEffectList(`list`) would leave every character as it is.
  bool HasEffects(const TLNEffectList& list);
  // The change goes to the selected characters and to the typing font,
  // each letter staying itself.
  void ChangeFont(const FontChange& change);
  // The format goes to the selected paragraphs; a refusal (no format, or
  // the effects locked) beeps.
  void SetParagraphFormat(const ParagraphFormat* format);
  // The context menu for a click at `point` (region pixels):
  // kTextEditingMenu in the text box, else kTextBoxObjectMenu.
  std::int32_t PopupMenu(Point point) const;

  // The text box, or null when the node holds another object.
  TPageObject* Box() const;
  // The paragraph of the caret; null without a text box.
  TLParagraph* CurrentParagraph() const;
  // The selection is not empty.
  bool HasSelection() const;

  // --- Caret and selection highlight -----------------------------------------------

  // Shows the caret and the highlight while the node is selected and
  // visible; hides both. The object manager brackets region-wide repaints
  // with these.
  void ShowTextCaret();
  void HideTextCaret();
  bool CaretShown() const { return caret_shown_; }
  bool HighlightShown() const { return highlight_shown_; }
  // For the view that draws them, in region pixels: the caret's line (a
  // rectangle of width 0 from the top of the typing font's ascent to the
  // bottom of its descent), none while the caret is not shown or lies below
  // the box; and one rectangle per highlighted line, none while the
  // highlight is not shown or the selection is empty.
  std::optional<Rect> CaretRect() const;
  std::vector<Rect> HighlightRects() const;

  // A click (region pixels) puts the caret at the nearest caret position;
  // a drag extends the selection to it. A click without a text box beeps.
  void SetCaretAt(std::int32_t x, std::int32_t y);
  void DragSelectionTo(std::int32_t x, std::int32_t y);

  // --- The text commands of a region window; `window` owns the clipboard ---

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
  // the error code (the text unchanged). Without a text box: a beep, and 0.
  std::int32_t ImportText(const std::string& path, bool plain);
  // Inserts the plain text of the file over the selection and shows any
  // error; true when there was none.
  bool ImportTextFile(const std::string& path);
  // Inserts UTF-8 plain text over the selection, each letter in the script
  // of the font at the caret or one that holds it (see PasteUtf8Text), as
  // an import. The notes of its letters go to `notes`; without it (at the
  // screen) they are said, and text with a letter no script can write is
  // refused whole.
  void ImportUtf8Text(std::string_view text, const LetterNoteSink& notes);
  // Inserts plain text of the font's code page over the selection, as an
  // import; the notes of its letters go to `notes`, or are said.
  void ImportCodePageText(std::string_view text, const LetterNoteSink& notes = {});
  // Replaces the whole text by the text of the first entry named as the
  // node (letters compared composed, case ignored); false when no entry
  // is. The notes of its letters go to `notes`, or are said.
  bool ReplaceTextByName(std::span<const NamedText> texts, const LetterNoteSink& notes = {});

 private:
  // What an edit of the text does around its change.
  struct EditFrame {
    std::int32_t undo_kind = 0;  // 0: records no undo step
    bool fit = false;            // the box grows to hold its text
    bool frame = false;          // the selection frame is hidden meanwhile
    bool scroll = false;         // the caret is brought into view
  };
  // One edit of the text: `change` between the box's BeginReformat and
  // EndReformat, with the caret and highlight hidden, the changed lines
  // repainted and the box's bottom following the text.
  template <typename Change>
  void EditText(const EditFrame& frame, Change change);
  // Deletes a non-empty selection; the recording then starts from there.
  static void DeleteSelectionFirst(TPageObject& box, TReformatData& data);
  // Text that arrives whole (a paste, an import) goes in whole or not at
  // all: where `refused` names letters no script holds, nor a letter like
  // them, a message box names each and nothing changes, the selection
  // neither; else `insert` (called with the box) puts the text in over the
  // selection, as one undo step of `undo_kind`.
  template <typename Insert>
  void InsertWholeText(std::int32_t undo_kind, std::u32string_view refused, Insert insert);
  // `count` times each of `codes` at the caret (Space and typed characters),
  // in `font` (null: the typing font), in place of the `replace_before`
  // characters before the caret.
  void TypeCharacter(std::u16string_view codes, std::int32_t count, std::int32_t undo_kind,
                     TLFont* font = nullptr, std::int32_t replace_before = 0);
  void EditKey(std::uint32_t key, std::uint32_t repeat);
  void CaretKey(std::uint32_t key, std::uint32_t repeat);
  // Caret moves without an edit: `move` with the caret and highlight
  // hidden, then the typing style from the caret.
  template <typename Move>
  void MoveCaret(Move move, bool scroll);

  // Hides the caret and the highlight while it lives, then shows again
  // what was on show.
  class HiddenCaret {
   public:
    explicit HiddenCaret(TTreePageObject& node)
        : node_(node), caret_(node.caret_shown_), highlight_(node.highlight_shown_) {
      node_.ShowParts(false, false);
    }
    ~HiddenCaret() { node_.ShowParts(caret_, highlight_); }
    HiddenCaret(const HiddenCaret&) = delete;
    HiddenCaret& operator=(const HiddenCaret&) = delete;

   private:
    TTreePageObject& node_;
    bool caret_;
    bool highlight_;
  };

  // Sets what is on show and tells the view when it changed.
  void ShowParts(bool caret, bool highlight);
  void ScrollCaretIntoView() const;

  bool caret_shown_ = false;
  bool highlight_shown_ = false;
};

// `node` as an object node (text-box nodes included), or null.
TTreeGObject* AsObjectNode(TTreeObject* node);
const TTreeGObject* AsObjectNode(const TTreeObject* node);
// `node` as a text box node, or null.
TTreePageObject* AsTextBoxNode(TTreeObject* node);
const TTreePageObject* AsTextBoxNode(const TTreeObject* node);

}  // namespace captrix
