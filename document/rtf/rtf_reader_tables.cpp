/*
 * Builds the font table and the effect lists from the characters of their destinations. Font names
 * build up in working_font_ until an unescaped ';' files the entry under the current font number.
 * An effect record is read as hex pairs, then, after a space, as its name. The name's ';' calls
 * AddEffect, which creates the effect, loads it and appends it to the chain of the list being
 * read. Closing the list's group interns that chain as a shared list.
 */
#include <memory>
#include <string_view>
#include <utility>

#include "document/rtf/rtf_reader.h"
#include "engine/effects/effect_kind_registry.h"

namespace captrix {
namespace {

// Font names keep at most this many characters.
constexpr std::size_t kMaxFontNameLength = 31;
// A pass letter and up to 29 characters of the effect's name.
constexpr std::size_t kMaxEffectNameLength = 30;
// Passes run from "A" (0) to "Z" (25).
constexpr char kFirstPassLetter = 'A';
constexpr char kLastPassLetter = 'Z';

}  // namespace

void TReadRTF::EndOfGroup(Destination ending) {
  if (ending != Destination::kEffectList) {
    return;
  }
  // With no list being read, the list's close is bad data.
  const auto entry = list_being_read_ ? lists_.find(*list_being_read_) : lists_.end();
  if (entry == lists_.end()) {
    Fail(kBadData);
  }
  ListEntry& list = entry->second;
  // Equal lists are shared: a list already in memory is used instead.
  list.list = TLNEffectList::Intern(std::move(list.chain));
  if (!list.list) {
    Fail(kNoMemory);
  }
  list_being_read_.reset();
}

void TReadRTF::FontTableCharacter(int c, bool escaped) {
  if (c != ';' || escaped) {
    // A name may have at most 31 characters.
    if (working_font_.name.size() == kMaxFontNameLength) {
      Fail(kNameTooLong);
    }
    working_font_.name.push_back(static_cast<char>(c));
    return;
  }
  // A repeated font number overwrites the earlier entry.
  fonts_[state_.font_number] = working_font_;
  // Only the name and the charset flag are reset; the family, pitch and code page carry into the
  // next entry unless it names them.
  working_font_.name.clear();
  working_font_.charset_given = false;
}

void TReadRTF::EffectDataCharacter(int c) {
  // A space ends the data and starts the name.
  if (c == ' ') {
    if (hex_digits_ != 0) {
      Fail(kBadData);  // half a byte
    }
    state_.destination = Destination::kEffectName;
    return;
  }
  const int digit = HexValue(c);
  if (digit < 0) {
    Fail(kBadHex);
  }
  // Two digits make a byte: '4' then '1' give 0x41.
  hex_value_ = hex_value_ * 16 + digit;
  if (++hex_digits_ < 2) {
    return;
  }
  // A record of more than 1 << 20 bytes is rejected.
  if (effect_data_.size() == kMaxEffectData) {
    Fail(kBadData);
  }
  effect_data_.push_back(static_cast<std::uint8_t>(hex_value_));
  hex_value_ = 0;
  hex_digits_ = 0;
}

void TReadRTF::EffectNameCharacter(int c, bool escaped) {
  if (c != ';' || escaped) {
    if (effect_name_.size() == kMaxEffectNameLength) {
      Fail(kNameTooLong);
    }
    effect_name_.push_back(static_cast<char>(c));
    return;
  }
  AddEffect();
}

void TReadRTF::AddEffect() {
  const auto entry = list_being_read_ ? lists_.find(*list_being_read_) : lists_.end();
  // The name's first character is the pass letter, so "Bname" becomes pass 1, named "name".
  if (entry == lists_.end() || effect_name_.empty() || effect_name_[0] < kFirstPassLetter ||
      effect_name_[0] > kLastPassLetter) {
    Fail(kBadData);
  }
  std::unique_ptr<TLBaseEffect> effect = CreateEffectByKind(effect_kind_);
  if (effect == nullptr) {
    Fail(kNoMemory);
  }
  if (effect->LoadFromBuffer(effect_data_) != 0) {
    Fail(kBadData);
  }
  effect->SetPassNumber(effect_name_[0] - kFirstPassLetter);
  effect->SetName(std::string_view(effect_name_).substr(1));
  InsertEffectAfter(std::move(effect), nullptr, entry->second.chain);
  // Cleared for the next record in the same list.
  effect_data_.clear();
  effect_name_.clear();
  hex_value_ = 0;
  hex_digits_ = 0;
}

}  // namespace captrix
