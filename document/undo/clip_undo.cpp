/*
 * Builds the kept states of a style tile: each snapshot takes a shared reference on the tile's
 * sample, its background colour and its style name, cut to kMaxStyleNameLength bytes.
 */
#include "document/undo/clip_undo.h"

#include <utility>

namespace captrix {

TClipUndoScript::TClipUndoScript(std::int32_t kind, GObjectRef sample, std::uint32_t background,
                                 std::string_view name)
    : TUndoScript(kind),
      sample_(std::move(sample)),
      background_(background),
      name_(name.substr(0, kMaxStyleNameLength)) {}

std::unique_ptr<TUndoScript> TClipUndo::MakeScript(std::int32_t kind) {
  if (window_ == nullptr) {
    // Without a tile there is no script, and Save reports a failed snapshot.
    return nullptr;
  }
  return std::make_unique<TClipUndoScript>(kind, GObjectRef::Share(window_->Sample()),
                                           window_->BackgroundColor(), window_->StyleName());
}

}  // namespace captrix
