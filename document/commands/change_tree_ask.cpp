/*
 * Keeps the ask flag in a file-local variable that starts at the setting's default; a load reads
 * any nonzero value as true, and a save writes the flag back as 1 or 0.
 */
#include "document/commands/change_tree_ask.h"

namespace captrix {
namespace {

bool g_ask = kChangeTreeAskSetting.default_value != 0;

}  // namespace

bool ChangeTreeAsk() {
  return g_ask;
}

void SetChangeTreeAsk(bool ask) {
  g_ask = ask;
}

void LoadChangeTreeAsk() {
  g_ask = ReadSetting(kChangeTreeAskSetting) != 0;
}

void SaveChangeTreeAsk() {
  WriteSetting(kChangeTreeAskSetting, g_ask ? 1u : 0u);
}

}  // namespace captrix
