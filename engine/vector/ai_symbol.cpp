/*
 * Keeps every AISymbol in one process-wide list: the constructor links a symbol in and the
 * destructor unlinks it. FindBySavedIndex hands the lookup the list's change count and a walk over
 * the list, and SetSavedIndex raises that count.
 */
#include "engine/vector/ai_symbol.h"

#include "engine/core/number_lookup.h"

namespace captrix {
namespace {

ProcessList<AISymbol> g_symbols;
NumberLookup<AISymbol> g_symbols_by_index;

}  // namespace

AISymbolRef AISymbol::Create() {
  return AISymbolRef::Adopt(new AISymbol());
}

AISymbol* AISymbol::First() {
  return g_symbols.First();
}

void AISymbol::SetSavedIndex(std::int32_t index) {
  // Only a real change raises the change count, so setting the same index again leaves it alone.
  if (saved_index_ != index) {
    saved_index_ = index;
    g_symbols.NoteChange();
  }
}

AISymbol* AISymbol::FindBySavedIndex(std::int32_t index) {
  return g_symbols_by_index.Find(index, g_symbols.Changes(), [](const auto& visit) {
    for (AISymbol* symbol = g_symbols.First(); symbol != nullptr; symbol = symbol->Next()) {
      visit(symbol->saved_index_, symbol);
    }
  });
}

AISymbol::AISymbol() {
  g_symbols.PushFront(*this);
}

AISymbol::~AISymbol() {
  DeleteContourList(contours);
  g_symbols.Remove(*this);
}

void AISymbol::ReleaseReference() {
  // The count starts at 1 in Create, so a single release with no AddReference destroys the symbol.
  if (--reference_count_ < 1) {
    delete this;
  }
}

}  // namespace captrix
