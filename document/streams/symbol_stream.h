#pragma once

#include <cstdint>

#include "document/streams/stream_records.h"
#include "document/streams/used_list.h"
#include "engine/vector/ai_symbol.h"

namespace captrix {

// "AI Symbol Stream": every vector symbol a document's objects use, once;
// objects refer to a symbol by its number in the stream (from 1).
namespace symbol_tags {
inline constexpr std::uint32_t kTable = 8000;
inline constexpr std::uint32_t kSymbol = 8001;
inline constexpr std::uint32_t kWidth = 8002;
inline constexpr std::uint32_t kHeight = 8003;
inline constexpr std::uint32_t kContour = 8101;
inline constexpr std::uint32_t kStartX = 8102;
inline constexpr std::uint32_t kStartY = 8103;
inline constexpr std::uint32_t kOrientation = 8104;
inline constexpr std::uint32_t kNode = 8201;
inline constexpr std::uint32_t kNodeKind = 8202;
inline constexpr std::uint32_t kNodeRecord = 8203;
}  // namespace symbol_tags

// Adds `symbol` to a document's used symbols unless it is there already.
inline void AddUsedSymbol(AISymbol* symbol, UsedList<AISymbol>& used) {
  used.Add(symbol);
}

// Writes the used symbols in list order and gives each its number as saved
// index. A null stream fails with hr::kPointer.
void WriteSymbolStream(Stream* stream, const UsedList<AISymbol>& used);

// Reads the stream. Each symbol read gets its number as saved index and
// holds one reference for the reader (see ReleaseReadSymbols); a symbol
// whose contours equal those of a symbol already in memory (saved index 0)
// is replaced by that one.
void ReadSymbolStream(Stream* stream);
// Reads the symbols of a table's payload of `length` bytes, numbered from
// 1 in their order, as ReadSymbolStream does.
void ReadSymbolTable(RecordReader& reader, std::int32_t length);

// The symbol with saved index `number`; null for 0 or a number none has.
AISymbol* FindSymbolByNumber(std::int32_t number);

// Before a document is written or read: every symbol's saved index to 0.
void ResetSymbolIndexes();
// After a document was read: every symbol with a saved index gets 0 and
// lets the reader's reference go (a symbol nothing took is destroyed).
void ReleaseReadSymbols();

}  // namespace captrix
