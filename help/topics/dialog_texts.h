#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "help/topics/help_topics.h"

namespace captrix {

// What one control does, keyed by the words on it exactly as the dialog
// declares them ('&' included), so that a renamed control is noticed.
struct ControlText {
  const char* words;
  const char* text;
};

// The words on a dialog's controls, from the declaration the dialog makes
// them from.
using ControlWordsOf = std::vector<std::string_view> (*)();

// A dialog's help page: its context id, caption and kind, where its
// controls' words come from, what it is for and how to use it
// (paragraphs parted by a blank line), and what each control does.
struct DialogText {
  int id;
  const char* caption;
  DialogKind kind;
  ControlWordsOf words;
  std::string text;
  std::vector<ControlText> controls;
};

// Every dialog, tool window and option page but the effect dialogs.
std::span<const DialogText> DialogTexts();

// What an effect kind draws, for the page of its dialog.
struct EffectKindText {
  std::uint32_t kind;
  const char* text;
};

// One row per effect kind.
std::span<const EffectKindText> EffectKindTexts();

// What the effect dialogs' controls do, shared by every kind's page.
std::span<const ControlText> EffectControlTexts();

// What every effect dialog's page says before the kind's own text.
extern const char* const kEffectDialogText;

}  // namespace captrix
