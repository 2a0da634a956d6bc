// The text commands of a region window, routed to its focused text box.
#include <optional>
#include <string>
#include <vector>

#include "document/commands/command_dialogs.h"
#include "document/manager/object_manager.h"
#include "document/rtf/rtf_clipboard_format.h"
#include "document/rtf/text_file_kind.h"
#include "document/services/clipboard.h"
#include "document/text/letter_reports.h"
#include "engine/support/messages.h"
#include "engine/support/resource_strings.h"
#include "platform/services/ui_hooks.h"
#include "resources/string_ids.h"

namespace captrix {
template <typename Run>
void TTreeObjectManager::OnFocusedText(bool ok, Run run) {
  TTreePageObject* box = FocusedTextBox();
  if (box == nullptr || !ok) {
    Ui().Beep(kBeepExclamation);
    return;
  }
  run(*box);
}

void TTreeObjectManager::TextKeyDown(std::uint32_t key, std::uint32_t flags) {
  const TTreeObject* focus = Focus();
  // Keys reach the box only while the focused item is also selected.
  OnFocusedText(focus != nullptr && focus->HasFlags(tree_flag::kSelected),
                [key, flags](TTreePageObject& box) { box.KeyDown(key, flags); });
}

void TTreeObjectManager::TextChar(std::uint32_t code, std::uint32_t /*flags*/) {
  const TTreeObject* focus = Focus();
  OnFocusedText(focus != nullptr && focus->HasFlags(tree_flag::kSelected),
                [code](TTreePageObject& box) { box.Char(code); });
}

void TTreeObjectManager::TextLetter(char32_t letter) {
  const TTreeObject* focus = Focus();
  OnFocusedText(focus != nullptr && focus->HasFlags(tree_flag::kSelected),
                [letter](TTreePageObject& box) {
                  // No notes means the box refused the letter, so it is reported as refused.
                  // Otherwise whatever notes it gave are reported.
                  const std::optional<std::vector<LetterNote>> notes = box.TypeLetter(letter);
                  if (!notes) {
                    ReportRefusedLetters(std::u32string(1, letter));
                    return;
                  }
                  ReportLetterNotes(*notes);
                });
}

void TTreeObjectManager::SelectAllText() {
  OnFocusedText(true, [](TTreePageObject& box) { box.SelectAllText(); });
}

void TTreeObjectManager::SelectTextParagraph() {
  OnFocusedText(true, [](TTreePageObject& box) { box.SelectParagraph(); });
}

void TTreeObjectManager::DeleteText() {
  OnFocusedText(true, [](TTreePageObject& box) { box.DeleteText(); });
}

bool TTreeObjectManager::CanPasteText() {
  if (FocusedTextBox() == nullptr) {
    return false;
  }
  Clipboard& clipboard = InstalledClipboard();
  // The formats are checked while `open` holds the clipboard. Rich text or plain text is enough.
  const OpenClipboard open(clipboard, Owner());
  return open.IsOpen() && (clipboard.IsFormatAvailable(RichTextFormat(clipboard)) ||
                           clipboard.IsFormatAvailable(kClipboardText));
}

void TTreeObjectManager::PasteText() {
  // CanPasteText returns false when no text box has the focus, so the paste goes through only with
  // a box and something pasteable.
  OnFocusedText(CanPasteText(), [this](TTreePageObject& box) { box.PasteText(Owner()); });
}

bool TTreeObjectManager::HasTextSelection() {
  const TTreePageObject* box = FocusedTextBox();
  return box != nullptr && box->HasSelection();
}

void TTreeObjectManager::CopyText() {
  OnFocusedText(HasTextSelection(), [this](TTreePageObject& box) { box.CopyText(Owner()); });
}

void TTreeObjectManager::CutText() {
  const TTreeObject* focus = Focus();
  // An item with tree_flag::kState4 set cannot be cut, while CopyText does not check that flag.
  const bool unlocked = focus != nullptr && !focus->HasFlags(tree_flag::kState4);
  OnFocusedText(unlocked && HasTextSelection(),
                [this](TTreePageObject& box) { box.CutText(Owner()); });
}

void TTreeObjectManager::ExportText() {
  ObjectCommandDialogs* dialogs = InstalledObjectCommandDialogs();
  TTreePageObject* box = FocusedTextBox();
  // HasTextSelection is false without a focused text box, so `box` is never null past this check.
  if (!HasTextSelection() || dialogs == nullptr) {
    return;
  }
  const std::optional<TextFileChoice> file = dialogs->ChooseTextFile(Owner(), true);
  if (!file.has_value()) {
    return;
  }
  // The dialog's `plain` choice sets how the selection is written.
  const std::int32_t code = box->ExportText(file->path, file->plain);
  ShowErrorMessage(code, LoadResString(ids::kExportTextCaption), file->path);
}

void TTreeObjectManager::ImportText() {
  ObjectCommandDialogs* dialogs = InstalledObjectCommandDialogs();
  TTreePageObject* box = FocusedTextBox();
  if (box == nullptr || dialogs == nullptr) {
    return;
  }
  const std::optional<TextFileChoice> file = dialogs->ChooseTextFile(Owner(), false);
  if (!file.has_value()) {
    return;
  }
  // The file says what it is; the filter it was found under does not.
  const std::int32_t code = box->ImportText(file->path, !IsRtfFile(file->path));
  ShowErrorMessage(code, LoadResString(ids::kImportTextCaption), file->path);
}

}  // namespace captrix
