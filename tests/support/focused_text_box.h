#pragma once

#include <memory>

#include "document/manager/object_manager.h"
#include "document/text/page_object.h"
#include "document/tree/graphic_object_node.h"
#include "editor/canvas/region_window.h"

namespace captrix::testing {

// A new empty text box of `rect` in the region of `canvas`, named "T",
// selected and focused, its caret at its top-left corner: where the keys
// and the text commands go. Its node belongs to the region.
inline TTreePageObject& AddFocusedTextBox(TTreeRegionWindow& canvas, const Rect& rect) {
  GObjectRef object =
      TGObject::Create(object_type::kTextBox, rect.left, rect.top, rect.right, rect.bottom);
  auto& box = static_cast<TPageObject&>(*object);
  box.caret = box.Page().SnapToCaret(TextPoint{rect.left, rect.top});
  box.anchor = box.caret;
  box.end = box.caret;
  TTreeObjectManager& objects = canvas.ObjectManager();
  auto* node = static_cast<TTreePageObject*>(objects.AddNode(
      objects.Root(),
      std::make_unique<TTreePageObject>("T", std::move(object), nullptr, tree_flag::kState1),
      true));
  objects.Select(node, select_mode::kOnly);
  objects.SetFocus(node, true, false);
  return *node;
}

}  // namespace captrix::testing
