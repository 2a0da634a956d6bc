#pragma once

#include <QWidget>
#include <cstdint>

#include "effect_ui/drawers/light_order.h"
#include "engine/color/gradient_images.h"
#include "engine/effects/texture_effects.h"

namespace captrix {

// What an effect dialog's add-on needs of the single tool window of its
// kind: show it for a client, with a value to take by the show rules
// (flags 1 for a click, 3 for a double click), let a client go, and read
// the window's process-wide current value. The window tells its clients of
// changes, Apply and its closing by posted notices. User-interface thread
// only.
template <typename Value>
class ToolWindowLink {
 public:
  virtual ~ToolWindowLink() = default;
  virtual void Show(QWidget* client, int flags, const Value& value) = 0;
  virtual void RemoveClient(QWidget* client) = 0;
  virtual Value Current() const = 0;
};

using ColorToolLink = ToolWindowLink<std::uint32_t>;
using SunToolLink = ToolWindowLink<ShownLights>;
using FlatGradientToolLink = ToolWindowLink<TLFlatGradientImage::Corners>;
using LinearGradientToolLink = ToolWindowLink<TLinearGradientColorList>;
using TextureToolLink = ToolWindowLink<TextureParams>;

// The tool windows the effect dialogs can link to; null for a window the
// program does not have, whose box is then disabled.
struct EffectToolLinks {
  ColorToolLink* color = nullptr;
  SunToolLink* sun = nullptr;
  FlatGradientToolLink* flat_gradient = nullptr;
  LinearGradientToolLink* linear_gradient = nullptr;
  TextureToolLink* texture = nullptr;
};

// The installed links (the colour window's by default).
EffectToolLinks& InstalledToolLinks();

// The colour window as the colour add-on links to it.
class ColorWindowLink final : public ColorToolLink {
 public:
  void Show(QWidget* client, int flags, const std::uint32_t& colour) override;
  void RemoveClient(QWidget* client) override;
  std::uint32_t Current() const override;
};

}  // namespace captrix
