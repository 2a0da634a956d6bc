/*
 * Implements the effect list editor over a private clone of the caller's list. The constructor
 * clones the slot's list (or the shared empty one) and caches its length in count_, and every
 * command finds its line with EffectAt, a walk from the chain's head. Moves, adds and removes
 * unlink and relink effects through RemoveEffect and InsertEffectBefore/After, then fit the moved
 * or new effect's pass to its new neighbours. count_ is kept by hand beside the chain, so each
 * insertion or removal must change it too. Commit closes the dialogs keeping their state, takes an
 * equal existing list when there is one, and writes the result to the slot.
 */
#include "effect_ui/effect_list/effect_list_editor.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "document/objects/graphic_object.h"
#include "engine/effects/effect_kind.h"
#include "platform/fonts/code_page.h"

namespace captrix {
namespace {

// The pass is clamped to 0..kLastPass before it becomes a letter: pass 2 gives 'C', and a negative
// pass gives 'A'.
char LetterOf(std::int32_t pass) {
  return static_cast<char>('A' + std::clamp(pass, 0, kLastPass));
}

// The list to clone: the slot's, or the shared empty one.
EffectListRef CloneOfSlot(const EffectListRef& held) {
  // With no list in the slot, the shared empty list is cloned instead, so the editor always works
  // on a list of its own.
  EffectListRef source = held != nullptr ? held : TLNEffectList::AcquireEmpty();
  EffectListRef clone = source != nullptr ? TLNEffectList::Clone(*source) : nullptr;
  // A failed clone, or no empty list to clone, surfaces as std::bad_alloc, which EffectListEditors
  // turns into a false answer.
  if (clone == nullptr) {
    throw std::bad_alloc();
  }
  return clone;
}

}  // namespace

EffectListEditor::EffectListEditor(EffectListRef* slot) : slot_(slot) {
  if (slot == nullptr) {
    throw std::invalid_argument("effect list editor without a list slot");
  }
  list_ = CloneOfSlot(*slot);
  // HasLine and Remove's new selection rely on this count matching the chain from here on.
  count_ = static_cast<int>(Chain().Count());
}

EffectListEditor::~EffectListEditor() = default;

TLBaseEffect* EffectListEditor::EffectAt(int index) const {
  if (!HasLine(index)) {
    return nullptr;
  }
  // HasLine has already bounded index; the null test also stops the walk if the chain is shorter
  // than count_.
  TLBaseEffect* effect = Chain().First();
  for (int step = 0; step < index && effect != nullptr; ++step) {
    effect = effect->Next();
  }
  return effect;
}

std::string EffectListEditor::LineText(int index) const {
  const TLBaseEffect* effect = EffectAt(index);
  if (effect == nullptr) {
    return {};
  }
  // For example, pass 1 and the name "Shadow" give "B Shadow".
  return std::string(1, LetterOf(effect->PassNumber())) + ' ' + effect->Name();
}

EffectListEditor::LetterRange EffectListEditor::RangeAt(int index) const {
  const TLBaseEffect* effect = EffectAt(index);
  LetterRange range;
  if (effect == nullptr) {
    return range;
  }
  // With a previous pass of 1 and a next pass of 3 the range is 'B'..'D'; the first line keeps 'A'
  // as its lowest and the last keeps 'Z' as its highest.
  if (effect->Previous() != nullptr) {
    range.lowest = LetterOf(effect->Previous()->PassNumber());
  }
  if (effect->Next() != nullptr) {
    range.highest = LetterOf(effect->Next()->PassNumber());
  }
  return range;
}

std::optional<int> EffectListEditor::MoveUp(int index) {
  TLBaseEffect* effect = EffectAt(index);
  TLBaseEffect* before = effect != nullptr ? effect->Previous() : nullptr;
  if (before == nullptr) {
    return std::nullopt;
  }
  // Because passes never decrease along the chain, this sets the pass to the predecessor's: passes
  // 1 and 3, with the second line moved up, become 1 and 1.
  effect->SetPassNumber(std::min(effect->PassNumber(), before->PassNumber()));
  // RemoveEffect hands back ownership of the unlinked effect, and the insert gives it back to the
  // chain ahead of its old predecessor.
  InsertEffectBefore(RemoveEffect(*effect, Chain()), before, Chain());
  return index - 1;
}

std::optional<int> EffectListEditor::MoveDown(int index) {
  TLBaseEffect* effect = EffectAt(index);
  TLBaseEffect* after = effect != nullptr ? effect->Next() : nullptr;
  if (after == nullptr) {
    return std::nullopt;
  }
  effect->SetPassNumber(std::max(effect->PassNumber(), after->PassNumber()));
  InsertEffectAfter(RemoveEffect(*effect, Chain()), after, Chain());
  return index + 1;
}

std::optional<int> EffectListEditor::Add(int selected, bool above, std::uint32_t kind) {
  std::unique_ptr<TLBaseEffect> made = CreateEffectByKind(kind);
  // An unknown kind makes no effect, and the command then refuses with nothing changed.
  if (made == nullptr) {
    return std::nullopt;
  }
  made->LoadUserDefaults();
  TLBaseEffect* anchor = EffectAt(selected);
  // The reference is taken before std::move gives the effect to the chain, so its pass can still
  // be fitted afterwards.
  TLBaseEffect& effect = *made;
  int line = 0;
  if (anchor == nullptr) {
    InsertEffectBefore(std::move(made), Chain().First(), Chain());
  } else if (above) {
    InsertEffectBefore(std::move(made), anchor, Chain());
    line = selected;
  } else {
    InsertEffectAfter(std::move(made), anchor, Chain());
    line = selected + 1;
  }
  ++count_;
  // The pass is capped by the next effect's and then raised to the previous one's, so it ends
  // between them: between passes 2 and 4, a default pass of 0 becomes 2 and a pass of 7 becomes 4.
  if (const TLBaseEffect* next = effect.Next(); next != nullptr) {
    effect.SetPassNumber(std::min(effect.PassNumber(), next->PassNumber()));
  }
  if (const TLBaseEffect* previous = effect.Previous(); previous != nullptr) {
    effect.SetPassNumber(std::max(effect.PassNumber(), previous->PassNumber()));
  }
  return line;
}

std::optional<int> EffectListEditor::Remove(int index) {
  TLBaseEffect* effect = EffectAt(index);
  if (effect == nullptr) {
    return std::nullopt;
  }
  // The effect stays alive in `removed` until Remove returns, which lets its dialog close, without
  // keeping its state, before the effect is freed.
  const std::unique_ptr<TLBaseEffect> removed = RemoveEffect(*effect, Chain());
  removed->CloseDialog(false);
  --count_;
  // The same index now shows the next line. With 3 lines, removing index 2 selects 1, and removing
  // the only line leaves -1.
  return std::min(index, count_ - 1);
}

bool EffectListEditor::Rename(int index, std::string_view text) {
  TLBaseEffect* effect = EffectAt(index);
  if (effect == nullptr) {
    return false;
  }
  // The name field keeps its terminator within its bytes.
  effect->SetName(CutCodePageText(text, TLBaseEffect::kNameSize - 1, AnsiCodePage()));
  return true;
}

bool EffectListEditor::SetPriority(int index, char letter) {
  TLBaseEffect* effect = EffectAt(index);
  if (effect == nullptr) {
    return false;
  }
  const LetterRange range = RangeAt(index);
  // The letter is held between the neighbours' letters before it becomes a pass: 'C' with
  // neighbours 'A' and 'B' becomes 'B', pass 1.
  effect->SetPassNumber(std::clamp(letter, range.lowest, range.highest) - 'A');
  return true;
}

bool EffectListEditor::OpenDialog(int index, WindowHandle parent, WindowHandle preview) {
  TLBaseEffect* effect = EffectAt(index);
  // The line index also serves as the dialog's cascade index.
  return effect != nullptr && effect->OpenDialog(parent, preview, index);
}

void EffectListEditor::CloseDialogs(bool keep) {
  for (TLBaseEffect* effect = Chain().First(); effect != nullptr; effect = effect->Next()) {
    effect->CloseDialog(keep);
  }
}

void EffectListEditor::Commit() {
  // The dialogs close first, keeping their state, so that whatever they keep is in place before
  // FindEqual compares the list.
  CloseDialogs(true);
  // When an equal list already exists, the slot shares it instead of getting a second copy.
  if (EffectListRef equal = TLNEffectList::FindEqual(*list_); equal != nullptr) {
    list_ = std::move(equal);
  }
  *slot_ = list_;
}

}  // namespace captrix
