#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "document/objects/graphic_object.h"
#include "document/text/text_page.h"
#include "engine/masks/font.h"
#include "platform/fonts/font_types.h"

namespace captrix {

class RecordedLines;
struct TReformatData;

// The font that new text boxes start with: the last font made current in
// any text box. All zero at start, except the two percentages.
struct FontChange;

struct DefaultTextFont {
  LOGFONTA font;
  std::int32_t slant = 0;
  std::int32_t width_scale = 100;
  std::int32_t kerning_scale = 100;
};
DefaultTextFont& DefaultTextFontSettings();
// The description `font` was asked for with.
DefaultTextFont DescribeFont(const TLFont& font);

// A selection resolved into text positions. Points are in region pixels,
// snapped to caret positions; start comes before end.
struct TextSelection {
  bool backwards = false;  // the end point lies before the anchor
  TextPoint start_point;
  TextPoint end_point;
  TextPosition caret;
  TextPosition start;
  TextPosition end;
};

// A sample of a text box's letters and the font they are written in: their
// bytes are codes of that font's code page. `text` is a scratch string
// (see ScratchStringBuilder).
struct SampleRun {
  TLFont* font = nullptr;
  const char* text = nullptr;
};

// The text box: a graphic object that owns a page of rich text and keeps a
// caret and a selection as points in region pixels. Its effect list and
// its current font are what text typed next gets.
class TPageObject final : public TGObject {
 public:
  // A box with one empty paragraph in `font` (null: the default text font)
  // laid out to the rectangle's width, the caret at its first position.
  // Throws std::bad_alloc when there is no font, page or paragraph to be
  // had: a text box never stands without its page.
  TPageObject(const Rect& rect, TLFont* font);
  ~TPageObject() override;

  const ClassRecord& ClassId() const override { return classes::TPageObject; }

  // A text box with a copy of the page, the same current font and effect
  // list and the same points; null when one cannot be made.
  GObjectRef Clone() const override;
  // A copy as large as its text whatever its length, laid out to the
  // text's width: the box a roll or crawl strip carries, which no region
  // holds (its height may pass kMaxItemSide). Null when none can be made.
  GObjectRef WholeTextCopy() const;
  // Paints the characters pass by pass, each with its own font and effect
  // list; text below the box is left out, except its first line.
  void Draw(std::span<Pixel32> pixels, const Rect& buffer, const Rect& clip,
            const ReferenceRects& rects) override;
  // The glyph masks Draw would build; no mask of its own.
  std::size_t PlanDraw(const Rect& clip, GlyphMaskBatch& batch) const override;
  // Looks every glyph up as Draw would, pass by pass, and keeps what it
  // found for each character.
  std::unique_ptr<PreparedDraw> PrepareDraw(const Rect& clip, const ReferenceRects& rects,
                                            const GlyphMaskBatch& batch) override;
  // The page origin plus the page's ink bounds.
  Rect GetBounds() const override;
  // The lines of text below the box, which Draw leaves out: from the first
  // line of a paragraph whose baseline lies below the box, the rest of that
  // paragraph (never the first line of the first paragraph).
  std::int32_t HiddenLineCount() const;
  // True when `test` holds for the effect list of every character drawn in
  // the lines that meet `rows` (region rows); a list is asked again only
  // after another one.
  bool EveryEffectListDrawnIn(const Rect& rows,
                              const std::function<bool(const TLNEffectList&)>& test) const;
  // Moves the rectangle, the page and the three points together.
  void MoveTo(std::int32_t x, std::int32_t y) override;
  // Gives the selection (all text when it is empty) the list, which
  // becomes current. No new layout: the editing frame lays out afterwards.
  void SetEffectList(TLNEffectList* list) override;
  // The list at the selection's start, made current; the current list when
  // the selection is empty.
  TLNEffectList* GetEffectList() override;

  // Whether every character of the selection (all text when it is empty),
  // and every paragraph of it without characters, has `list`, or one of
  // equal effects: giving it the list changes none.
  bool SelectionHasEffects(const TLNEffectList& list);

  // The font becomes current and is given to the selection (null: nothing),
  // each letter staying itself (see FontChanger).
  void SetSelectionFont(TLFont* font);
  // The selection's characters, and the current font, take the change;
  // each letter stays itself (see FontChanger).
  void ChangeSelectionFont(const FontChange& change);
  // The format of the caret's paragraph, or of every selected paragraph
  // (null: nothing). No new layout.
  void SetParagraphFormat(const ParagraphFormat* format);
  // Whether the paragraphs SetParagraphFormat gives a format have
  // `format` already: giving it changes none.
  bool ParagraphsHaveFormat(const ParagraphFormat& format) const;
  // The font at the selection's start made current; the current font.
  TLFont* GetSelectionFont();

  // Makes `font` current and the default for new text boxes.
  void SetCurrentFont(TLFont* font);
  void SetCurrentEffectList(TLNEffectList* list);

  TextPosition GetCaretPosition() const;
  // An empty selection stands for the whole text.
  TextSelection GetSelection() const;
  // Places the caret at `caret` and, unless the selection is empty, its
  // ends at `a` and `b` (the anchor at `b` when backwards).
  void SetSelection(bool backwards, const TextPosition& caret, const TextPosition& a,
                    const TextPosition& b);

  // Editing of the text; each edit is framed by BeginReformat and
  // EndReformat (see TReformatData).

  // Records the selection and the rectangles of the visible lines; the
  // lines of a non-empty selection are to be repainted.
  void BeginReformat(TReformatData& data) const;
  // Lays the page out again, at least as wide as the box, and returns the
  // bottom edge the box should take: with `fit`, grown to hold the text but
  // not past `bottom_limit` (none when 0 or less), never shrunk; else the
  // present one. Then repairs recorded positions that no longer exist (the
  // caret to the end of the text and the selection collapsed, with one
  // beep), adds the old and new rectangles of every changed line to the
  // invalid list and puts the selection back from the recorded positions.
  std::int32_t EndReformat(TReformatData& data, std::int32_t bottom_limit, bool fit);
  // Adds the recorded rectangles of `paragraph` from the line holding
  // character `index` on to the invalid list.
  void InvalidateFrom(TReformatData& data, const TLParagraph& paragraph, std::int32_t index) const;

  // Deletes the selected text and puts the caret where it began; beeps and
  // does nothing when the selection is empty.
  void DeleteSelection();
  void SelectAll();
  // Selects the caret's paragraph.
  void SelectParagraph();
  // Typing goes on in the font and effect list of the character before the
  // caret (or of its paragraph).
  void UpdateCaretStyle();
  // At most 16 bytes of the selection's letters (of the whole text when it
  // is empty), each with its marks, for font previews, or a Latin and
  // Cyrillic sample when there is no text. A scratch string (see
  // ScratchStringBuilder).
  const char* GetSampleText() const;
  // The sample of a preview that draws in one font: the font of the
  // selection's first character (of the text's first when nothing is
  // selected) and at most 16 bytes of the selection from there up to the
  // first character in another font, since the letters of another font may
  // be codes of another code page. Without text, the typing font and the
  // sample GetSampleText gives.
  SampleRun GetSampleRun() const;
  // The same, but the run is the first in `font` (a dialog that edits that
  // font reads the sample in it); without a character in `font`, `font`
  // and the sample GetSampleText gives without text.
  SampleRun GetSampleRunIn(TLFont* font) const;
  // The sample of a preview that draws the box's letters: GetSampleRun's,
  // but within the paragraph it starts in the run goes on over the same
  // face's fonts of other scripts (a Western box holds its Vietnamese
  // letters in the face's code page 1258 font) and is written in the first of the run's fonts whose
  // script holds every letter of it; where none does, GetSampleRun's.
  SampleRun GetLetterSample() const;
  // The letters of GetSampleRunIn(font)'s sample, its run going on over
  // the same face's fonts of other scripts as GetLetterSample's does (each
  // letter with its marks as the box stores them): what the Font dialog on
  // `font` shows of the box, in whichever script it then draws them.
  std::u32string GetSampleLettersIn(TLFont* font) const;
  // The text box container: the caret point and the page (see
  // document/files/records/). Reading keeps the page until a new one is
  // read whole; a container without a page fails with hr::kFail.
  void WriteStream(RecordWriter& writer) const override;
  void ReadStream(RecordReader& reader, std::int32_t length) override;
  // The oldest files keep the same container.
  void ReadOldMmio(RecordReader& reader, std::int32_t length) override {
    ReadStream(reader, length);
  }
  // The font and effect list of every paragraph and character.
  void CollectResources(UsedList<TLFont>& fonts, UsedList<TLNEffectList>& lists,
                        UsedList<AISymbol>& symbols) const override;

  TLFont* CurrentFont() const { return current_font_.get(); }
  TLNEffectList* CurrentEffectList() const { return HeldEffectList(); }
  TLPage& Page() { return *page_; }
  const TLPage& Page() const { return *page_; }

  TextPoint caret;
  TextPoint anchor;
  TextPoint end;

 private:
  class Prepared;
  struct DrawnSymbol;

  // Calls visit(paragraph, line, baseline) for each line Draw paints, in
  // text order; returns how many lines it leaves out below the box. Given
  // `rows` (region rows), paragraphs whose ink lies wholly above or below
  // them are passed over: none of their lines paints there.
  template <typename VisitLine>
  std::int32_t ForDrawnLines(VisitLine&& visit, const Rect* rows = nullptr) const;
  // The ink and characters of each line Draw paints, paragraph by paragraph
  // from the first down to the last that begins within the box or has a
  // line drawn: what an edit compares to repaint what it changed.
  RecordedLines RecordDrawnLines() const;
  // Calls draw(symbol, reference rectangles, pen x, baseline) for each
  // character a pass of Draw paints in `clip`, in painting order.
  template <typename DrawSymbol>
  void ForDrawnSymbols(const Rect& clip, const ReferenceRects& rects, DrawSymbol&& draw) const;
  // The characters a pass of Draw paints in `clip`, in painting order, each
  // with where it goes: one walk of the text serves every pass and part.
  std::vector<DrawnSymbol> DrawnSymbols(const Rect& clip, const ReferenceRects& rects) const;
  // Calls `change` on each selected character of `box`, then `finish` on
  // each paragraph of the selection; a const `box` is only read.
  template <typename Box, typename Change, typename Finish>
  static void ForSelectionOf(Box& box, Change change, Finish finish);
  TextPoint Absolute(TextPoint point) const;
  TextPoint Relative(TextPoint point) const;
  // The sample's bytes (see GetSampleText), with `one_font` only those of
  // the first character's font, which `font` then receives (untouched
  // without characters); with `across_scripts` too, see GetLetterSample.
  // `wanted`, when given, skips the characters before its first one. A
  // letter's marks go with it and count nothing of the length limit.
  std::string CollectSample(bool one_font, TLFont** font, const TLFont* wanted = nullptr,
                            bool across_scripts = false) const;

  FontRef current_font_;
  std::unique_ptr<TLPage> page_;
};

// Whether giving `object` the effect list `list` changes it: a shape holds
// other effects, or a text box's selection (see SelectionHasEffects) does.
bool ObjectTakesNewEffects(TGObject& object, const TLNEffectList& list);

}  // namespace captrix
