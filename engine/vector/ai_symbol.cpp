#include "engine/vector/ai_symbol.h"

namespace captrix {
namespace {

AISymbol* g_head = nullptr;

}  // namespace

AISymbol* AISymbol::Create() {
  return new AISymbol();
}

AISymbol* AISymbol::Head() {
  return g_head;
}

AISymbol::AISymbol() : next(g_head) {
  if (g_head != nullptr) {
    g_head->prev = this;
  }
  g_head = this;
}

AISymbol::~AISymbol() {
  DeleteContourList(contours);
  if (g_head == this) {
    g_head = next;
  } else if (prev != nullptr) {
    prev->next = next;
  }
  if (next != nullptr) {
    next->prev = prev;
  }
}

void AISymbol::Release() {
  if (--refCount < 1) {
    delete this;
  }
}

}  // namespace captrix
