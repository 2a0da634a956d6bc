#include "effect_ui/colour_dialog/show_colour_dialog.h"

#include <QPointer>

#include "effect_ui/colour_dialog/colour_state.h"
#include "effect_ui/colour_dialog/new_colour_dialog.h"
#include "shell/tool_dialogs/tool_dialog_state.h"
#include "shell/tool_dialogs/tool_show_rules.h"

namespace captrix {
namespace {

QPointer<TNewColorDialog> g_open_dialog;

// The modal variant: visible, ended by OK and Cancel as a dialog.
constexpr std::uint32_t kModalFlags = kTdVisible | kTdPlainButtons;

}  // namespace

TNewColorDialog* OpenColorDialog() {
  return g_open_dialog.data();
}

void ForgetColorDialog(const TNewColorDialog* dialog) {
  if (g_open_dialog.data() == dialog) {
    g_open_dialog = nullptr;
  }
}

TNewColorDialog* ShowColorDialog(QWidget* client, int flags, std::uint32_t colour, int resource_id,
                                 std::uint32_t tool_flags, bool fresh) {
  const bool take = TakesPassedValue(flags, g_open_dialog.data());
  if (fresh && !g_open_dialog.isNull()) {
    TNewColorDialog* open = g_open_dialog.data();
    g_open_dialog = nullptr;
    open->close();
  }
  if (g_open_dialog.isNull()) {
    const std::uint32_t start = take ? colour : CurrentColorWord();
    // A modal window belongs to its caller, the tool window to the main
    // window; either is deleted by Qt when it closes.
    auto* dialog = new TNewColorDialog(fresh ? ToolWindowParent(client) : ToolWindowParent(),
                                       client, start, resource_id, tool_flags);
    g_open_dialog = dialog;
    if (fresh) {
      return dialog;
    }
    dialog->Create();
  } else if (take) {
    g_open_dialog->SetColor(colour, colour);
  }
  g_open_dialog->ShowForClient(client, flags);
  return g_open_dialog.data();
}

void RemoveColorClient(QWidget* client) {
  if (!g_open_dialog.isNull()) {
    g_open_dialog->RemoveClient(client);
  }
}

std::optional<std::uint32_t> RunModalColorWindow(QWidget* parent, std::uint32_t colour) {
  TNewColorDialog* dialog = ShowColorDialog(parent, kShowActivated | kShowTakesValue, colour,
                                            kColorModalResource, kModalFlags, true);
  if (dialog == nullptr) {
    return std::nullopt;
  }
  // The dialog deletes itself when it closes.
  if (dialog->Execute() != kIdOkButton) {
    return std::nullopt;
  }
  return CurrentColorWord();
}

std::optional<std::uint32_t> RunGridColorWindow(QWidget* parent, std::uint32_t colour) {
  auto* dialog = new TGridColorDialog(parent, colour, nullptr);  // deletes itself on close
  if (dialog->Execute() != kIdOkButton) {
    return std::nullopt;
  }
  return CurrentColorWord() & 0xFFFFFF;
}

}  // namespace captrix
