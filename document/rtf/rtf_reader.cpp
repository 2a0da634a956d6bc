/*
 * Drives the reader. Parse puts a TextInserter at the box's caret and runs the byte loop. Any
 * ReadFailure or allocation failure becomes an error code, and the text inserted before it is
 * kept. RefusedLetters runs the same loop with no inserter, so that the letter code only collects
 * letters it could not write, and then calls Reset. Run sends braces to the group code,
 * backslashes to ControlWord, and other bytes to Character or HexDigit, as the group's input state
 * chooses.
 */
#include "document/rtf/rtf_reader.h"

#include <new>
#include <utility>

#include "document/text/text_insertion.h"
#include "engine/support/resource_strings.h"
#include "platform/services/ui_hooks.h"
#include "resources/string_ids.h"

namespace captrix {

std::string RtfErrorText(int code) {
  // Only codes 1 to 9 have texts; 0, the success result, gives an empty string.
  if (code < TReadRTF::kUnmatchedClose || code > TReadRTF::kEndOfInput) {
    return std::string();
  }
  // Resource ids follow the base in code order: kOpenAtEnd (3) loads base + 3.
  return LoadResString(ids::kRtfReaderErrorBase + code);
}

TReadRTF::TReadRTF(TPageObject& target, ByteInput& input) : target_(target), input_(input) {}

TReadRTF::~TReadRTF() = default;

void TReadRTF::Fail(int code) {
  // Thrown so that the handler deepest in the call chain unwinds straight to the catch in Parse or
  // RefusedLetters.
  throw ReadFailure{code};
}

void TReadRTF::Reset() {
  state_ = GroupState();
  saved_.clear();
  depth_ = 0;
  skip_unknown_ = false;
  binary_left_ = 0;
  hex_value_ = 0;
  hex_digits_ = 0;
  unicode_skip_left_ = 0;
  ansi_code_page_.reset();
  working_font_ = FontEntry();
  fonts_.clear();
  font_cache_.clear();
  lists_.clear();
  list_being_read_.reset();
  effect_list_number_ = 0;
  effect_kind_ = 0;
  effect_data_.clear();
  effect_name_.clear();
  new_paragraph_ = true;
  break_pending_ = false;
  applied_font_.reset();
  applied_list_.reset();
  lead_byte_ = 0;
  high_surrogate_ = 0;
  last_letter_.clear();
  last_count_ = 0;
  letters_dropped_ = false;
  fallback_for_ = 0;
  fallback_text_.clear();
  box_ = BoxLook();
}

std::u32string TReadRTF::RefusedLetters() {
  // A null caret paragraph gives the box look a default paragraph format while scanning.
  TakeBoxLook(nullptr);
  std::u32string refused;
  refused_ = &refused;
  try {
    Run();
  } catch (const ReadFailure&) {
    // Parse tells of it.
  } catch (const std::bad_alloc&) {
    // Nor does this stop the paste before Parse can tell of it.
  }
  // Cleared so that the member does not point at the local once this returns.
  refused_ = nullptr;
  // The scan leaves tables, lists and group state behind, which would otherwise carry into a
  // following Parse.
  Reset();
  return refused;
}

int TReadRTF::Parse() {
  TextInserter inserter(target_);
  // Taken before anything is inserted, so that unnamed properties come from the caret paragraph as
  // it was.
  TakeBoxLook(&inserter.CaretParagraph());
  inserter_ = &inserter;
  letters_dropped_ = false;
  notes_.clear();
  int result = 0;
  try {
    result = Run();
  } catch (const ReadFailure& failure) {
    result = failure.code;
  } catch (const std::bad_alloc&) {
    result = kNoMemory;
  }
  try {
    // Finish runs even after a failure, so that the text read before it stays; its own allocation
    // failure only replaces a success code.
    inserter.Finish();
  } catch (const std::bad_alloc&) {
    result = result != 0 ? result : kNoMemory;
  }
  inserter_ = nullptr;
  if (letters_dropped_) {
    Ui().Beep(kBeepExclamation);
  }
  return result;
}

int TReadRTF::Run() {
  for (;;) {
    const int c = input_.Next();
    if (c == ByteInput::kEnd) {
      // A fallback still being read at the end is ended first, so its letter is noted or refused.
      EndFallback();
      // A group still open at the end is an error.
      if (depth_ > 0) {
        return kOpenAtEnd;
      }
      if (lead_byte_ != 0 && state_.destination == Destination::kText) {
        // A lead byte without its trail byte stands alone.
        const std::uint16_t lead = std::exchange(lead_byte_, 0);
        InsertText(lead, CurrentCharset());
      }
      // The document's last paragraph break is left out.
      break_pending_ = false;
      return 0;
    }
    if (state_.input == InputState::kBinary) {
      Character(c);
      // binary_left_ counts the bytes still due from a binary run; after the last one, reading
      // goes back to normal.
      if (--binary_left_ < 1) {
        state_.input = InputState::kNormal;
      }
      continue;
    }
    switch (c) {
      case '{':
        OpenGroup();
        break;
      case '}':
        CloseGroup();
        break;
      case '\\':
        ControlWord();
        break;
      // Bare line ends are not text.
      case '\n':
      case '\r':
        break;
      default:
        if (state_.input == InputState::kNormal) {
          Character(c);
        } else {
          HexDigit(c);
        }
        break;
    }
  }
}

}  // namespace captrix
