#pragma once

#include <QString>
#include <string>
#include <string_view>

class QLineEdit;

namespace captrix {

// The sample fields of the Font dialog and the Effects List show the
// letters of a sample written in one font, its bytes codes of that font's
// code page. A symbol font's letters are its own drawings, which no
// Unicode letter names: the field shows its codes as the characters of the
// same numbers, drawn in the sample's face, as the region draws them.

// The text a sample field shows for `bytes` of `code_page`.
QString SampleFieldText(std::string_view bytes, int code_page);

// The bytes of `code_page` the field's `text` stands for; a letter the code
// page cannot hold becomes '?'.
std::string SampleFieldBytes(const QString& text, int code_page);

// The text a sample field shows for `letters` drawn in a font of
// `code_page`: the letters; a symbol font's own letters (U+F000 + code) as
// SampleFieldText shows its codes.
QString SampleFieldLetters(std::u32string_view letters, int code_page);

// The letters the field's `text` stands for, read as SampleFieldLetters
// shows them.
std::u32string SampleFieldLettersOf(const QString& text, int code_page);

// Draws `field` in `face` (a face name of the ANSI code page) when
// `code_page` is the symbol code page, in the field's usual font otherwise.
void SetSampleFieldFace(QLineEdit& field, std::string_view face, int code_page);

}  // namespace captrix
