#include "document/files/shared/root_streams.h"

#include <memory>

#include "document/streams/effect_list_stream.h"
#include "document/streams/font_stream.h"
#include "document/streams/symbol_stream.h"

namespace captrix {
namespace {

constexpr char kFontStreamName[] = "Font Stream";
constexpr char kEffectListStreamName[] = "Effect List Stream";
constexpr char kSymbolStreamName[] = "AI Symbol Stream";

std::unique_ptr<Stream> Create(Storage& root, const char* name) {
  std::unique_ptr<Stream> stream;
  CheckStorage(root.CreateStream(name, stream));
  return stream;
}

std::unique_ptr<Stream> Open(Storage& root, const char* name) {
  std::unique_ptr<Stream> stream;
  CheckStorage(root.OpenStream(name, stream));
  return stream;
}

}  // namespace

void WriteRootStreams(Storage& root, const UsedResources& used) {
  WriteFontStream(Create(root, kFontStreamName).get(), used.fonts);
  WriteEffectListStream(Create(root, kEffectListStreamName).get(), used.lists);
  WriteSymbolStream(Create(root, kSymbolStreamName).get(), used.symbols);
}

void ReadRootStreams(Storage& root) {
  ReadFontStream(Open(root, kFontStreamName).get());
  ReadEffectListStream(Open(root, kEffectListStreamName).get());
  ReadSymbolStream(Open(root, kSymbolStreamName).get());
}

}  // namespace captrix
