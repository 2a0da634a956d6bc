#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace captrix {

// Character codes of a font's character set and Unicode. A character code is
// 8-bit, or for the double-byte code pages (932, 936, 949, 950) a lead byte in
// the high half and a trail byte in the low half. A code that is unassigned
// in its code page maps to nothing; a conversion never stops on it.

// The code page of the symbol character set: code c stands for U+F000 + c,
// the private-use range of symbol fonts.
inline constexpr int kSymbolCodePage = 42;

// The ANSI code page that the default character set (1) stands for, and
// that names are kept in: the person's locale's (EnvironmentAnsiCodePage)
// unless changed.
int AnsiCodePage();
void SetAnsiCodePage(int code_page);

// The code page of `charset`: 204 -> 1251, 0 -> 1252, 238 -> 1250,
// 161 -> 1253, 162 -> 1254, 177 -> 1255, 178 -> 1256, 186 -> 1257,
// 163 -> 1258, 222 -> 874, 128 -> 932, 134 -> 936, 129 -> 949, 136 -> 950,
// 2 -> kSymbolCodePage; 1 and any other character set -> AnsiCodePage().
int CodePageOfCharset(std::uint8_t charset);

// The character set whose code page is `code_page` (1 when none is).
std::uint8_t CharsetOfCodePage(int code_page);

// True when `byte` starts a double-byte character in `code_page`.
bool IsLeadByte(int code_page, std::uint8_t byte);

// The Unicode character of `code`; none when the code is unassigned, is an
// incomplete or malformed double-byte code, or the code page is unknown.
std::optional<char32_t> CodeToUnicode(int code_page, std::uint16_t code);

// The code of `character` in `code_page`; none when the code page cannot
// hold it as one character.
std::optional<std::uint16_t> UnicodeToCode(int code_page, char32_t character);

// Texts of code-page bytes, double-byte characters with the lead byte
// first, as documents and the string table's users keep them.

// `text` of `code_page` as UTF-8. A byte or pair that stands for no
// character (a lead byte at the end among them) is left out.
std::string CodePageToUtf8(int code_page, std::string_view text);

// UTF-8 `text` in `code_page`; a character the code page cannot hold
// becomes `substitute`.
std::string Utf8ToCodePage(int code_page, std::string_view text, char substitute = '?');

// The longest start of `text` of at most `max_bytes` bytes that does not
// end inside a double-byte character of `code_page`.
std::string_view CutCodePageText(std::string_view text, std::size_t max_bytes, int code_page);

}  // namespace captrix
