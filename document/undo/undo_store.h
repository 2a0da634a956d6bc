#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/process_list.h"
#include "engine/support/setting.h"

namespace captrix {

// How many states the undo store keeps: the live position and 100 more.
inline constexpr int kUndoSlotCount = 101;
// The deepest "UndoLevel" that fits the slots.
inline constexpr int kMaxUndoLevel = kUndoSlotCount - 1;

// How many states back undo reaches.
inline constexpr Setting<std::uint32_t> kUndoLevelSetting{"APPLICATION", "UndoLevel", 16};

// The process-wide undo depth, 0 to kMaxUndoLevel (16 at start).
int GetUndoLevel();
// Takes `level` held within 0 to kMaxUndoLevel and brings every undo store
// within it (TUndo::FitToUndoLevel).
void SetUndoLevel(std::int64_t level);
// Reads the depth from its setting, held within range: a stored value
// outside it would reach beyond the slots.
void LoadUndoLevel();
void SaveUndoLevel();

// What the bits of Modified's flags ask for.
namespace undo_flag {
// The two halves of a change: the snapshot is taken once both have come.
inline constexpr std::uint32_t kFirstHalf = 1;
inline constexpr std::uint32_t kSecondHalf = 2;
// A snapshot now.
inline constexpr std::uint32_t kNow = 4;
}  // namespace undo_flag

// One state of a document, as the undo store keeps it: the action about to
// change it and the modified flag to give back with it. The documents'
// stores derive the state itself. User-interface thread only.
class TUndoScript {
 public:
  explicit TUndoScript(std::int32_t kind) : kind_(kind) {}
  virtual ~TUndoScript() = default;
  TUndoScript(const TUndoScript&) = delete;
  TUndoScript& operator=(const TUndoScript&) = delete;

  // The action code (undo_action_text.h).
  std::int32_t Kind() const { return kind_; }
  bool Modified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }

 private:
  std::int32_t kind_;
  bool modified_ = false;
};

// A document's undo store: a ring of kUndoSlotCount snapshots around a
// current position, not a stack. The slot at the position stands for the
// live document; older states lie above it, newer (redo) states below.
// Snapshots beyond the undo depth are dropped on every save and whenever
// the depth changes. Every living store stands in a process-wide list.
// User-interface thread only.
class TUndo : public ProcessListItem<TUndo> {
 public:
  TUndo();
  virtual ~TUndo();
  TUndo(const TUndo&) = delete;
  TUndo& operator=(const TUndo&) = delete;

  // Gathers `flags` (undo_flag) and takes a shifted snapshot for `kind`
  // once both halves have come, or at once for kNow.
  void Modified(std::uint32_t flags, std::int32_t kind);
  // Takes a snapshot into the current slot. With `shift`, the store then
  // moves on: the redo states are dropped and the current slot left empty.
  // A failed snapshot is reported and changes nothing else.
  void Save(std::int32_t kind, bool shift);
  // Drops every snapshot; the next Modified takes one whatever its flags.
  void Clear();
  // After a save: returning to any kept state marks the document changed.
  void MarkAllModified();
  // Brings the store within the undo depth: a current position beyond it
  // moves down to it with the states nearest the live one (the redo states
  // farthest from it go), and the slots beyond the depth are emptied, so
  // that undo and redo reach only states they can restore.
  void FitToUndoLevel();

  // The snapshot in `slot`, or null (also for a slot out of range).
  const TUndoScript* Slot(int slot) const;
  int Index() const { return index_; }
  // Moves the current position, held within the slots.
  void SetIndex(int index);
  std::uint32_t Pending() const { return pending_; }
  void SetPending(std::uint32_t flags) { pending_ = flags; }

 protected:
  // A snapshot of the document's current state, or null when there is no
  // document to take one of.
  virtual std::unique_ptr<TUndoScript> MakeScript(std::int32_t kind) = 0;

 private:
  std::array<std::unique_ptr<TUndoScript>, kUndoSlotCount> slots_;
  int index_ = 0;
  std::uint32_t pending_ = 0;
};

}  // namespace captrix
