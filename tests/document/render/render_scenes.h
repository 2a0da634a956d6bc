#pragma once

// Scenes that exercise every part of a region's render, for the tests that
// draw them with render pools of several sizes: text with glyph masks to
// build, shapes and a vector symbol, every effect kind with its colour
// function (bevel tables, gradient tables, textures in every placement), on
// passes 0, 2 and 3, overlapping.

#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "document/objects/graphic_object.h"
#include "document/objects/shape_objects.h"
#include "document/render/object_bands.h"
#include "document/text/page_object.h"
#include "engine/effects/effect_kind_registry.h"
#include "engine/effects/effect_list.h"
#include "engine/effects/texture_effects.h"
#include "engine/masks/font.h"
#include "engine/masks/glyph_heap.h"
#include "engine/vector/ai_symbol.h"
#include "tests/engine/color/fake_image_importer.h"

namespace captrix::testing {

// The texture the scenes' texture effects load, 23 x 17 so that it tiles
// and scales unevenly.
inline constexpr std::string_view kSceneTexture = "weave.png";

inline void AddSceneTexture(FakeImageImporter& importer) {
  importer.Add(std::string(kSceneTexture), MakeImage(23, 17, [](int x, int y) {
                 return static_cast<std::uint32_t>((x * 11) << 16 | (y * 15) << 8 | (x ^ y) * 7);
               }));
}

// Objects drawn front to back, with the region they lie in.
struct RenderScene {
  Rect region;
  std::vector<GObjectRef> objects;

  std::vector<DrawnObject> Drawn() const {
    std::vector<DrawnObject> drawn;
    for (const GObjectRef& object : objects) {
      const Rect& own = object->Rectangle();
      drawn.push_back(DrawnObject{object.get(), ReferenceRects{region, own, own, own}});
    }
    return drawn;
  }
};

inline EffectListRef ListOf(std::vector<std::unique_ptr<TLBaseEffect>> effects) {
  EffectChain chain;
  for (std::unique_ptr<TLBaseEffect>& effect : effects) {
    chain.InsertAfter(std::move(effect), nullptr);
  }
  return TLNEffectList::Intern(std::move(chain));
}

inline std::unique_ptr<TLBaseEffect> Kind(std::uint32_t code) {
  return CreateEffectByKind(code);
}

// Where the scenes' textures come from: the fake importer's image, loaded
// at once, or a file a program loads when it renders.
struct SceneTexture {
  std::string name{kSceneTexture};
  bool load_now = true;
};

// A texture effect of `Effect` placed by `flags` (horizontal mode in bits
// 0-2, vertical in 4-6).
template <typename Effect>
std::unique_ptr<TLBaseEffect> Textured(std::uint32_t flags, const SceneTexture& texture) {
  auto effect = std::make_unique<Effect>();
  effect->SetTextureFile(texture.name.c_str(), texture.load_now);
  effect->SetPlacementMode(static_cast<std::int32_t>(flags));
  return effect;
}

// A text box of `text` (code page 1251, or that of `charset`) in DejaVu Sans
// Bold `height` pixels high, over `rect`, laid out centred.
inline GObjectRef SceneText(const Rect& rect, std::string_view text, std::int32_t height,
                            const EffectListRef& effects, std::uint8_t charset = kRussianCharset) {
  DefaultTextFont& defaults = DefaultTextFontSettings();
  defaults.font = LOGFONTA{};
  defaults.font.lfHeight = -height;
  defaults.font.lfWeight = 700;
  defaults.font.lfCharSet = charset;
  std::strcpy(defaults.font.lfFaceName, "DejaVu Sans");
  GObjectRef object =
      TGObject::Create(object_type::kTextBox, rect.left, rect.top, rect.right, rect.bottom);
  auto& box = static_cast<TPageObject&>(*object);
  TLPage& page = box.Page();
  TLParagraph& paragraph = *page.Paragraphs().First();
  paragraph.format.alignment = text_align::kCentre;
  std::int32_t position = 0;
  for (const char letter : text) {
    paragraph.InsertSymbols(static_cast<std::uint8_t>(letter), 1, box.CurrentFont(), effects.get(),
                            position++, page.WrapWidth());
  }
  page.Layout(rect.Width());
  return object;
}

inline GObjectRef SceneShape(std::int32_t type, const Rect& rect, const EffectListRef& effects,
                             AISymbol* symbol = nullptr) {
  GObjectRef object = TGObject::Create(type, rect.left, rect.top, rect.right, rect.bottom, symbol);
  object->SetEffectList(effects.get());
  return object;
}

// A five-pointed star as a vector symbol, 100 x 100 units.
inline AISymbolRef StarSymbol() {
  AISymbolRef symbol = AISymbol::Create();
  auto contour = std::make_unique<FloatContour>(0.0f, 50.0f);
  constexpr float kPoints[][2] = {{12, 15},   {48, 15},  {19, -6},  {30, -48}, {0, -22},
                                  {-30, -48}, {-19, -6}, {-48, 15}, {-12, 15}, {0, 50}};
  for (const auto& point : kPoints) {
    contour->AppendNode(std::make_unique<FloatVector>(point[0], point[1]));
  }
  contour->ComputeOrientation();
  symbol->contours = std::move(contour);
  symbol->width = 100.0f;
  symbol->height = 100.0f;
  return symbol;
}

// Every effect kind on text, shapes and a vector symbol over a region
// `width` x `height`, overlapping, the textures in tile, scale, centre,
// left and right placements.
inline RenderScene EveryEffectKindScene(std::int32_t width, std::int32_t height,
                                        const SceneTexture& texture = {}) {
  RenderScene scene;
  scene.region = Rect{0, 0, width, height};
  const auto at = [width, height](int left, int top, int right, int bottom) {
    return Rect{width * left / 100, height * top / 100, width * right / 100, height * bottom / 100};
  };
  std::vector<std::unique_ptr<TLBaseEffect>> text_effects;
  text_effects.push_back(Kind(1110));  // Fill 3D-color
  text_effects.push_back(Kind(1210));  // Outline 3D-color
  text_effects.push_back(Kind(2200));  // Outline Glow
  text_effects.push_back(Kind(4100));  // Shadow
  scene.objects.push_back(SceneText(at(2, 2, 98, 45), "Ab\xC6 5", std::max(12, height / 5),
                                    ListOf(std::move(text_effects))));

  std::vector<std::unique_ptr<TLBaseEffect>> second_text;
  second_text.push_back(Kind(1100));  // Fill Color
  second_text.push_back(Kind(1200));  // Outline
  second_text.push_back(Kind(2100));  // Glow
  second_text.push_back(Kind(1300));  // Bevel
  second_text.push_back(Kind(4200));  // Fuzzy Shadow
  scene.objects.push_back(SceneText(at(10, 50, 90, 95), "Wy,g", std::max(10, height / 6),
                                    ListOf(std::move(second_text))));

  std::vector<std::unique_ptr<TLBaseEffect>> rect_effects;
  rect_effects.push_back(Kind(5000));  // 4-point Gradient
  rect_effects.push_back(Kind(5100));  // Outline 4-point Gradient
  rect_effects.push_back(Textured<TLNGlowTextureEffect>(0x55, texture));
  scene.objects.push_back(
      SceneShape(object_type::kRectangle, at(5, 10, 40, 60), ListOf(std::move(rect_effects))));

  std::vector<std::unique_ptr<TLBaseEffect>> round_effects;
  round_effects.push_back(Kind(1310));  // Rounded Bevel
  round_effects.push_back(Kind(6110));  // Outline Horizontal Gradient
  round_effects.push_back(Kind(4200));  // Fuzzy Shadow
  scene.objects.push_back(SceneShape(object_type::kRoundRectangle, at(30, 30, 80, 75),
                                     ListOf(std::move(round_effects))));

  std::vector<std::unique_ptr<TLBaseEffect>> oval_effects;
  oval_effects.push_back(Kind(6000));  // Radial Gradient
  oval_effects.push_back(Kind(6100));  // Horizontal Gradient
  scene.objects.push_back(
      SceneShape(object_type::kOval, at(55, 5, 95, 55), ListOf(std::move(oval_effects))));

  std::vector<std::unique_ptr<TLBaseEffect>> line_effects;
  line_effects.push_back(Kind(6200));  // Vertical Gradient
  line_effects.push_back(Kind(6210));  // Outline Vertical Gradient
  scene.objects.push_back(SceneShape(object_type::kHorizontalLine, at(0, 80, 100, 88),
                                     ListOf(std::move(line_effects))));

  std::vector<std::unique_ptr<TLBaseEffect>> bar_effects;
  bar_effects.push_back(Textured<TLNTextureEffect>(0x44, texture));         // scaled
  bar_effects.push_back(Textured<TLNOutlineTextureEffect>(0x21, texture));  // left, centred
  scene.objects.push_back(
      SceneShape(object_type::kVerticalLine, at(45, 0, 60, 100), ListOf(std::move(bar_effects))));

  std::vector<std::unique_ptr<TLBaseEffect>> star_effects;
  star_effects.push_back(Textured<TLNTextureEffect>(0x33, texture));  // right, bottom
  star_effects.push_back(Kind(1200));
  const AISymbolRef star = StarSymbol();
  scene.objects.push_back(SceneShape(object_type::kVectorSymbol, at(65, 45, 97, 97),
                                     ListOf(std::move(star_effects)), star.get()));
  return scene;
}

// Frees every glyph mask, as if none had been built yet.
inline void EvictEveryGlyphMask() {
  while (TLFont::EvictOldestGlyph()) {
  }
}

}  // namespace captrix::testing
