#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/effects/effect.h"
#include "engine/effects/effect_kind_registry.h"

namespace captrix {

// The text in the next scratch string.
const char* KindText(const char* text);

// The tail that later versions of the older record layouts appended: dialog
// position and width-to-cell flag, read when `record` holds 12 more bytes
// than its layout's `minimum`; otherwise the dialog is unplaced and the flag
// set.
void ReadOldTail(TLBaseEffect& effect, std::span<const std::uint8_t> record, std::size_t minimum);

// What every concrete kind adds to its base: cloning by its copy
// constructor, its names from the kind table, and its edit dialog.
// `Kind` declares kKindCode and kDialogResource.
template <typename Kind, typename Base>
class EffectKind : public Base {
 public:
  std::unique_ptr<TLBaseEffect> Clone() const override {
    return std::make_unique<Kind>(static_cast<const Kind&>(*this));
  }
  // Copies in the scratch strings.
  const char* GetCategory() const override {
    return KindText(FindEffectKind(Kind::kKindCode)->category);
  }
  const char* GetDisplayName() const override {
    return KindText(FindEffectKind(Kind::kKindCode)->display_name);
  }
  void CreateDialog(WindowHandle parent, WindowHandle preview, int cascade_index) override {
    this->MakeDialog(Kind::kKindCode, Kind::kDialogResource, parent, preview, cascade_index);
  }

 protected:
  EffectKind() { this->SetName(FindEffectKind(Kind::kKindCode)->name); }
  EffectKind(const EffectKind&) = default;
};

}  // namespace captrix
