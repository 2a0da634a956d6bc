// The text edits of a text box node.
#include <vector>

#include "document/rtf/plain_text_paste.h"
#include "document/rtf/rtf_clipboard_format.h"
#include "document/rtf/rtf_paste.h"
#include "document/rtf/selection_export.h"
#include "document/services/clipboard.h"
#include "document/text/page_object.h"
#include "document/text/text_reformat.h"
#include "document/tree/graphic_group.h"
#include "document/tree/graphic_object_node.h"
#include "engine/core/errors.h"
#include "engine/core/file_holder.h"
#include "platform/services/wait_cursor.h"
#include "platform/storage/atomic_file.h"

namespace captrix {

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
  return ItemSize{box->Page().TextWidth(), box->Page().height};
}

template <typename Change>
void TTreePageObject::EditText(Change change, bool fit) {
  MakeObjectUnique();
  TPageObject* box = Box();
  if (box == nullptr) {
    return;
  }
  TReformatData data;
  box->BeginReformat(data);
  change(*box, data);
  const Rect before = box->Rectangle();
  const std::int32_t bottom = box->EndReformat(data, 0, fit);
  if (fit && !IsAnchored() && bottom != before.bottom) {
    box->SetSize(before.Width(), SaturateToInt32(std::int64_t{bottom} - before.top));
  }
  ResetEnclosingBounds(*this);
}

void TTreePageObject::DeleteSelectionFirst(TPageObject& box, TReformatData& data) {
  if (box.anchor == box.end) {
    return;
  }
  box.DeleteSelection();
  box.BeginReformat(data);
}

void TTreePageObject::SetSize(std::int32_t width, std::int32_t height) {
  if (Box() == nullptr || IsAnchored()) {
    return;
  }
  EditText([width, height](TPageObject& box, TReformatData&) { box.SetSize(width, height); },
           false);
}

void TTreePageObject::SetEffectList(TLNEffectList* list) {
  if (Box() == nullptr || EffectsLocked()) {
    return;
  }
  EffectListRef empty;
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
    box.anchor = box.caret;
    box.end = box.caret;
  }
  EditText([list](TPageObject& edited, TReformatData&) { edited.SetEffectList(list); }, false);
  if (set_aside) {
    box.anchor = anchor;
    box.end = end;
    box.SetSelection(kept.backwards, kept.caret, kept.start, kept.end);
  }
}

void TTreePageObject::SetFont(TLFont* font) {
  if (font == nullptr || Box() == nullptr || EffectsLocked()) {
    return;
  }
  EditText([font](TPageObject& box, TReformatData&) { box.SetSelectionFont(font); }, false);
}

void TTreePageObject::SetParagraphFormat(const ParagraphFormat* format) {
  if (format == nullptr || Box() == nullptr || EffectsLocked()) {
    Ui().Beep(kBeepExclamation);
    return;
  }
  EditText([format](TPageObject& box, TReformatData&) { box.SetParagraphFormat(format); }, false);
}

TLParagraph* TTreePageObject::CurrentParagraph() const {
  const TPageObject* box = Box();
  if (box == nullptr) {
    return nullptr;
  }
  return box->Page().ParagraphAtY(
      SaturateToInt32(std::int64_t{box->caret.y} - std::int64_t{box->Page().y}));
}

bool TTreePageObject::HasSelection() const {
  const TPageObject* box = Box();
  return box != nullptr && box->anchor != box->end;
}

void TTreePageObject::SelectAllText() {
  if (TPageObject* box = Box(); box != nullptr) {
    box->SelectAll();
  }
}

void TTreePageObject::SelectParagraph() {
  if (TPageObject* box = Box(); box != nullptr) {
    box->SelectParagraph();
  }
}

void TTreePageObject::DeleteText() {
  if (Box() == nullptr || EffectsLocked()) {
    return;
  }
  if (!HasSelection()) {
    Ui().Beep(kBeepExclamation);
    return;
  }
  EditText(
      [](TPageObject& box, TReformatData& data) {
        box.DeleteSelection();
        data.selection = box.GetSelection();
      },
      false);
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
  EditText(
      [window](TPageObject& box, TReformatData& data) {
        CutToClipboard(box, window);
        data.selection = box.GetSelection();
      },
      false);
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
  const bool rtf = clipboard.IsFormatAvailable(RichTextFormat(clipboard));
  if (!rtf && !clipboard.IsFormatAvailable(kClipboardText)) {
    return;
  }
  EditText(
      [&clipboard, rtf](TPageObject& box, TReformatData& data) {
        DeleteSelectionFirst(box, data);
        if (rtf) {
          PasteClipboardRTF(box, clipboard).Paste();
        } else {
          PasteClipboardText(box, clipboard).Paste();
        }
        data.selection = box.GetSelection();
      },
      true);
}

std::int32_t TTreePageObject::ExportText(const std::string& path, bool plain) const {
  const TPageObject* box = Box();
  if (box == nullptr) {
    Ui().Beep(kBeepExclamation);
    return 0;
  }
  const WaitCursor wait;
  std::vector<std::uint8_t> block;
  if (const int code = SelectionToMemory(*box, block, !plain); code != 0) {
    return code;
  }
  const HResult result = WriteFileAtomically(path, block);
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
  const FileHolder file = OpenFile(path, "r");
  if (file == nullptr) {
    return Errors::kCannotOpenFile;
  }
  EditText(
      [&file, plain](TPageObject& box, TReformatData& data) {
        DeleteSelectionFirst(box, data);
        if (plain) {
          PasteFileText(box, file.get()).Paste(LineFeeds::kParagraphBreaks);
        } else {
          PasteFileRTF(box, file.get()).Paste();
        }
        data.selection = box.GetSelection();
      },
      true);
  return 0;
}

}  // namespace captrix
