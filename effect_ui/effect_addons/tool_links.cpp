/*
 * Supplies the process-wide table of tool window links, with only the colour window link filled
 * in, and forwards that link's three calls to the colour dialog functions.
 */
#include "effect_ui/effect_addons/tool_links.h"

#include "effect_ui/colour_dialog/colour_state.h"
#include "effect_ui/colour_dialog/new_colour_dialog.h"
#include "effect_ui/colour_dialog/show_colour_dialog.h"
#include "shell/tool_dialogs/tool_dialog_state.h"

namespace captrix {
namespace {

ColorWindowLink& DefaultColorLink() {
  static ColorWindowLink link;
  return link;
}

}  // namespace

EffectToolLinks& InstalledToolLinks() {
  // Built on first call; the other links stay null, so their boxes are disabled until they are
  // set.
  static EffectToolLinks links{&DefaultColorLink()};
  return links;
}

void ColorWindowLink::Show(QWidget* client, int flags, const std::uint32_t& colour) {
  ShowColorDialog(client, flags, colour, kColorToolResource, kToolWindowFlags, false);
}

void ColorWindowLink::RemoveClient(QWidget* client) {
  RemoveColorClient(client);
}

std::uint32_t ColorWindowLink::Current() const {
  return CurrentColorWord();
}

}  // namespace captrix
