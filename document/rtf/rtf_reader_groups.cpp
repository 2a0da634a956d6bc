#include <algorithm>
#include <new>

#include "document/rtf/rtf_reader.h"

namespace captrix {

// Keeps each group's state on a stack. OpenGroup pushes a copy of the current GroupState onto
// saved_, and CloseGroup restores it, so properties set inside a group end with it. ApplyProperty
// writes a control word's value into the group state, into working_font_ (the shared font-table
// entry), or into the effect fields. depth_ counts open groups. When the outermost group closes,
// an end marker is put back into the input, so Run stops there.
void TReadRTF::OpenGroup() {
  // The limit of 1024 bounds saved_. Beyond it reading fails rather than going on growing.
  if (depth_ >= kMaxGroupDepth) {
    Fail(kTooDeep);
  }
  try {
    saved_.push_back(state_);
  } catch (const std::bad_alloc&) {
    // A failed allocation is reported as too deep as well.
    Fail(kTooDeep);
  }
  // A new group starts in normal input, even inside a hex run. Fallback bytes still to skip do not
  // carry into it.
  state_.input = InputState::kNormal;
  unicode_skip_left_ = 0;
  EndFallback();
  ++depth_;
}

void TReadRTF::CloseGroup() {
  if (saved_.empty()) {
    Fail(kUnmatchedClose);
  }
  // EndOfGroup runs only when the destination changed inside the group. A group that turned
  // kEffectTable into kEffectList completes its list here.
  if (saved_.back().destination != state_.destination) {
    EndOfGroup(state_.destination);
  }
  state_ = saved_.back();
  saved_.pop_back();
  unicode_skip_left_ = 0;
  EndFallback();
  // When the outermost group closes, kEnd is put back, so bytes after the final '}' are not read.
  if (--depth_ == 0) {
    input_.PutBack(ByteInput::kEnd);
  }
}

void TReadRTF::ApplyProperty(RtfProperty property, std::int32_t value) {
  ParagraphProperties& paragraph = state_.paragraph;
  switch (property) {
    case RtfProperty::kBold:
      // Value 0 turns bold off; any other value turns it on.
      state_.bold = value != 0;
      break;
    case RtfProperty::kItalic:
      state_.italic = value != 0;
      break;
    case RtfProperty::kLeftIndent:
      paragraph.left_indent = value;
      break;
    case RtfProperty::kRightIndent:
      paragraph.right_indent = value;
      break;
    case RtfProperty::kFirstIndent:
      paragraph.first_indent = value;
      break;
    case RtfProperty::kAlignment:
      paragraph.alignment = value;
      break;
    case RtfProperty::kSpaceBefore:
      paragraph.space_before = value;
      break;
    case RtfProperty::kSpaceAfter:
      paragraph.space_after = value;
      break;
    case RtfProperty::kLineSpacing:
      paragraph.line_spacing = value;
      // Setting the spacing clears the multiple flag, so the multiple flag holds only if it comes
      // after the spacing.
      paragraph.line_multiple = false;
      break;
    case RtfProperty::kLineMultiple:
      paragraph.line_multiple = value != 0;
      break;
    case RtfProperty::kParagraphDefaults:
      paragraph = ParagraphProperties();
      break;
    case RtfProperty::kPlain:
      state_.bold.reset();
      state_.italic.reset();
      break;
    case RtfProperty::kFontNumber:
      state_.font_number = value;
      break;
    case RtfProperty::kFontSize:
      state_.font_size = value;
      break;
    case RtfProperty::kFontFamily:
      // Font properties go to working_font_, not to the group state. FontTableCharacter files them
      // under the font number at ';'.
      working_font_.family = value;
      break;
    case RtfProperty::kFontCharset:
      working_font_.charset = value;
      working_font_.charset_given = true;
      break;
    case RtfProperty::kFontPitch:
      working_font_.pitch = value;
      break;
    case RtfProperty::kFontCodePage:
      working_font_.code_page = value;
      break;
    case RtfProperty::kEffectList:
      // The list number is not kept per group. Inside the effect table, a number starts a fresh
      // entry that replaces any earlier list of that number.
      effect_list_number_ = value;
      if (state_.destination == Destination::kEffectTable) {
        state_.destination = Destination::kEffectList;
        ListEntry& entry = lists_[value];
        entry = ListEntry();
        list_being_read_ = value;
      }
      break;
    case RtfProperty::kEffect:
      // Starts an effect record: the buffers and the hex state are cleared, and data bytes follow.
      state_.destination = Destination::kEffectData;
      effect_kind_ = static_cast<std::uint32_t>(value);
      effect_data_.clear();
      effect_name_.clear();
      hex_value_ = 0;
      hex_digits_ = 0;
      break;
    case RtfProperty::kUnicodeSkip:
      state_.unicode_skip = std::clamp(value, 0, 255);
      break;
    case RtfProperty::kAnsiCodePage:
      // Kept for the whole document, not per group.
      ansi_code_page_ = value;
      break;
  }
}

}  // namespace captrix
