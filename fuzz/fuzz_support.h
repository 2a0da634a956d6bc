#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/errors.h"
#include "engine/effects/effect.h"
#include "engine/effects/effect_kind_registry.h"
#include "engine/masks/mask_info.h"
#include "platform/storage/compound_storage.h"

namespace captrix::fuzzing {

// A stream of a new in-memory compound file holding `bytes`, positioned at
// its start. The file lives as long as the returned holder.
struct StreamOverBytes {
  std::unique_ptr<CompoundFile> file;
  std::unique_ptr<Storage> root;
  std::unique_ptr<Stream> stream;
};

inline StreamOverBytes MakeStream(std::span<const std::uint8_t> bytes) {
  StreamOverBytes holder;
  holder.file = CompoundFile::Create();
  holder.root = holder.file->Root();
  holder.root->CreateStream("Input", holder.stream);
  holder.stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()), nullptr);
  holder.stream->Seek(0, SeekOrigin::kSet, nullptr);
  return holder;
}

// A new effect of the kind that the input's first byte picks among the
// kinds; null for an empty input.
inline std::unique_ptr<TLBaseEffect> EffectPickedBy(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) {
    return nullptr;
  }
  return CreateEffectByKind(EffectKindCode(bytes[0] % EffectKindCount()));
}

// Uses an effect whose fields came from stored bytes as lists and dialogs
// do: compares a clone, passes both its records to a new effect of its
// kind and measures its reach.
inline void UseReadEffect(const TLBaseEffect& effect) {
  const std::unique_ptr<TLBaseEffect> clone = effect.Clone();
  static_cast<void>(*clone == effect);

  const std::unique_ptr<TLBaseEffect> other = CreateEffectByKind(GetEffectKind(&effect));
  std::vector<std::uint8_t> full(effect.FullRecordSize());
  if (effect.SaveToBuffer(full) == full.size()) {
    static_cast<void>(other->LoadFromBuffer(full));
  }
  std::vector<std::uint8_t> short_record(effect.ShortRecordSize());
  effect.GetShortRecord(short_record);
  try {
    other->SetShortRecord(short_record);
  } catch (const Errors&) {
  }
  static_cast<void>(*other == effect);

  MaskInfo mask;
  static_cast<void>(effect.GetExtents(mask));
}

}  // namespace captrix::fuzzing
