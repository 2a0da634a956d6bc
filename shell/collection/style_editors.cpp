/*
 * Holds the installed StyleEditors in one file-local pointer: installing overwrites it, and the
 * lookup returns it.
 */
#include "shell/collection/style_editors.h"

namespace captrix {
namespace {

StyleEditors* g_style_editors = nullptr;

}  // namespace

StyleEditors* InstalledStyleEditors() {
  return g_style_editors;
}

void InstallStyleEditors(StyleEditors* editors) {
  g_style_editors = editors;
}

}  // namespace captrix
