#pragma once

#include <memory>
#include <span>

#include "document/tree/tree_object.h"

namespace captrix {

// The object clipboard: copies of items (graphic groups and object nodes)
// in the order they were copied, shared by every region window of the
// process and never put on the system clipboard. The copies are detached:
// no parent, no region, not selected; pasting inserts clones of them, so
// one content can be pasted any number of times, into any region. The
// copies hold their graphic objects until the clipboard is cleared; the
// application clears it before it exits. User-interface thread only.

// The copies, first copied first.
std::span<const std::unique_ptr<TTreeObject>> ObjectClipboardItems();
bool IsObjectClipboardEmpty();
// Takes `copy` as the last one.
void AppendToObjectClipboard(std::unique_ptr<TTreeObject> copy);
// Deletes every copy.
void ClearObjectClipboard();

}  // namespace captrix
