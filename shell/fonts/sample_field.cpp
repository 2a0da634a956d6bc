/*
 * Converts between what a sample field shows and a sample's bytes in a code page, and between
 * Unicode letters and the shown text. Code pages other than the symbol one go through
 * CodePageToUtf8 and Utf8ToCodePage. For the symbol code page, byte c is shown as the character
 * numbered c, and the letter U+F000 + c is shown the same way. SetSampleFieldFace then draws such
 * text in the sample's own face, so the field shows that font's drawings.
 */
#include "shell/fonts/sample_field.h"

#include <QFont>
#include <QLineEdit>

#include "platform/fonts/code_page.h"
#include "platform/fonts/face_names.h"

namespace captrix {

QString SampleFieldText(std::string_view bytes, int code_page) {
  if (code_page != kSymbolCodePage) {
    return QString::fromStdString(CodePageToUtf8(code_page, bytes));
  }
  QString text;
  for (const char byte : bytes) {
    // The byte goes through uint8_t first, so byte 0xE9 becomes U+00E9 instead of a sign-extended
    // negative char.
    text += QChar(static_cast<char16_t>(static_cast<std::uint8_t>(byte)));
  }
  return text;
}

std::string SampleFieldBytes(const QString& text, int code_page) {
  if (code_page != kSymbolCodePage) {
    return Utf8ToCodePage(code_page, text.toStdString());
  }
  std::string bytes;
  for (const char32_t character : text.toUcs4()) {
    // The characters the field shows, or the private-use ones a symbol
    // font's codes stand for elsewhere.
    if (character < 0x100) {
      bytes += static_cast<char>(character);
    } else if (const std::optional<std::uint16_t> code = UnicodeToCode(code_page, character)) {
      bytes += static_cast<char>(*code);
    } else {
      bytes += '?';
    }
  }
  return bytes;
}

namespace {

// A symbol font's code c stands for the letter U+F000 + c.
constexpr char32_t kSymbolLetters = 0xF000;

}  // namespace

QString SampleFieldLetters(std::u32string_view letters, int code_page) {
  std::u32string shown(letters);
  if (code_page == kSymbolCodePage) {
    for (char32_t& letter : shown) {
      // U+F041 becomes U+0041 and shows as 'A' in the symbol face; letters outside U+F000..U+F0FF
      // stay as they are.
      if (letter >= kSymbolLetters && letter < kSymbolLetters + 0x100) {
        letter -= kSymbolLetters;
      }
    }
  }
  return QString::fromUcs4(shown.data(), static_cast<qsizetype>(shown.size()));
}

std::u32string SampleFieldLettersOf(const QString& text, int code_page) {
  std::u32string letters;
  for (const char32_t character : text.toUcs4()) {
    // The reverse of SampleFieldLetters: 'A' (0x41) in a symbol page becomes U+F041, so codes
    // below 0x100 make the round trip.
    letters +=
        code_page == kSymbolCodePage && character < 0x100 ? kSymbolLetters + character : character;
  }
  return letters;
}

void SetSampleFieldFace(QLineEdit& field, std::string_view face, int code_page) {
  if (code_page != kSymbolCodePage) {
    // The field's own font, as the dialog's style gives it.
    field.setFont(QFont());
    return;
  }
  // Only the families change, so the field keeps its size and style.
  QFont drawn = field.font();
  drawn.setFamilies({QString::fromStdString(FaceNameToUtf8(face))});
  field.setFont(drawn);
}

}  // namespace captrix
