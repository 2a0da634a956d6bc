#pragma once

// Shared items and checks for the tests of the document files.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "document/objects/graphic_object.h"
#include "document/streams/stream_records.h"
#include "document/tree/graphic_object_node.h"
#include "document/tree/tree_manager.h"
#include "engine/effects/effect_kind_registry.h"
#include "engine/effects/effect_list.h"
#include "engine/masks/font.h"
#include "engine/vector/ai_symbol.h"
#include "platform/storage/compound_storage.h"
#include "tests/document/files/record_bytes.h"

namespace captrix::testing {

// The object nodes of `manager`'s tree, in tree order.
inline std::vector<TTreeGObject*> ObjectNodes(const TTreeManager& manager) {
  std::vector<TTreeGObject*> nodes;
  for (TTreeObject* node = manager.Root(); node != nullptr; node = manager.NextInTree(node)) {
    if (TTreeGObject* object_node = AsObjectNode(node); object_node != nullptr) {
      nodes.push_back(object_node);
    }
  }
  return nodes;
}

inline FontRef TestFont(const char* face, std::int32_t height, std::int32_t weight = 0) {
  LOGFONTA font{};
  font.lfHeight = height;
  font.lfWeight = weight;
  std::strncpy(font.lfFaceName, face, sizeof font.lfFaceName - 1);
  return TLFont::Acquire(font, 0, 100, 100);
}

// A list of one effect of `kind` (one list per kind, shared).
inline EffectListRef TestEffects(std::uint32_t kind) {
  EffectChain chain;
  chain.InsertAfter(CreateEffectByKind(kind), nullptr);
  return TLNEffectList::Intern(std::move(chain));
}

// A closed triangle of size `size`.
inline AISymbolRef TestSymbol(float size) {
  AISymbolRef symbol = AISymbol::Create();
  symbol->width = size;
  symbol->height = size;
  symbol->contours = std::make_unique<FloatContour>(0.0f, 0.0f);
  symbol->contours->AppendNode(std::make_unique<FloatVector>(size, 0.0f));
  symbol->contours->AppendNode(std::make_unique<FloatVector>(size, size));
  symbol->contours->AppendNode(std::make_unique<FloatVector>(0.0f, 0.0f));
  symbol->contours->orientation = 1;
  return symbol;
}

// How many shared items live, and whether any still carries a saved index:
// a load or save leaves both as it found them.
struct LiveItems {
  std::size_t objects = 0;
  std::size_t lists = 0;
  std::size_t symbols = 0;
  std::size_t fonts = 0;
  std::size_t indexed = 0;

  static LiveItems Count() {
    LiveItems live;
    for (const TGObject* o = TGObject::First(); o != nullptr; o = o->Next()) {
      ++live.objects;
      live.indexed += o->SavedIndex() != 0;
    }
    for (const TLNEffectList* l = TLNEffectList::First(); l != nullptr; l = l->Next()) {
      ++live.lists;
      live.indexed += l->SavedIndex() != 0;
    }
    for (const AISymbol* s = AISymbol::First(); s != nullptr; s = s->Next()) {
      ++live.symbols;
      live.indexed += s->SavedIndex() != 0;
    }
    for (const TLFont* f = TLFont::First(); f != nullptr; f = f->Next()) {
      ++live.fonts;
      live.indexed += f->SavedIndex() != 0;
    }
    return live;
  }
  bool operator==(const LiveItems&) const = default;
};

inline void PrintTo(const LiveItems& live, std::ostream* out) {
  *out << "{objects " << live.objects << ", lists " << live.lists << ", symbols " << live.symbols
       << ", fonts " << live.fonts << ", indexed " << live.indexed << "}";
}

// A stream holding `bytes`, positioned at its start, with a record reader.
class BytesStream {
 public:
  explicit BytesStream(const RecordBytes& bytes) : file_(CompoundFile::Create()) {
    root_ = file_->Root();
    root_->CreateStream("Records", stream_);
    stream_->Write(bytes.bytes().data(), static_cast<std::uint32_t>(bytes.size()), nullptr);
    stream_->Seek(0, SeekOrigin::kSet, nullptr);
    reader_ = std::make_unique<RecordReader>(*stream_);
  }
  RecordReader& Reader() { return *reader_; }
  std::uint64_t Position() { return reader_->Position(); }

 private:
  std::unique_ptr<CompoundFile> file_;
  std::unique_ptr<Storage> root_;
  std::unique_ptr<Stream> stream_;
  std::unique_ptr<RecordReader> reader_;
};

// An empty stream to write records into, and what it holds.
class WrittenStream {
 public:
  WrittenStream() : file_(CompoundFile::Create()) {
    root_ = file_->Root();
    root_->CreateStream("Records", stream_);
    writer_ = std::make_unique<RecordWriter>(*stream_);
  }
  RecordWriter& Writer() { return *writer_; }
  Stream& GetStream() { return *stream_; }
  std::vector<std::uint8_t> Bytes() { return StreamBytes(*stream_); }

 private:
  std::unique_ptr<CompoundFile> file_;
  std::unique_ptr<Storage> root_;
  std::unique_ptr<Stream> stream_;
  std::unique_ptr<RecordWriter> writer_;
};

// The format failure's code when `action` raises one, else 0.
template <typename Action>
HResult FormatFailureOf(Action&& action) {
  try {
    action();
  } catch (const FormatFailure& failure) {
    return failure.Code();
  }
  return hr::kOk;
}

}  // namespace captrix::testing
