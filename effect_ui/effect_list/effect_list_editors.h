#pragma once

#include "shell/collection/style_editors.h"

namespace captrix {

// The effect list dialogs as the styles collections and, through the
// region editor's dialogs, the region's object commands open them.
// Installs itself for its lifetime; the application makes one at start-up.
// User-interface thread only.
class EffectListEditors final : public StyleEditors {
 public:
  EffectListEditors();
  ~EffectListEditors() override;
  EffectListEditors(const EffectListEditors&) = delete;
  EffectListEditors& operator=(const EffectListEditors&) = delete;

  bool EditTextEffects(QWidget* parent, EffectListRef& slot, std::uint32_t background,
                       const char* sample, TLFont& font) override;
  bool EditShapeEffects(QWidget* parent, EffectListRef& slot, std::uint32_t background,
                        const TGObject& shape) override;
};

}  // namespace captrix
