#include "engine/effects/texture_effects.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "engine/core/errors.h"

namespace captrix {
namespace {

constexpr std::int32_t kObjectReference = 0x22;
constexpr std::int32_t kTileBothWays = 0x55;

std::int32_t MaskedFlags(std::uint32_t flags) {
  return static_cast<std::int32_t>(flags & kTextureFlagsMask);
}

// Sets `file_name` (not null) on `effect`; see SetTextureFile.
template <typename Effect>
int SetTextureName(Effect& effect, std::string_view file_name, bool load_now,
                   TLTexture::FailureReport report = TLTexture::FailureReport::kShown) {
  try {
    TextureRef loaded;
    if (load_now) {
      // Loaded apart from every shared texture: a failure then costs nobody
      // their name, and holds no reference.
      loaded = TLTexture::MakeUnlisted(file_name);
      if (const int code = loaded->Load(report); code != 0) {
        return code;
      }
    }
    TextureRef texture = SharedTexture(file_name);
    if (loaded) {
      texture->TakePixelsFrom(*loaded);
    }
    effect.SetColorFunction(std::move(texture));
    return 0;
  } catch (const std::bad_alloc&) {
    return Errors::kOutOfMemory;
  }
}

}  // namespace

template <typename Kind, typename Base>
TextureEffectKind<Kind, Base>::TextureEffectKind() {
  this->SetPlacementReference(kObjectReference);
  this->SetPlacementMode(kTileBothWays);
  try {
    TextureRef texture = SharedTexture({});
    if (texture->Load() == 0) {
      this->SetColorFunction(std::move(texture));
    }
  } catch (const std::bad_alloc&) {
    // Without a texture the effect draws nothing.
  }
}

template <typename Kind, typename Base>
TLTexture* TextureEffectKind<Kind, Base>::Texture() const {
  TLColorFunction* function = this->ColorFunction();
  return function != nullptr && function->IsA(classes::TLTexture)
             ? static_cast<TLTexture*>(function)
             : nullptr;
}

template <typename Kind, typename Base>
int TextureEffectKind<Kind, Base>::SetTextureFile(const char* file_name, bool load_now,
                                                  TLTexture::FailureReport report) {
  if (file_name == nullptr) {
    return Errors::kBadParameter;
  }
  return SetTextureName(*this, file_name, load_now, report);
}

template <typename Kind, typename Base>
void TextureEffectKind<Kind, Base>::GetTextureParams(TextureParams& params) const {
  params.flags = static_cast<std::uint32_t>(this->PlacementMode());
  params.file_name.fill(0);
  if (const TLTexture* texture = Texture()) {
    const std::string name = texture->FileName();
    std::copy_n(name.begin(), std::min(name.size(), params.file_name.size()),
                params.file_name.begin());
  }
  params.terminator = 0;
}

template <typename Kind, typename Base>
void TextureEffectKind<Kind, Base>::SetTextureParams(const TextureParams& params, bool load_now) {
  this->SetPlacementMode(MaskedFlags(params.flags));
  const std::string_view name(params.file_name.data(),
                              strnlen(params.file_name.data(), params.file_name.size()));
  SetTextureName(*this, name, load_now);
}

template <typename Kind, typename Base>
void TextureEffectKind<Kind, Base>::SetShortRecord(std::span<const std::uint8_t> in) {
  ReadKeepingSharedTextures([this, in] { Base::SetShortRecord(in); });
}

template <typename Kind, typename Base>
void TextureEffectKind<Kind, Base>::ReadFullRecord(std::span<const std::uint8_t> in) {
  ReadKeepingSharedTextures([this, in] { Base::ReadFullRecord(in); });
}

template <typename Kind, typename Base>
template <typename Read>
void TextureEffectKind<Kind, Base>::ReadKeepingSharedTextures(Read&& read) {
  TLTexture* const current = Texture();
  if (current == nullptr) {
    read();
    return;
  }
  // The record is read into a private texture; the shared one would carry
  // the new name to every effect that shares it.
  ColorFunctionRef kept = ColorFunctionRef::Share(current);
  const std::string current_name = current->FileName();
  // The effect holds the only reference, so that the read changes the
  // scratch texture itself rather than a private copy of it.
  this->SetColorFunction(TLTexture::MakeUnlisted(current_name));
  const TLTexture* const scratch = Texture();
  try {
    read();
  } catch (...) {
    this->SetColorFunction(std::move(kept));
    throw;
  }
  // A relative name read from a document is found beside that document.
  const std::string name = TexturesBeside::NameAsRead(scratch->FileName());
  if (name == current_name) {
    this->SetColorFunction(std::move(kept));
    return;
  }
  try {
    this->SetColorFunction(SharedTexture(name));
  } catch (const std::bad_alloc&) {
    // The private texture serves alone; it loads on its first pass.
  }
}

void TLNTextureEffect::SetTextureFlags(std::uint32_t flags) {
  SetPlacementMode(MaskedFlags(flags));
}

template class TextureEffectKind<TLNTextureEffect, TLFlatFillEffect>;
template class TextureEffectKind<TLNOutlineTextureEffect, TLFlatStripeEffect>;
template class TextureEffectKind<TLNGlowTextureEffect, TLFlatGlowEffect>;

}  // namespace captrix
