#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/color/texture.h"
#include "engine/effects/effect_kind.h"

namespace captrix {

// The texture settings that the texture effect dialogs and the texture tool
// window exchange with a texture effect.
struct TextureParams {
  std::uint32_t flags = 0;  // texture flags: horizontal mode in bits 0-2, vertical in 4-6
  std::array<char, kMaxTextureNameLength> file_name{};  // zero-padded, maybe unterminated
  char terminator = 0;
};
// The record's 265 bytes lie in this order; padding follows them.
static_assert(offsetof(TextureParams, file_name) == 4 &&
              offsetof(TextureParams, terminator) == 264);

// The texture flags keep these bits only.
inline constexpr std::uint32_t kTextureFlagsMask = 0x77;

// What the three texture kinds add to their flat base: a shared texture as
// the colour function, laid out over the object by default (reference word
// 0x22) and tiled both ways (texture flags, the placement mode word, 0x55),
// and the operations of the texture dialogs and tool window.
template <typename Kind, typename Base>
class TextureEffectKind : public EffectKind<Kind, Base> {
 public:
  // Takes the shared texture for `file_name` as the colour function and
  // returns 0; Errors::kBadParameter for a null name,
  // Errors::kOutOfMemory without memory. With `load_now` the file
  // is loaded first, so that a file that cannot be read is found now: its
  // code is returned, reported as `report` says, and the effect, and every
  // shared texture, stay as they were.
  int SetTextureFile(const char* file_name, bool load_now,
                     TLTexture::FailureReport report = TLTexture::FailureReport::kShown);
  // The texture flags and the texture's file name (empty without a texture).
  void GetTextureParams(TextureParams& params) const;
  // Stores the flags (masked) and sets the file as SetTextureFile does; a
  // failed load is reported by the loader.
  void SetTextureParams(const TextureParams& params, bool load_now);

  // The colour function when it is a texture, else null.
  TLTexture* Texture() const;

  // Records never rename the texture the effect shares: the stored name
  // takes the shared texture of that name instead.
  void SetShortRecord(std::span<const std::uint8_t> in) override;
  void ReadFullRecord(std::span<const std::uint8_t> in) override;

 protected:
  // The built-in texture, loaded; an effect whose texture cannot be loaded
  // has no colour function and draws nothing.
  TextureEffectKind();
  TextureEffectKind(const TextureEffectKind&) = default;

 private:
  // The texture flags keep kTextureFlagsMask's bits only.
  std::int32_t KeptMode(std::int32_t mode) const override {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(mode) & kTextureFlagsMask);
  }

  template <typename Read>
  void ReadKeepingSharedTextures(Read&& read);
};

// "Texture": fills the shape with an image.
class TLNTextureEffect final : public TextureEffectKind<TLNTextureEffect, TLFlatFillEffect> {
 public:
  static constexpr std::uint32_t kKindCode = effect_kind::kTexture;
  static constexpr int kDialogResource = 5900;

  TLNTextureEffect() = default;
  TLNTextureEffect(const TLNTextureEffect&) = default;
  const ClassRecord& ClassId() const override { return classes::TLNTextureEffect; }

  // Texture flags = flags & 0x77.
  void SetTextureFlags(std::uint32_t flags);
};

// "Outline Texture": an image in a band along the edge.
class TLNOutlineTextureEffect final
    : public TextureEffectKind<TLNOutlineTextureEffect, TLFlatStripeEffect> {
 public:
  static constexpr std::uint32_t kKindCode = effect_kind::kOutlineTexture;
  static constexpr int kDialogResource = 5920;

  TLNOutlineTextureEffect() = default;
  TLNOutlineTextureEffect(const TLNOutlineTextureEffect&) = default;
  const ClassRecord& ClassId() const override { return classes::TLNOutlineTextureEffect; }
};

// "Glow Texture": an image fading out around the shape. Painted in pass 0,
// unlike the colour glows.
class TLNGlowTextureEffect final
    : public TextureEffectKind<TLNGlowTextureEffect, TLFlatGlowEffect> {
 public:
  static constexpr std::uint32_t kKindCode = effect_kind::kGlowTexture;
  static constexpr int kDialogResource = 5930;

  TLNGlowTextureEffect() = default;
  TLNGlowTextureEffect(const TLNGlowTextureEffect&) = default;
  const ClassRecord& ClassId() const override { return classes::TLNGlowTextureEffect; }
};

}  // namespace captrix
