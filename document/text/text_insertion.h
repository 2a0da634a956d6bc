#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "document/text/page_object.h"
#include "platform/fonts/letter_scripts.h"

namespace captrix {

// Puts text in at the caret of a text box, as typing would: each character
// in the box's current font and effect list, a paragraph break splitting the
// paragraph at the caret; the selection is not removed first. Where typing
// wraps the paragraph after every character, the inserter lays the page out
// once, when it finishes; the layout is the same. User-interface thread
// only; the text box must not be edited otherwise meanwhile.
class TextInserter {
 public:
  explicit TextInserter(TPageObject& box);
  // Finishes, when that has not been done.
  ~TextInserter();
  TextInserter(const TextInserter&) = delete;
  TextInserter& operator=(const TextInserter&) = delete;

  // Each throws std::bad_alloc when memory runs out; what was inserted
  // before stays.
  void InsertChar(std::uint16_t code);
  // A Unicode letter, written as WriteLetter writes it: in the box's current
  // font where its script holds the letter, else in the same face, size and
  // effects in a script that does; a letter that draws nothing is left out.
  // A combining mark joins the letter this inserter put in last where
  // Unicode has one letter for both, which then is written anew. How it was
  // written; none, inserting nothing, when it cannot be.
  std::optional<WrittenLetter> InsertLetter(char32_t letter);
  // Writes `written` (see WriteLetter) in the current font, or in the same
  // face in its script.
  void InsertWritten(const WrittenLetter& written);
  // Puts `written` in place of the `count` characters just inserted: a
  // letter written anew once a mark joined it.
  void RewriteLast(std::size_t count, const WrittenLetter& written);
  void InsertSpace();
  void InsertParagraphBreak();

  // The paragraph that the caret is in.
  TLParagraph& CaretParagraph() const { return *caret_.paragraph; }
  // The font the letter written last went in; null before any.
  const TLFont* LastFont() const { return last_font_; }

  // Lays the page out when text was inserted and puts the caret after it;
  // the selection's ends stay at their positions.
  void Finish();

 private:
  // Where the next character goes, from the caret position.
  void FindInsertionPoint();
  void InsertSymbol(std::uint16_t code, TLFont* font);
  // Takes out the `count` characters just before the insertion point.
  void RemoveBefore(std::size_t count);

  TPageObject& box_;
  TextSelection selection_;
  TextPosition caret_;
  // The next character goes into line_ before before_, or at the line's
  // end (after after_, its last character) when before_ is null; a
  // paragraph without lines gets one.
  TLString* line_ = nullptr;
  TLSymbol* before_ = nullptr;
  TLSymbol* after_ = nullptr;
  // A current font (held, so that its key stays its own) in the scripts
  // letters took, each made once per insertion.
  struct ScriptFont {
    FontRef from;
    FontRef made;
  };
  std::map<std::pair<const TLFont*, std::uint8_t>, ScriptFont> script_fonts_;
  // The letter put in last, with the marks joined to it, and how many
  // characters wrote it; empty after anything else.
  std::u32string last_letter_;
  std::size_t last_count_ = 0;
  const TLFont* last_font_ = nullptr;
  bool inserted_ = false;
  bool finished_ = false;
};

}  // namespace captrix
