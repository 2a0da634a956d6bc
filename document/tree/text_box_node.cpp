// The text edits of a text box node: the editing frame, typing and the
// editing keys, the style changes and the text commands.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/manager/object_manager.h"
#include "document/region/region_model.h"
#include "document/region/region_view.h"
#include "document/rtf/plain_text_paste.h"
#include "document/rtf/rtf_clipboard_format.h"
#include "document/rtf/rtf_paste.h"
#include "document/rtf/selection_export.h"
#include "document/services/clipboard.h"
#include "document/text/font_change.h"
#include "document/text/letter_reports.h"
#include "document/text/moved_lines.h"
#include "document/text/page_object.h"
#include "document/text/text_reformat.h"
#include "document/tree/graphic_group.h"
#include "document/tree/graphic_object_node.h"
#include "document/undo/undo_action_text.h"
#include "document/undo/undo_store.h"
#include "engine/core/errors.h"
#include "engine/core/saturate.h"
#include "engine/support/messages.h"
#include "engine/support/resource_strings.h"
#include "platform/base/handed_text.h"
#include "platform/fonts/code_page.h"
#include "platform/fonts/letter_composition.h"
#include "platform/fonts/letter_scripts.h"
#include "platform/fonts/stored_names.h"
#include "platform/services/wait_cursor.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/regular_file.h"
#include "resources/string_ids.h"

namespace captrix {
namespace {

// Text edits name the text box in their undo label.
constexpr std::int32_t kTextBoxType = object_type::kTextBox;

// A held key repeats at most this often per message (the count is 16 bits).
constexpr std::uint32_t kMaxRepeat = 0xFFFF;

// The lead byte of a double-byte character waiting for its trail byte, in
// the high half; 0 when none. One for all text boxes: the trail byte may
// reach another box than its lead byte did.
std::uint16_t g_pending_lead_byte = 0;

// Example: a repeat of 0 types once, one above 65535 types 65535 times.
std::int32_t RepeatCount(std::uint32_t repeat) {
  return static_cast<std::int32_t>(std::clamp<std::uint32_t>(repeat, 1, kMaxRepeat));
}

}  // namespace

// Null when the node has no object or it is not a TPageObject; every text operation checks this
// first.
TPageObject* TTreePageObject::Box() const {
  TGObject* object = Object();
  return object != nullptr && object->IsA(classes::TPageObject) ? static_cast<TPageObject*>(object)
                                                                : nullptr;
}

ItemSize TTreePageObject::GetSize() const {
  const TPageObject* box = Box();
  if (box == nullptr) {
    return ItemSize{0, 0};
  }
  // Zero size without a box.
  return ItemSize{box->Page().TextWidth(), box->Page().height};
}

std::int32_t TTreePageObject::PopupMenu(Point point) const {
  const TPageObject* box = Box();
  // Points inside the box's rectangle get the text-editing menu, others the text box object menu.
  return box != nullptr && box->Rectangle().Contains(point) ? kTextEditingMenu : kTextBoxObjectMenu;
}

// Every text change goes through here: the undo report, making the box unique, the reformat around
// the change, repainting, growing the box and scrolling. The change runs between BeginReformat and
// EndReformat with data.selection as recorded; the changes below leave data.selection.start and
// end at the new caret.
template <typename Change>
void TTreePageObject::EditText(const EditFrame& frame, Change change) {
  if (Box() == nullptr) {
    return;
  }
  RegionModel* window = Window();
  if (frame.undo_kind != 0 && window != nullptr) {
    // Only changes with an undo kind report to the object manager, and before anything has
    // changed; kind 0, used by the style and size changes, skips both this and SetModified.
    window->Objects().Modified(undo_flag::kNow, frame.undo_kind);
  }
  MakeObjectUnique();
  // The box is fetched after MakeObjectUnique, so the change applies to the object the node holds
  // after it.
  TPageObject& box = *Box();
  {
    const HiddenCaret hidden(*this);
    if (frame.frame) {
      HideFrameNow();
    }
    TReformatData data;
    box.BeginReformat(data);
    change(box, data);
    // The text grows the box down to the region's bottom at most; a region
    // without a window sets no limit.
    const std::int32_t limit = window != nullptr ? window->Height() : 0;
    // An anchored box never changes size with its text.
    const bool fit = frame.fit && !IsAnchored();
    const Rect before = box.Rectangle();
    const std::int32_t bottom = box.EndReformat(data, limit, fit);
    // Any change of the bottom counts, shrinking included.
    const bool grows = fit && bottom != before.bottom;
    if (RegionView* view = View(); view != nullptr) {
      // Lines moved whole keep their pixels where they may; a box that
      // grows is painted again whole below.
      if (data.moved) {
        ShowMovedLines(*view, box, *data.moved, grows, window);
      }
      for (const Rect& rect : data.invalid.Merged()) {
        // Reformat damage is in region pixels and is mapped to view pixels before invalidation.
        view->InvalidateRect(view->ToViewRect(rect), false);
      }
    }
    if (grows) {
      // A frame not hidden for the whole edit is hidden and shown around the resize, so the hide
      // erases the frame as drawn at the old size.
      if (!frame.frame) {
        HideFrameNow();
      }
      // The width stays; the new height runs from the old top to the reformatted bottom, taken in
      // 64 bits and saturated.
      box.SetSize(before.Width(), SaturateToInt32(std::int64_t{bottom} - before.top));
      if (!frame.frame) {
        ShowFrameNow();
      }
      InvalidateBounds(false);
    }
    ResetEnclosingBounds(*this);
    if (frame.undo_kind != 0 && window != nullptr) {
      window->SetModified(true);
    }
    if (frame.scroll) {
      ScrollCaretIntoView();
    }
  }
  // Shown only after the HiddenCaret scope has ended.
  if (frame.frame) {
    ShowFrameNow();
  }
}

void TTreePageObject::DeleteSelectionFirst(TPageObject& box, TReformatData& data) {
  // No selection, nothing to delete, and data.selection is left untouched.
  if (box.anchor == box.end) {
    return;
  }
  box.DeleteSelection();
  if (box.anchor != box.end) {
    return;  // refused: the selection stands
  }
  // The lines recorded before stay recorded, so that the lines the
  // deletion removed or moved are repainted too.
  const TextPosition start = data.selection.start;
  // The recorded start stays; caret and end collapse onto it, forward.
  data.selection.backwards = false;
  data.selection.caret = start;
  data.selection.end = start;
}

// --- Typing and the editing keys --------------------------------------------------------

void TTreePageObject::KeyDown(std::uint32_t key, std::uint32_t repeat) {
  // Delete over a selection goes through DeleteText and its kDeleteText undo kind; without one,
  // EditKey deletes the next letter. Keys not listed below are ignored.
  if (key == vk::kDelete && HasSelection()) {
    DeleteText();
    return;
  }
  switch (key) {
    case vk::kReturn:
    case vk::kSpace:
    case vk::kDelete:
    case vk::kBack:
      EditKey(key, repeat);
      break;
    case vk::kLeft:
    case vk::kRight:
    case vk::kUp:
    case vk::kDown:
    case vk::kHome:
    case vk::kEnd:
      CaretKey(key, repeat);
      break;
    default:
      break;
  }
}

void TTreePageObject::Char(std::uint32_t code) {
  if (code < 33 || code > 255) {
    // Enter, Space and Backspace came as keys.
    if (code != vk::kReturn && code != vk::kSpace && code != vk::kBack) {
      Ui().Beep(kBeepExclamation);
    }
    return;
  }
  TPageObject* box = Box();
  if (box == nullptr) {
    return;
  }
  TLFont* font = box->CurrentFont();
  // The code page decides which bytes lead a double-byte character; without a current font the
  // ANSI code page is used.
  const int code_page = font != nullptr ? font->CodePage() : AnsiCodePage();
  std::uint16_t character = static_cast<std::uint16_t>(code);
  if (g_pending_lead_byte == 0 && IsLeadByte(code_page, static_cast<std::uint8_t>(code))) {
    // The lead byte waits in the high half; the next byte is ORed in below, so lead L and trail T
    // give (L << 8) | T.
    g_pending_lead_byte = static_cast<std::uint16_t>(code << 8);
    return;
  }
  if (g_pending_lead_byte != 0) {
    character = static_cast<std::uint16_t>(g_pending_lead_byte | code);
    g_pending_lead_byte = 0;
  }
  // The pending lead byte is already cleared, so a character the font cannot draw is dropped
  // whole, without a beep.
  if (font == nullptr || font->GetGlyph(character, TLFont::kMetricsOnly) == font->DefaultGlyph()) {
    return;  // the font cannot draw it
  }
  TypeCharacter(std::u16string(1, static_cast<char16_t>(character)), 1,
                undo_kind::kTypeText + kTextBoxType);
}

// Answers the notes about the letter: an empty list without a box, nullopt only when WriteLetter
// cannot write it at all.
std::optional<std::vector<LetterNote>> TTreePageObject::TypeLetter(char32_t letter) {
  TPageObject* box = Box();
  if (box == nullptr) {
    return std::vector<LetterNote>();
  }
  TLFont* current = box->CurrentFont();
  // A mark typed after a letter joins it where Unicode has one letter for
  // both: that letter is written anew in their place.
  std::int32_t joined_count = 0;
  std::optional<WrittenLetter> written;
  // Joining is tried only for a combining mark typed with no selection.
  if (CombiningClass(letter) != 0 && box->anchor == box->end) {
    const TextSelection selection = box->GetSelection();
    if (selection.caret.paragraph != nullptr) {
      std::u32string before;
      // Walks back from the caret collecting shown letters, stopping at the paragraph start, a
      // space, a symbol-code-page font, a symbol with no letter, or after the first base letter.
      // Example: a mark typed at index 3 after a base letter at index 2 takes that letter,
      // joined_count becomes 1 and the loop stops; if composing them gives one letter,
      // TypeCharacter replaces index 2 with it.
      for (std::int32_t index = selection.caret.index; index > 0; --index) {
        const TLSymbol* symbol = selection.caret.paragraph->SymbolAtIndex(index - 1);
        if (symbol == nullptr || symbol->IsSpace() ||
            symbol->Font()->CodePage() == kSymbolCodePage) {
          break;
        }
        const std::optional<char32_t> shown = symbol->Font()->LetterOf(symbol->Code());
        if (!shown) {
          break;
        }
        before.insert(before.begin(), *shown);
        ++joined_count;
        if (CombiningClass(*shown) == 0) {
          break;
        }
      }
      const std::u32string joined = ComposeLetters(before + letter);
      // Joined only when the run begins with a base letter and composes to a single letter.
      if (!before.empty() && CombiningClass(before[0]) == 0 && joined.size() == 1) {
        written = WriteLetter(joined[0], current->RequestedCharSet());
      }
    }
  }
  if (!written) {
    // Falling back to the mark alone replaces nothing before the caret.
    joined_count = 0;
    written = WriteLetter(letter, current->RequestedCharSet());
  }
  if (!written) {
    return std::nullopt;
  }
  std::vector<LetterNote> notes;
  // The note of the writing is kept even when nothing ends up typed.
  if (const std::optional<LetterNote> note = NoteOfWriting(letter, *written)) {
    notes.push_back(*note);
  }
  if (written->left_out) {
    return notes;  // it draws nothing: nothing is typed
  }
  FontRef other;
  // A letter written in another character set needs a font of that script derived from the current
  // one.
  if (written->charset != current->RequestedCharSet()) {
    other = FontInScript(*current, written->charset);
    if (other == nullptr) {
      return notes;  // no font to be had: as a character without a glyph
    }
  }
  // A face without the glyph still keeps the letter, as pasted text does,
  // and says so.
  TLFont* font = other != nullptr ? other.get() : current;
  // joined_count makes TypeCharacter remove the letters the new one stands for.
  TypeCharacter(written->codes, 1, undo_kind::kTypeText + kTextBoxType, font, joined_count);
  if (const std::optional<LetterNote> note = MissingGlyphNote(letter, *font, written->codes)) {
    notes.push_back(*note);
  }
  return notes;
}

void TTreePageObject::TypeCharacter(std::u16string_view codes, std::int32_t count,
                                    std::int32_t undo_kind, TLFont* font,
                                    std::int32_t replace_before) {
  // Locked effects refuse typing silently.
  if (Box() == nullptr || EffectsLocked()) {
    return;
  }
  EditText(EditFrame{undo_kind, true, false, true}, [codes = std::u16string(codes), count, font,
                                                     replace_before](TPageObject& box,
                                                                     TReformatData& data) {
    DeleteSelectionFirst(box, data);
    TextPosition& caret = data.selection.caret;
    if (caret.paragraph == nullptr) {
      return;
    }
    // Each step moves the caret back one symbol and unlinks it from its line; the loop stops at
    // the paragraph start.
    for (std::int32_t i = 0; i < replace_before && caret.index > 0; ++i) {
      caret.index -= 1;
      std::int32_t line_start = 0;
      TLString* line = caret.paragraph->LineOfIndex(caret.index, line_start);
      TLSymbol* symbol = caret.paragraph->SymbolAtIndex(caret.index);
      if (line != nullptr && symbol != nullptr) {
        line->Symbols().Unlink(*symbol);
      }
    }
    // A letter written as a base letter and its marks goes in whole.
    for (const char16_t code : codes) {
      // Each code unit is inserted count times. Example: Space with repeat 3 inserts three spaces
      // and moves the caret index by 3.
      caret.paragraph->InsertSymbols(code, count, font != nullptr ? font : box.CurrentFont(),
                                     box.CurrentEffectList(), caret.index, box.Page().WrapWidth());
      caret.index = SaturateToInt32(std::int64_t{caret.index} + count);
    }
    // The selection collapses onto the caret after the inserted text.
    data.selection.start = caret;
    data.selection.end = caret;
  });
}

void TTreePageObject::EditKey(std::uint32_t key, std::uint32_t repeat) {
  if (Box() == nullptr || EffectsLocked()) {
    return;
  }
  switch (key) {
    case vk::kSpace:
      // Space uses the repeat count; Enter and Delete act once whatever the repeat.
      TypeCharacter(u" ", RepeatCount(repeat), undo_kind::kTypeSpace + kTextBoxType);
      return;
    case vk::kReturn:
      EditText(EditFrame{undo_kind::kTypeEnter + kTextBoxType, true, false, true},
               [](TPageObject& box, TReformatData& data) {
                 DeleteSelectionFirst(box, data);
                 TextPosition& caret = data.selection.caret;
                 if (caret.paragraph == nullptr) {
                   return;
                 }
                 // The caret moves to index 0 of the paragraph SplitParagraph returns.
                 caret = TextPosition{box.Page().SplitParagraph(*caret.paragraph, caret.index), 0};
                 data.selection.start = caret;
                 data.selection.end = caret;
               });
      return;
    case vk::kDelete:
      EditText(EditFrame{undo_kind::kTypeDelete + kTextBoxType, true, false, true},
               [](TPageObject& box, TReformatData& data) {
                 const TextPosition& caret = data.selection.caret;
                 if (caret.paragraph != nullptr) {
                   box.Page().DeleteLetter(*caret.paragraph, caret.index);
                 }
                 // An empty selection was recorded as the whole text, whose
                 // end the deletion may have taken away.
                 data.selection.start = caret;
                 data.selection.end = caret;
               });
      return;
    case vk::kBack:
      EditText(EditFrame{undo_kind::kTypeBackspace + kTextBoxType, true, false, true},
               [count = RepeatCount(repeat)](TPageObject& box, TReformatData& data) {
                 // Backspace over a selection deletes just the selection, whatever the repeat.
                 if (box.anchor != box.end) {
                   DeleteSelectionFirst(box, data);
                   return;
                 }
                 TextPosition& caret = data.selection.caret;
                 for (std::int32_t i = 0; i < count && caret.paragraph != nullptr; ++i) {
                   // Each pass removes the letter before the caret through DeletePrev on the
                   // caret; the loop ends early at the start of the text.
                   if (caret.index == 0 && caret.paragraph->Previous() == nullptr) {
                     break;  // at the start of the text
                   }
                   box.Page().DeletePrev(caret);
                 }
                 data.selection.start = caret;
                 data.selection.end = caret;
               });
      return;
    default:
      return;
  }
}

// --- Style changes ----------------------------------------------------------------------

void TTreePageObject::MoveTo(std::int32_t x, std::int32_t y) {
  if (Box() == nullptr || IsAnchored()) {
    return;
  }
  // An anchored box does not move; a movable one is made unique first.
  MakeObjectUnique();
  const HiddenCaret hidden(*this);
  TTreeGObject::MoveTo(x, y);
}

void TTreePageObject::SetSize(std::int32_t width, std::int32_t height) {
  if (Box() == nullptr || IsAnchored()) {
    return;
  }
  // Size changes carry no undo kind, so they neither report to the object manager nor set the
  // modified flag.
  EditText(EditFrame{0, false, true, false},
           [width, height](TPageObject& box, TReformatData&) { box.SetSize(width, height); });
}

void TTreePageObject::SetEffectList(TLNEffectList* list) {
  if (Box() == nullptr || EffectsLocked()) {
    return;
  }
  EffectListRef empty;
  // A null list stands for the shared empty effect list; the change is dropped when that list
  // cannot be had.
  if (list == nullptr) {
    empty = TLNEffectList::AcquireEmpty();
    if (empty == nullptr) {
      return;
    }
    list = empty.get();
  }
  MakeObjectUnique();
  TPageObject& box = *Box();
  // Without the focus the whole text takes the list: the selection is set
  // aside for the change and put back afterwards.
  const bool set_aside = !HasFlags(tree_flag::kFocus) && box.anchor != box.end;
  const TextPoint anchor = box.anchor;
  const TextPoint end = box.end;
  const TextSelection kept = box.GetSelection();
  if (set_aside) {
    // Collapsing anchor and end onto the caret gives the empty selection that stands for the whole
    // text.
    box.anchor = box.caret;
    box.end = box.caret;
  }
  EditText(EditFrame{0, false, true, false},
           [list](TPageObject& edited, TReformatData&) { edited.SetEffectList(list); });
  if (set_aside) {
    box.anchor = anchor;
    box.end = end;
    // anchor and end are restored directly, then SetSelection puts back the positions taken before
    // the change.
    box.SetSelection(kept.backwards, kept.caret, kept.start, kept.end);
  }
}

bool TTreePageObject::HasEffects(const TLNEffectList& list) {
  TPageObject* box = Box();
  if (box == nullptr || EffectsLocked()) {
    // Without a box, or with effects locked, the answer is true.
    return true;
  }
  // The characters SetEffectList gives the list: without the focus the
  // whole text, which an empty selection stands for.
  const bool set_aside = !HasFlags(tree_flag::kFocus) && box->anchor != box->end;
  const TextPoint anchor = box->anchor;
  const TextPoint end = box->end;
  if (set_aside) {
    box->anchor = box->caret;
    box->end = box->caret;
  }
  const bool has = box->SelectionHasEffects(list);
  // Restored in every case; without set_aside these are the values just read.
  box->anchor = anchor;
  box->end = end;
  return has;
}

void TTreePageObject::ChangeFont(const FontChange& change) {
  // An empty change, no box or locked effects do nothing, without a beep.
  if (change.Empty() || Box() == nullptr || EffectsLocked()) {
    return;
  }
  EditText(EditFrame{0, false, true, false},
           [&change](TPageObject& box, TReformatData&) { box.ChangeSelectionFont(change); });
}

void TTreePageObject::SetParagraphFormat(const ParagraphFormat* format) {
  // A null format beeps, as do a missing box and locked effects.
  if (format == nullptr || Box() == nullptr || EffectsLocked()) {
    Ui().Beep(kBeepExclamation);
    return;
  }
  EditText(EditFrame{0, false, true, false},
           [format](TPageObject& box, TReformatData&) { box.SetParagraphFormat(format); });
}

// --- Text commands ----------------------------------------------------------------------

TLParagraph* TTreePageObject::CurrentParagraph() const {
  const TPageObject* box = Box();
  if (box == nullptr) {
    return nullptr;
  }
  // The paragraph under the caret's y taken relative to the page; null without a box.
  return box->Page().ParagraphAtY(
      SaturateToInt32(std::int64_t{box->caret.y} - std::int64_t{box->Page().y}));
}

bool TTreePageObject::HasSelection() const {
  const TPageObject* box = Box();
  return box != nullptr && box->anchor != box->end;
}

void TTreePageObject::DeleteText() {
  if (Box() == nullptr || EffectsLocked()) {
    return;
  }
  // Beeps when nothing is selected.
  if (!HasSelection()) {
    Ui().Beep(kBeepExclamation);
    return;
  }
  EditText(EditFrame{undo_kind::kDeleteText + kTextBoxType, false, false, true},
           [](TPageObject& box, TReformatData& data) { DeleteSelectionFirst(box, data); });
}

void TTreePageObject::CopyText(WindowHandle window) {
  if (const TPageObject* box = Box(); box != nullptr) {
    CopyToClipboard(*box, window);
  }
}

void TTreePageObject::CutText(WindowHandle window) {
  if (Box() == nullptr || EffectsLocked() || !HasSelection()) {
    Ui().Beep(kBeepExclamation);
    return;
  }
  EditText(EditFrame{undo_kind::kDeleteText + kTextBoxType, false, false, false},
           [window](TPageObject& box, TReformatData& data) {
             const TextPosition start = data.selection.start;
             // The recorded selection collapses onto its start only when the cut succeeded and
             // left the box with no selection, as DeleteSelectionFirst does after a deletion.
             if (CutToClipboard(box, window) && box.anchor == box.end) {
               data.selection.backwards = false;
               data.selection.caret = start;
               data.selection.end = start;
             }
           });
}

template <typename Insert>
void TTreePageObject::InsertWholeText(std::int32_t undo_kind, std::u32string_view refused,
                                      Insert insert) {
  // Any refused letter is reported and nothing is inserted: no undo report, no change.
  if (!refused.empty()) {
    ReportRefusedLetters(refused);
    return;
  }
  EditText(EditFrame{undo_kind, true, false, false},
           [&insert](TPageObject& box, TReformatData& data) {
             DeleteSelectionFirst(box, data);
             insert(box);
             // After the insertion the recorded selection is taken afresh from the box.
             data.selection = box.GetSelection();
           });
}

void TTreePageObject::PasteText(WindowHandle window) {
  if (Box() == nullptr || EffectsLocked()) {
    return;
  }
  Clipboard& clipboard = InstalledClipboard();
  const OpenClipboard open(clipboard, window);
  if (!open.IsOpen()) {
    return;
  }
  // RTF is used whenever available; otherwise plain text must be.
  const bool rtf = clipboard.IsFormatAvailable(RichTextFormat(clipboard));
  if (!rtf && !clipboard.IsFormatAvailable(kClipboardText)) {
    return;
  }
  // A first pass only asks which letters would be refused; the paste inside the edit runs only
  // when that list is empty.
  const std::u32string refused = rtf ? PasteClipboardRTF(*Box(), clipboard).RefusedLetters()
                                     : PasteClipboardText(*Box(), clipboard).RefusedLetters();
  InsertWholeText(undo_kind::kPasteText, refused, [&clipboard, rtf](TPageObject& box) {
    if (rtf) {
      PasteClipboardRTF(box, clipboard).Paste();
    } else {
      PasteClipboardText(box, clipboard).Paste();
    }
  });
}

std::int32_t TTreePageObject::ExportText(const std::string& path, bool plain) const {
  const TPageObject* box = Box();
  if (box == nullptr) {
    Ui().Beep(kBeepExclamation);
    return 0;
  }
  const WaitCursor wait;
  std::vector<std::uint8_t> block;
  // SelectionToMemory's error code passes through unchanged; !plain asks it for rich text.
  if (const int code = SelectionToMemory(*box, block, !plain); code != 0) {
    return code;
  }
  // Nothing to write is not an error, and no file is written.
  if (block.empty()) {
    return 0;
  }
  const HResult result = WriteFileAtomically(path, block);
  // Path-not-found and access-denied report as a file that cannot be opened, other failures as a
  // write failure.
  if (result == hr::kPathNotFound || result == hr::kAccessDenied) {
    return Errors::kCannotOpenFile;
  }
  return Failed(result) ? Errors::kWriteFailure : 0;
}

std::int32_t TTreePageObject::ImportText(const std::string& path, bool plain) {
  if (Box() == nullptr) {
    Ui().Beep(kBeepExclamation);
    return 0;
  }
  const FileHolder file = OpenRegularFile(path);
  // The file is opened first even for plain text, which then reads the path again; an open failure
  // is reported either way.
  if (file == nullptr) {
    return Errors::kCannotOpenFile;
  }
  if (plain) {
    // Plain text reads as the batch reads it: UTF-8 (or UTF-16) as such,
    // any other text in the box's code page.
    std::vector<std::uint8_t> bytes;
    if (Failed(ReadRegularFile(path, bytes))) {
      return Errors::kReadFailure;
    }
    const HandedText text =
        ReadHandedText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (text.utf8) {
      // The empty note sink means refused letters are reported and stop the import.
      ImportUtf8Text(text.text, {});
    } else {
      ImportCodePageText(text.text);
    }
    // A plain import answers 0 once the file was read.
    return 0;
  }
  // An editor may have put a byte-order mark before RTF too.
  SkipByteOrderMark(file.get());
  InsertWholeText(undo_kind::kImportText, PasteFileRTF(*Box(), file.get()).RefusedLetters(),
                  [&file](TPageObject& box) { PasteFileRTF(box, file.get()).Paste(); });
  return 0;
}

bool TTreePageObject::ImportTextFile(const std::string& path) {
  const std::int32_t code = ImportText(path, true);
  // Hands the code to ShowErrorMessage whatever it is, then answers whether it was 0.
  ShowErrorMessage(code, LoadResString(ids::kImportTextCaption), path);
  return code == 0;
}

void TTreePageObject::ImportUtf8Text(std::string_view text, const LetterNoteSink& notes) {
  if (Box() == nullptr) {
    Ui().Beep(kBeepExclamation);
    return;
  }
  // A batch, which notes every letter, writes '?' for one it cannot.
  const std::u32string refused =
      notes ? std::u32string() : PasteUtf8Text(*Box(), text, 1, {}).RefusedLetters();
  // With a sink no trial pass is made, so nothing is refused; line feeds become paragraph breaks.
  InsertWholeText(undo_kind::kImportText, refused, [text, &notes](TPageObject& box) {
    PasteUtf8Text(box, text, 1, notes).Paste(LineFeeds::kParagraphBreaks);
  });
}

void TTreePageObject::ImportCodePageText(std::string_view text, const LetterNoteSink& notes) {
  if (Box() == nullptr) {
    Ui().Beep(kBeepExclamation);
    return;
  }
  InsertWholeText(undo_kind::kImportText, {}, [text, &notes](TPageObject& box) {
    // Empty text pastes nothing but still deletes the selection and reports the import for undo.
    if (!text.empty()) {
      PasteMemoryText(box, text.data(), SaturateToInt32(text.size()), 1, notes)
          .Paste(LineFeeds::kParagraphBreaks);
    }
  });
}

bool NamedText::Names(std::string_view box_name) const {
  // Compared case-insensitively as UTF-8, the entry's name converted unless it already is UTF-8.
  return SameLettersIgnoringCase(utf8 ? name : StoredNameUtf8(name), StoredNameUtf8(box_name));
}

bool TTreePageObject::ReplaceTextByName(std::span<const NamedText> texts,
                                        const LetterNoteSink& notes) {
  if (Box() == nullptr) {
    return false;
  }
  // The first entry naming this box wins; later ones with the same name are ignored.
  const auto entry = std::find_if(texts.begin(), texts.end(),
                                  [this](const NamedText& named) { return named.Names(Name()); });
  if (entry == texts.end()) {
    return false;
  }
  // Up to a terminating zero, as the entries of a batch list end.
  const std::string_view text(entry->text.c_str());
  const NamedText& named = *entry;
  EditText(EditFrame{undo_kind::kImportText, true, false, false},
           [text, &named, &notes](TPageObject& box, TReformatData& data) {
             // The whole text is replaced: BeginReformat runs again after SelectAll so the
             // recorded range covers everything, not just what was selected when EditText began.
             box.SelectAll();
             box.BeginReformat(data);
             DeleteSelectionFirst(box, data);
             if (named.utf8) {
               // Line feeds become spaces here, unlike the imports, and named.line is passed
               // through.
               PasteUtf8Text(box, text, named.line, notes).Paste(LineFeeds::kSpaces);
             } else if (!text.empty()) {
               PasteMemoryText(box, text.data(), static_cast<std::int32_t>(text.size()), named.line,
                               notes)
                   .Paste(LineFeeds::kSpaces);
             }
             data.selection = box.GetSelection();
           });
  // true whenever an entry matched, even if the paste inserted nothing.
  return true;
}

}  // namespace captrix
