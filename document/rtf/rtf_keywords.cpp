/*
 * Maps RTF control words to what the reader does with them. A constant table is built through
 * small constexpr helpers, each packing the keyword's kind and its enum value or character into
 * one index byte. A look-up indexes that table by word in a hash map on first use. Skipped
 * destinations are ordinary destinations tagged kSkipped, so the reader can recognise their groups
 * without a separate list.
 */
#include "document/rtf/rtf_keywords.h"

#include <unordered_map>

namespace captrix {
namespace {

using Kind = RtfKeywordKind;

// The value is stored as default_value; with `always` set the parameter is not used, so \qc stands
// for 2 whether or not a number follows it.
constexpr RtfKeyword Property(std::string_view word, std::int32_t value, bool always,
                              RtfProperty property) {
  return RtfKeyword{word, value, always, Kind::kProperty, static_cast<std::uint8_t>(property)};
}
// The character is kept in the one-byte index, so only single-byte characters fit; each character
// entry below is ASCII.
constexpr RtfKeyword Character(std::string_view word, char c) {
  return RtfKeyword{word, 0, false, Kind::kCharacter, static_cast<std::uint8_t>(c)};
}
constexpr RtfKeyword Special(std::string_view word, RtfSpecial special) {
  return RtfKeyword{word, 0, false, Kind::kSpecial, static_cast<std::uint8_t>(special)};
}
constexpr RtfKeyword Destination(std::string_view word, RtfDestination destination) {
  return RtfKeyword{word, 0, false, Kind::kDestination, static_cast<std::uint8_t>(destination)};
}
// All skipped words share one destination value and differ only in their word.
constexpr RtfKeyword Skipped(std::string_view word) {
  return Destination(word, RtfDestination::kSkipped);
}

// Alignment codes as RTF readers number them: 0 left, 1 right, 2 centre,
// 3 justify.
constexpr RtfKeyword kKeywords[] = {
    Property("b", 1, false, RtfProperty::kBold),
    Property("i", 1, false, RtfProperty::kItalic),
    Property("li", 0, false, RtfProperty::kLeftIndent),
    Property("ri", 0, false, RtfProperty::kRightIndent),
    Property("fi", 0, false, RtfProperty::kFirstIndent),
    Property("qc", 2, true, RtfProperty::kAlignment),
    Property("ql", 0, true, RtfProperty::kAlignment),
    Property("qr", 1, true, RtfProperty::kAlignment),
    Property("qj", 3, true, RtfProperty::kAlignment),
    Property("sb", 0, false, RtfProperty::kSpaceBefore),
    Property("sa", 0, false, RtfProperty::kSpaceAfter),
    Property("sl", 0, false, RtfProperty::kLineSpacing),
    Property("slmult", 0, false, RtfProperty::kLineMultiple),
    Property("pard", 0, false, RtfProperty::kParagraphDefaults),
    Property("plain", 0, false, RtfProperty::kPlain),
    Property("f", 0, false, RtfProperty::kFontNumber),
    Property("fs", 24, false, RtfProperty::kFontSize),
    Property("fnil", 0, true, RtfProperty::kFontFamily),
    Property("froman", 1, true, RtfProperty::kFontFamily),
    Property("fswiss", 2, true, RtfProperty::kFontFamily),
    Property("fmodern", 3, true, RtfProperty::kFontFamily),
    Property("fscript", 4, true, RtfProperty::kFontFamily),
    Property("fdecor", 5, true, RtfProperty::kFontFamily),
    Property("ftech", 6, true, RtfProperty::kFontFamily),
    Property("fbidi", 7, true, RtfProperty::kFontFamily),
    Property("fcharset", 0, false, RtfProperty::kFontCharset),
    Property("fprq", 0, false, RtfProperty::kFontPitch),
    Property("cpg", 1251, false, RtfProperty::kFontCodePage),
    Property("cptrxeffectlist", 0, false, RtfProperty::kEffectList),
    Property("cptrxeffect", 0, false, RtfProperty::kEffect),
    Property("uc", 1, false, RtfProperty::kUnicodeSkip),
    Property("ansicpg", 1252, false, RtfProperty::kAnsiCodePage),
    Character("par", '\n'),
    Character("\n", '\n'),
    Character("\r", '\n'),
    Character("tab", '\t'),
    Character("ldblquote", '"'),
    Character("rdblquote", '"'),
    Character("{", '{'),
    Character("}", '}'),
    Character("\\", '\\'),
    Special("bin", RtfSpecial::kBinary),
    Special("'", RtfSpecial::kHexByte),
    Special("*", RtfSpecial::kSkipUnknown),
    Special("u", RtfSpecial::kUnicode),
    Destination("fonttbl", RtfDestination::kFontTable),
    Destination("cptrxeffecttbl", RtfDestination::kEffectTable),
    Skipped("author"),
    Skipped("buptim"),
    Skipped("colortbl"),
    Skipped("comment"),
    Skipped("creatim"),
    Skipped("doccomm"),
    Skipped("footer"),
    Skipped("footerf"),
    Skipped("footerl"),
    Skipped("footerr"),
    Skipped("footnote"),
    Skipped("ftncn"),
    Skipped("ftnsep"),
    Skipped("ftnsepc"),
    Skipped("header"),
    Skipped("headerf"),
    Skipped("headerl"),
    Skipped("headerr"),
    Skipped("info"),
    Skipped("keywords"),
    Skipped("operator"),
    Skipped("pict"),
    Skipped("printim"),
    Skipped("private1"),
    Skipped("revtim"),
    Skipped("rxe"),
    Skipped("stylesheet"),
    Skipped("subject"),
    Skipped("tc"),
    Skipped("title"),
    Skipped("txe"),
    Skipped("xe"),
};

}  // namespace

// The map is built on the first call, since C++ initialises a function-local static once even with
// concurrent callers, and then each word is found by hash.
const RtfKeyword* FindRtfKeyword(std::string_view word) {
  static const std::unordered_map<std::string_view, const RtfKeyword*> table = [] {
    // Keys are views of the words held in kKeywords, which lives for the whole program, so no text
    // is copied and the keys never dangle.
    std::unordered_map<std::string_view, const RtfKeyword*> words;
    for (const RtfKeyword& keyword : kKeywords) {
      // Emplace keeps the first entry when a word repeats; the table has no repeated word.
      words.emplace(keyword.word, &keyword);
    }
    return words;
  }();
  const auto it = table.find(word);
  // An unknown word gives null; because the comparison is case-sensitive, "B" is not found even
  // though "b" is. A returned pointer stays valid for the life of the program.
  return it != table.end() ? it->second : nullptr;
}

}  // namespace captrix
