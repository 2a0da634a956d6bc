#pragma once

// What the document file targets share: a frame host that does nothing and
// the check that a read left no shared item behind.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <span>

#include "document/files/frame_host.h"
#include "document/files/shared/document_file.h"
#include "document/objects/graphic_object.h"
#include "engine/core/errors.h"
#include "engine/effects/effect_list.h"
#include "engine/masks/font.h"
#include "engine/vector/ai_symbol.h"

namespace captrix::fuzzing {

class SilentFrameHost final : public FrameHost {
 public:
  bool IsMaximized() const override { return false; }
  void MoveFrame(const Rect& /*rect*/) override {}
  void SetCaption(std::string_view /*caption*/) override {}
  void Show() override {}
  void Close() override {}
};

// The shared items alive; items still numbered count as a fault at once.
struct SharedItems {
  std::size_t objects = 0;
  std::size_t lists = 0;
  std::size_t symbols = 0;
  std::size_t fonts = 0;

  static SharedItems Count() {
    SharedItems items;
    for (const TGObject* o = TGObject::First(); o != nullptr; o = o->Next()) {
      ++items.objects;
      CheckUnnumbered(o->SavedIndex());
    }
    for (const TLNEffectList* l = TLNEffectList::First(); l != nullptr; l = l->Next()) {
      ++items.lists;
      CheckUnnumbered(l->SavedIndex());
    }
    for (const AISymbol* s = AISymbol::First(); s != nullptr; s = s->Next()) {
      ++items.symbols;
      CheckUnnumbered(s->SavedIndex());
    }
    for (const TLFont* f = TLFont::First(); f != nullptr; f = f->Next()) {
      ++items.fonts;
    }
    return items;
  }

  static void CheckUnnumbered(std::int32_t index) {
    if (index != 0) {
      std::abort();
    }
  }
};

// Once the document is gone, every item it made is gone too.
inline void CheckNothingLeft(const SharedItems& before) {
  const SharedItems after = SharedItems::Count();
  if (after.objects > before.objects || after.lists > before.lists ||
      after.symbols > before.symbols || after.fonts > before.fonts ||
      TLFont::FindByNumber(1) != nullptr) {
    std::abort();
  }
}

// Opens `bytes` as a compound file and has `load` read a document from its
// root into a document of its own, as the open commands do; once that
// document is gone, nothing it read may be left.
inline void FuzzDocumentRead(std::span<const std::uint8_t> bytes,
                             const std::function<HResult(Storage*, FrameHost*)>& load) {
  std::unique_ptr<CompoundFile> file;
  if (Failed(CompoundFile::OpenBytes(bytes, file))) {
    return;
  }
  const auto root = file->Root();
  const SharedItems before = SharedItems::Count();
  SilentFrameHost host;
  RunDocumentStep(Errors::kReadFailure, [&] { return load(root.get(), &host); });
  CheckNothingLeft(before);
}

}  // namespace captrix::fuzzing
