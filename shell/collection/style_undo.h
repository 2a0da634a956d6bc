#pragma once

#include <cstdint>

#include "document/collection/clip_collection.h"
#include "document/undo/clip_undo.h"
#include "document/undo/undo_action_text.h"
#include "platform/services/ui_hooks.h"

namespace captrix {

// The actions a style records before it changes.
namespace style_undo_kind {
inline constexpr std::int32_t kRename = undo_kind::kChangeName + undo_kind::kStyleItem;
inline constexpr std::int32_t kBackground = undo_kind::kChangeBackground;
// Plus the sample's type code.
inline constexpr std::int32_t kEffectsBase = undo_kind::kChangeEffects;
inline constexpr std::int32_t kFont = undo_kind::kChangeFont + object_type::kTextBox;
}  // namespace style_undo_kind

// The undo of one style: its store of snapshots (sample, name, background)
// and the steps back and forth through them. A step puts the state it
// leaves into the current slot and takes the chosen one; modified flags
// are left to the caller. User-interface thread only.
class StyleUndo {
 public:
  // `style` must outlive this object.
  explicit StyleUndo(ClipStyle& style) : style_(style), store_(&style) {}
  StyleUndo(const StyleUndo&) = delete;
  StyleUndo& operator=(const StyleUndo&) = delete;

  // Records the state before a change (undo_flag, with the action).
  void Modified(std::uint32_t flags, std::int32_t kind) { store_.Modified(flags, kind); }

  // The slot above the current one holds a state within the undo depth.
  bool CanUndo() const;
  // The slot below the current one holds a state.
  bool CanRedo() const;
  // One step; true when a state was taken.
  bool Undo();
  bool Redo();
  // Steps to the state chosen in the multi-undo or multi-redo list, owned
  // by `parent`; true when a state was taken.
  bool MultiUndo(WindowHandle parent);
  bool MultiRedo(WindowHandle parent);

  const TUndo& Store() const { return store_; }

 private:
  // Takes the state of `slot`, which becomes the current one.
  void StepTo(int slot);

  ClipStyle& style_;
  TClipUndo store_;
};

}  // namespace captrix
