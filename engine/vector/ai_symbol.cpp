#include "engine/vector/ai_symbol.h"

namespace captrix {
namespace {

ProcessList<AISymbol> g_symbols;

}  // namespace

AISymbolRef AISymbol::Create() {
  return AISymbolRef::Adopt(new AISymbol());
}

AISymbol* AISymbol::First() {
  return g_symbols.First();
}

AISymbol::AISymbol() {
  g_symbols.PushFront(*this);
}

AISymbol::~AISymbol() {
  DeleteContourList(contours);
  g_symbols.Remove(*this);
}

void AISymbol::ReleaseReference() {
  if (--reference_count_ < 1) {
    delete this;
  }
}

}  // namespace captrix
