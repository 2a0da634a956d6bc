#pragma once

#include <cstdint>

#include "engine/effects/effect_list.h"

class QWidget;

namespace captrix {

class TGObject;
class TLFont;

// The effect list dialogs that a styles collection opens on one of its
// styles and the region's object commands on an item. Each edits a copy of
// the list `slot` holds and, on OK (true), puts the result there: the
// edited list, or an equal one that already existed; the previews draw
// over `background`. The effect editors install them at start-up; without
// them the commands that need them beep. User-interface thread only.
class StyleEditors {
 public:
  virtual ~StyleEditors() = default;
  // The dialog for text: its preview draws `sample` (code-page bytes; the
  // program's sample text when empty or null) in `font`.
  virtual bool EditTextEffects(QWidget* parent, EffectListRef& slot, std::uint32_t background,
                               const char* sample, TLFont& font) = 0;
  // The dialog for shapes: its preview draws a copy of `shape`.
  virtual bool EditShapeEffects(QWidget* parent, EffectListRef& slot, std::uint32_t background,
                                const TGObject& shape) = 0;
};

// The installed editors, or null.
StyleEditors* InstalledStyleEditors();
// Installs `editors` (null removes them). The caller keeps them alive while
// installed.
void InstallStyleEditors(StyleEditors* editors);

}  // namespace captrix
