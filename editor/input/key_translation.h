#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>

class QKeyEvent;

namespace captrix {

class TTreeObjectManager;

// Turning the keys a region window receives into the key codes and
// character bytes that text editing takes.

// The key code (vk::) of a key that edits or moves through text as a key,
// not as a character: Delete, Enter, Space, Backspace, the arrows, Home and
// End. None for any other key.
std::optional<std::uint32_t> TextEditKeyCode(int qt_key);

// `text` in `code_page`, each character as its byte, or its lead byte then
// its trail byte; none when the code page cannot hold one of them.
std::optional<std::string> TextToCodePageBytes(const QString& text, int code_page);

// Gives a key press to the focused text box of `objects`: the editing keys
// with their repeat count as keys, other text as characters of the code
// page of the font at the caret. A character that code page cannot hold
// beeps and types nothing, and so does any character key pressed with Ctrl
// or Alt (Space included): those keys never type. False when no selected
// text box has the focus or the key carries nothing to type, so that the
// window may use it. User-interface thread only.
bool TypeKeyIntoText(TTreeObjectManager& objects, const QKeyEvent& event);

}  // namespace captrix
