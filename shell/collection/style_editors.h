#pragma once

#include <cstdint>

#include "engine/effects/effect_list.h"

class QWidget;

namespace captrix {

class TGObject;
class TLFont;

// The editors of the effect dialogs that a styles collection opens on one
// of its styles (its colour comes from the colour window, through the
// tool-window registry). The effect editors install them at start-up;
// without them the commands that need them beep. User-interface thread
// only.
class StyleEditors {
 public:
  virtual ~StyleEditors() = default;
  // The effect list dialog for text, on `list` (edited in place), with the
  // style's background, the sample's text and font; true on OK.
  virtual bool EditTextEffects(QWidget* parent, TLNEffectList& list, std::uint32_t background,
                               const char* sample, TLFont* font) = 0;
  // The effect list dialog for shapes, with `shape` as its preview.
  virtual bool EditShapeEffects(QWidget* parent, TLNEffectList& list, std::uint32_t background,
                                TGObject& shape) = 0;
};

// The installed editors, or null.
StyleEditors* InstalledStyleEditors();
// Installs `editors` (null removes them). The caller keeps them alive while
// installed.
void InstallStyleEditors(StyleEditors* editors);

}  // namespace captrix
