#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "document/rtf/byte_input.h"
#include "document/rtf/rtf_keywords.h"
#include "document/text/letter_reports.h"
#include "document/text/page_object.h"
#include "engine/effects/effect_list.h"
#include "platform/fonts/font_types.h"

namespace captrix {

class TextInserter;

// Reads RTF into a text box at its caret: paragraph formats, fonts with
// size, weight and slant, and the effect lists of the private destinations
// that TWriteRTF writes, as well as RTF of other programs (the letters of
// "\uN" mapped into the code page of their font, each font's character set
// telling the code page of its bytes; colour tables, style sheets and
// unknown "\*" destinations skipped). A "\uN" letter that no script holds,
// nor a letter like it, is written as the fallback text the RTF gives after
// it, as a reader that knows no "\uN" reads it. Text is inserted as
// TextInserter does; a document's last paragraph break is left out, so that
// pasted text joins the text after the caret. A tab becomes a space, as in
// plain text. What the RTF leaves unnamed is the box's, as for typed text:
// its current font where no font is named (its letters then written in the
// box's script, as pasted text is), its size where none is, its weight,
// italics, slant and scales where a font is named without them, its effect
// list where no list is, and the format of the paragraph at its caret for
// each paragraph property not named. User-interface thread only.
class TReadRTF {
 public:
  // Parse's failures; RtfErrorText gives their texts.
  static constexpr int kUnmatchedClose = 1;
  static constexpr int kTooDeep = 2;
  static constexpr int kOpenAtEnd = 3;
  static constexpr int kBadHex = 4;
  static constexpr int kBadKeyword = 5;
  static constexpr int kNameTooLong = 6;
  static constexpr int kBadData = 7;
  static constexpr int kNoMemory = 8;
  static constexpr int kEndOfInput = 9;

  // Groups nest at most this deep.
  static constexpr std::int32_t kMaxGroupDepth = 1024;
  // The longest effect record the reader takes.
  static constexpr std::size_t kMaxEffectData = 1 << 20;

  TReadRTF(TPageObject& target, ByteInput& input);
  ~TReadRTF();
  TReadRTF(const TReadRTF&) = delete;
  TReadRTF& operator=(const TReadRTF&) = delete;

  // Reads the document from the input: 0, or the error that ended it (the
  // text inserted before stays). Beeps once when letters had to be left
  // out because no code page holds them.
  int Parse();
  // Reads the document without inserting anything, then resets: the letters
  // of its text that cannot be written (see UnwritableLetters) and have no
  // fallback, each once.
  std::u32string RefusedLetters();
  // What became of the letters the last Parse did not write as themselves.
  const std::vector<LetterNote>& Notes() const { return notes_; }
  // Back to the state before any reading: tables, lists and caches freed.
  void Reset();

 private:
  enum class Destination : std::uint8_t {
    kText,
    kFontTable,
    kSkip,
    kEffectTable,
    kEffectList,
    kEffectData,
    kEffectName,
  };
  enum class InputState : std::uint8_t { kNormal, kBinary, kHex };

  // Each unset while the RTF has not named it (\pard unsets them all).
  struct ParagraphProperties {
    std::optional<std::int32_t> left_indent;  // twips
    std::optional<std::int32_t> right_indent;
    std::optional<std::int32_t> first_indent;  // relative to the left indent
    std::optional<std::int32_t> alignment;     // 0 left, 1 right, 2 centre, 3 justify
    std::optional<std::int32_t> space_before;
    std::optional<std::int32_t> space_after;
    std::optional<std::int32_t> line_spacing;
    bool line_multiple = false;
  };
  // What a group keeps for itself. Bold, italic and the size are unset
  // while the RTF has not named them (\plain unsets bold and italic).
  struct GroupState {
    std::optional<bool> bold;
    std::optional<bool> italic;
    ParagraphProperties paragraph;
    std::int32_t font_number = 0;
    std::optional<std::int32_t> font_size;  // half-points
    std::int32_t unicode_skip = 1;
    Destination destination = Destination::kText;
    InputState input = InputState::kNormal;
  };
  struct FontEntry {
    std::int32_t family = 0;
    std::int32_t charset = 0;
    // Whether the entry named its set; one that does not is in the
    // document's ANSI code page.
    bool charset_given = false;
    std::int32_t pitch = 0;
    std::int32_t code_page = 1251;
    std::string name;
  };
  struct ListEntry {
    EffectChain chain;   // effects being read
    EffectListRef list;  // the shared list, once complete
  };
  // The font a run of text is realised in.
  struct FontChoice {
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<std::int32_t> size;
    std::int32_t number;
    std::uint8_t charset;
    bool operator==(const FontChoice&) const = default;
  };
  // What the box gives the text where the RTF names nothing: its current
  // font and the format of the paragraph at its caret, as reading began.
  struct BoxLook {
    FontRef font;
    ParagraphFormat format;
  };

  // A reader failure, carried to Parse.
  struct ReadFailure {
    int code;
  };
  [[noreturn]] static void Fail(int code);

  // The reading loop (rtf_reader.cpp).
  int Run();

  // Tokens (rtf_reader_tokens.cpp).
  void ControlWord();
  void Translate(const std::string& word, bool has_parameter, std::int32_t parameter);
  // The value of a hex digit; -1 for any other byte.
  static int HexValue(int c);
  void HexDigit(int c);
  // An escaped byte (\'hh) is always a character, never a name's end.
  void Character(int c, bool escaped = false);

  // Groups and their properties (rtf_reader_groups.cpp).
  void OpenGroup();
  void CloseGroup();
  void ApplyProperty(RtfProperty property, std::int32_t value);

  // The font and effect tables (rtf_reader_tables.cpp).
  // Ends a group whose destination was `ending`: an effect list read
  // whole becomes a shared list.
  void EndOfGroup(Destination ending);
  void FontTableCharacter(int c, bool escaped);
  void EffectDataCharacter(int c);
  void EffectNameCharacter(int c, bool escaped);
  void AddEffect();

  // Letters and their fallbacks (rtf_reader_letters.cpp).
  void TextCharacter(int c);
  // A byte of text, as the current font's code page reads it.
  void InsertByte(std::uint8_t byte);
  void UnicodeCharacter(std::int32_t value);
  void UnicodeLetter(char32_t letter);
  // Ends the fallback being read for a letter: noted with its text, or,
  // with none, the letter is refused.
  void EndFallback();

  // Insertion in the box's look where the RTF names none
  // (rtf_reader_box_look.cpp).
  // Takes the box's look as reading begins; `caret_paragraph` is where
  // the text goes (none while scanning).
  void TakeBoxLook(const TLParagraph* caret_paragraph);
  // Whether the RTF names the font of number `number`: the font table has
  // it, or left a name behind for it.
  bool NamesFont(std::int32_t number) const;
  // The script letters arriving as Unicode are written in: the box's
  // where the RTF names no font, else that of the font named.
  std::uint8_t LetterCharset() const;
  // A code of the document's text in `charset`: where the RTF names no
  // font its letter is written as pasted letters are; else InsertCode.
  void InsertText(std::uint16_t code, std::uint8_t charset);
  // Inserts `code` in the font of `charset` that the group's properties
  // give.
  void InsertCode(std::uint16_t code, std::uint8_t charset);
  void InsertSpace();
  void BreakParagraph();
  void InsertPendingBreak();
  void ApplyEffectList();
  void RealiseFont(const FontChoice& choice);
  void ApplyParagraphFormat();
  // The character set that the current font's bytes are in.
  std::uint8_t CurrentCharset() const;

  TPageObject& target_;
  ByteInput& input_;
  BoxLook box_;
  TextInserter* inserter_ = nullptr;   // while parsing; null while scanning
  std::u32string* refused_ = nullptr;  // while scanning

  GroupState state_;
  std::vector<GroupState> saved_;
  std::int32_t depth_ = 0;
  bool skip_unknown_ = false;
  std::int32_t binary_left_ = 0;
  std::int32_t hex_value_ = 0;
  std::int32_t hex_digits_ = 0;
  std::int32_t unicode_skip_left_ = 0;  // fallback characters still to skip
  std::optional<int> ansi_code_page_;   // \ansicpg

  FontEntry working_font_;
  std::map<std::int32_t, FontEntry> fonts_;
  std::map<std::int32_t, LOGFONTA> font_cache_;
  std::map<std::int32_t, ListEntry> lists_;
  std::optional<std::int32_t> list_being_read_;
  std::int32_t effect_list_number_ = 0;  // not kept per group

  std::uint32_t effect_kind_ = 0;
  std::vector<std::uint8_t> effect_data_;
  std::string effect_name_;  // the pass letter, then the name

  bool new_paragraph_ = true;
  bool break_pending_ = false;
  std::optional<FontChoice> applied_font_;
  std::optional<std::int32_t> applied_list_;
  std::uint16_t lead_byte_ = 0;
  char32_t high_surrogate_ = 0;  // the first half of a letter past U+FFFF
  // The letter put in text last, with the marks joined to it, and how many
  // characters wrote it; empty after anything else.
  std::u32string last_letter_;
  std::size_t last_count_ = 0;
  bool letters_dropped_ = false;
  // A "\uN" letter no script can write, while its fallback is read, and the
  // letters of the fallback so far; 0 when none.
  char32_t fallback_for_ = 0;
  std::u32string fallback_text_;
  std::vector<LetterNote> notes_;
};

// The text of a TReadRTF error; empty for any other code.
std::string RtfErrorText(int code);

}  // namespace captrix
