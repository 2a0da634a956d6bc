/*
 * Writes and reads the three shared root streams, each under a fixed name, in the same order in
 * both directions. Every stream is created or opened through helpers that raise a StorageFailure,
 * so a stream that is missing ends the read before any later stream is touched.
 */
#include "document/files/shared/root_streams.h"

#include <memory>

#include "document/files/shared/storage_streams.h"
#include "document/streams/effect_list_stream.h"
#include "document/streams/font_stream.h"
#include "document/streams/symbol_stream.h"

namespace captrix {
namespace {

constexpr char kFontStreamName[] = "Font Stream";
constexpr char kEffectListStreamName[] = "Effect List Stream";
constexpr char kSymbolStreamName[] = "AI Symbol Stream";

}  // namespace

void WriteRootStreams(Storage& root, const UsedResources& used) {
  // The temporary owns each stream. `.get()` lends it to the writer, and the stream is freed at
  // the end of the statement, after its writer returns.
  WriteFontStream(CreateNamedStream(root, kFontStreamName).get(), used.fonts);
  WriteEffectListStream(CreateNamedStream(root, kEffectListStreamName).get(), used.lists);
  WriteSymbolStream(CreateNamedStream(root, kSymbolStreamName).get(), used.symbols);
}

void ReadRootStreams(Storage& root) {
  ReadFontStream(OpenNamedStream(root, kFontStreamName).get());
  ReadEffectListStream(OpenNamedStream(root, kEffectListStreamName).get());
  ReadSymbolStream(OpenNamedStream(root, kSymbolStreamName).get());
}

}  // namespace captrix
