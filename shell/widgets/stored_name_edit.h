#pragma once

#include <QString>
#include <QStringView>
#include <cstddef>
#include <string>
#include <string_view>

class QLabel;
class QLineEdit;

namespace captrix {

// Names as the widgets show and take them, through the one names
// conversion (platform/fonts/stored_names.h). A letter the names' code page
// cannot hold is refused where the name is typed, never stored as
// something else.

// `name` (bytes of the ANSI code page) as the letters it stands for.
QString StoredNameText(std::string_view name);

// `text` in the ANSI code page, cut to at most `max_bytes` bytes without
// splitting a character. Only for text StoredNameRefusal passed.
std::string StoredNameBytes(const QString& text, std::size_t max_bytes);

// The letters of `text` the ANSI code page cannot hold, each once, in the
// order they come; empty when it holds them all.
QString LettersNamesCannotHold(QStringView text);

// What the edit says when it refuses `letters`.
QString StoredNameRefusal(const QString& letters);

// Makes `edit` refuse any change that brings a letter names cannot hold:
// the edit keeps its text, beeps, and `message` (empty, with room of its
// own) says which letters and why, until the next change it takes.
void GuardStoredNameEdit(QLineEdit& edit, QLabel& message);

}  // namespace captrix
