#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/effects/effect_list.h"
#include "platform/services/ui_hooks.h"

namespace captrix {

// The effect list dialog's model: a private clone of the caller's list,
// edited line by line (one line per effect, in chain order), and published
// into the caller's slot only by Commit. Along the chain the passes never
// decrease; every command keeps it so. A command on an index outside
// 0..Count()-1 changes nothing and answers that the dialog should beep.
// No widgets here. User-interface thread only.
class EffectListEditor {
 public:
  // The lowest and highest letter a line's priority may take.
  struct LetterRange {
    char lowest = 'A';
    char highest = 'Z';
    bool operator==(const LetterRange&) const = default;
  };

  // Edits a clone of the list `slot` holds (the empty list when it holds
  // none). Throws std::invalid_argument for a null slot and std::bad_alloc
  // when the clone cannot be made. The slot must outlive the editor.
  explicit EffectListEditor(EffectListRef* slot);
  // Lets the clone go (closing its effects' dialogs without keeping them)
  // unless Commit gave it away.
  ~EffectListEditor();
  EffectListEditor(const EffectListEditor&) = delete;
  EffectListEditor& operator=(const EffectListEditor&) = delete;

  int Count() const { return count_; }
  // The effect of line `index`; null outside the lines.
  TLBaseEffect* EffectAt(int index) const;
  // "A" + pass, a blank, the name; empty outside the lines.
  std::string LineText(int index) const;
  // The letters between the neighbours' passes ("A".."Z" at the ends and
  // outside the lines).
  LetterRange RangeAt(int index) const;

  // Moves line `index` above its predecessor, its pass lowered to the
  // predecessor's when that is smaller: the line's new index, or none.
  std::optional<int> MoveUp(int index);
  // The mirror image of MoveUp.
  std::optional<int> MoveDown(int index);
  // Adds a new effect of `kind` with the user's defaults above or below
  // line `selected` (with no line selected, at the top), its pass held
  // between the neighbours': the new line's index; none when no effect of
  // the kind can be made.
  std::optional<int> Add(int selected, bool above, std::uint32_t kind);
  // Removes line `index`, closing its dialog and freeing the effect: the
  // line selected afterwards (-1 when none is left), or none.
  std::optional<int> Remove(int index);
  // Names line `index` with the start of `text` that the name field holds
  // (a double-byte character is never cut); false outside the lines.
  bool Rename(int index, std::string_view text);
  // Sets line `index`'s pass to `letter` - "A", held within RangeAt.
  bool SetPriority(int index, char letter);
  // Opens line `index`'s own dialog (parent, the preview to repaint, the
  // line as its cascade index); false when none opens.
  bool OpenDialog(int index, WindowHandle parent, WindowHandle preview);

  // Closes every effect's dialog, keeping its state or not.
  void CloseDialogs(bool keep);

  // OK: every effect's dialog closes keeping its state; an equal list that
  // already exists replaces the clone; the slot then holds the result.
  void Commit();

  TLNEffectList& List() const { return *list_; }

 private:
  EffectChain& Chain() const { return list_->Effects(); }
  bool HasLine(int index) const { return index >= 0 && index < count_; }

  EffectListRef* slot_;
  EffectListRef list_;
  int count_ = 0;
};

}  // namespace captrix
