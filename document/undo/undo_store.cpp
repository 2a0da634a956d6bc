#include "document/undo/undo_store.h"

#include <algorithm>
#include <new>

#include "engine/core/errors.h"
#include "engine/support/messages.h"

namespace captrix {
namespace {

// Read at start-up and changed by the options page, on the user-interface
// thread.
int g_undo_level = static_cast<int>(kUndoLevelSetting.default_value);

// The size the failure message names, as the program has always shown it.
constexpr int kScriptFailureSize = 9;

// Every living store, so that a new depth reaches them all.
ProcessList<TUndo> g_stores;

}  // namespace

int GetUndoLevel() {
  return g_undo_level;
}

void SetUndoLevel(std::int64_t level) {
  g_undo_level = static_cast<int>(std::clamp<std::int64_t>(level, 0, kMaxUndoLevel));
  for (TUndo* store = g_stores.First(); store != nullptr; store = store->Next()) {
    store->FitToUndoLevel();
  }
}

void LoadUndoLevel() {
  SetUndoLevel(ReadSetting(kUndoLevelSetting));
}

void SaveUndoLevel() {
  WriteSetting(kUndoLevelSetting, static_cast<std::uint32_t>(GetUndoLevel()));
}

TUndo::TUndo() {
  g_stores.PushFront(*this);
}

TUndo::~TUndo() {
  g_stores.Remove(*this);
}

void TUndo::Modified(std::uint32_t flags, std::int32_t kind) {
  pending_ |= flags;
  const std::uint32_t halves = undo_flag::kFirstHalf | undo_flag::kSecondHalf;
  if ((pending_ & halves) == halves || (pending_ & undo_flag::kNow) != 0) {
    Save(kind, true);
  }
}

void TUndo::Save(std::int32_t kind, bool shift) {
  std::unique_ptr<TUndoScript> script;
  try {
    script = MakeScript(kind);
  } catch (const std::bad_alloc&) {
    // Reported below, as a snapshot that could not be made.
  }
  pending_ = 0;
  if (script == nullptr) {
    ShowErrorMessage(Errors::kOutOfMemory, "Save region for Undo", kScriptFailureSize);
    return;
  }
  slots_[static_cast<std::size_t>(index_)] = std::move(script);
  if (shift) {
    if (index_ == 0) {
      // Everything moves one older; the two oldest fall off the end.
      slots_.back().reset();
      std::move_backward(slots_.begin(), slots_.end() - 2, slots_.end() - 1);
    } else {
      // The redo states go; the new state stays where it is, one above the
      // new current position.
      std::for_each(slots_.begin(), slots_.begin() + index_, [](auto& slot) { slot.reset(); });
      --index_;
    }
  }
  const int level = GetUndoLevel();
  std::for_each(slots_.begin() + level + 1, slots_.end(), [](auto& slot) { slot.reset(); });
}

void TUndo::Clear() {
  for (auto& slot : slots_) {
    slot.reset();
  }
  index_ = 0;
  pending_ = undo_flag::kNow;
}

void TUndo::FitToUndoLevel() {
  const int level = GetUndoLevel();
  if (index_ > level) {
    // Slot 0 holds the newest state: the first slots go to the end, where
    // the trim below empties them.
    std::rotate(slots_.begin(), slots_.begin() + (index_ - level), slots_.end());
    index_ = level;
  }
  std::for_each(slots_.begin() + level + 1, slots_.end(), [](auto& slot) { slot.reset(); });
}

void TUndo::MarkAllModified() {
  for (auto& slot : slots_) {
    if (slot != nullptr) {
      slot->SetModified(true);
    }
  }
}

const TUndoScript* TUndo::Slot(int slot) const {
  if (slot < 0 || slot >= kUndoSlotCount) {
    return nullptr;
  }
  return slots_[static_cast<std::size_t>(slot)].get();
}

void TUndo::SetIndex(int index) {
  index_ = std::clamp(index, 0, kMaxUndoLevel);
}

}  // namespace captrix
