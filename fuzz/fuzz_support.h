#pragma once

#include <cstdint>
#include <memory>
#include <span>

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

}  // namespace captrix::fuzzing
