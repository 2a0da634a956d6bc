#pragma once

#include <QString>
#include <cstdint>
#include <optional>

class QInputMethodEvent;
class QKeyEvent;

namespace captrix {

class TTreeObjectManager;

// Turning the keys a region window receives into the key codes and
// character bytes that text editing takes.

// The key code (vk::) of a key that edits or moves through text as a key,
// not as a character: Delete, Enter, Space, Backspace, the arrows, Home and
// End. None for any other key.
std::optional<std::uint32_t> TextEditKeyCode(int qt_key);

// Gives a key press to the focused text box of `objects`: the editing keys
// with their repeat count as keys, other text as letters (see
// TypeTextIntoText). Any character key pressed with Ctrl or Alt (Space
// included) beeps and types nothing: those keys never type. False when no
// selected text box has the focus or the key carries nothing to type, so
// that the window may use it. User-interface thread only.
bool TypeKeyIntoText(TTreeObjectManager& objects, const QKeyEvent& event);

// Types `text` into the focused text box: each letter in the script of the
// font at the caret, or where that lacks it in the same face in a script
// that holds it; a letter no script holds types its look-alike, said in the
// status bar, or where it has none types nothing and shows a message (see
// TTreeObjectManager::TextLetter). Control codes go as the keys they are.
void TypeTextIntoText(TTreeObjectManager& objects, const QString& text, std::uint32_t repeat);

// Types the text an input method (dead keys, compose, a language's input
// method) committed, as TypeTextIntoText. False when no selected text box
// has the focus. User-interface thread only.
bool CommitTextIntoText(TTreeObjectManager& objects, const QInputMethodEvent& event);

}  // namespace captrix
