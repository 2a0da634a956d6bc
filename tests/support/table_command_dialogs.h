#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "document/commands/command_dialogs.h"
#include "engine/masks/font.h"

namespace captrix::testing {

// The object commands' dialogs answered from tables: each call takes the
// next answer of its kind (none left: Cancel) and records what it was shown.
// Installs itself for its lifetime.
class TableCommandDialogs final : public ObjectCommandDialogs {
 public:
  // An answer of the effect list dialogs: OK with the list replaced by
  // `list` (null: the edited copy as it is), or Cancel.
  struct EffectsAnswer {
    bool ok = true;
    EffectListRef list;
  };

  TableCommandDialogs() { InstallObjectCommandDialogs(this); }
  ~TableCommandDialogs() override { InstallObjectCommandDialogs(nullptr); }
  TableCommandDialogs(const TableCommandDialogs&) = delete;
  TableCommandDialogs& operator=(const TableCommandDialogs&) = delete;

  std::optional<ItemProperties> EditGroup(WindowHandle /*owner*/,
                                          const ItemProperties& shown) override {
    calls.push_back("group " + shown.name);
    shown_items.push_back(shown);
    return Next(groups);
  }
  std::optional<ObjectProperties> EditObject(WindowHandle /*owner*/, int dialog,
                                             const ObjectProperties& shown,
                                             const ObjectPropertiesApply& apply) override {
    calls.push_back("object " + std::to_string(dialog) + " " + shown.item.name);
    shown_objects.push_back(shown);
    // The scripted Apply presses come first, while the dialog is open.
    for (; !applies.empty() && apply; applies.pop_front()) {
      apply(applies.front());
    }
    return Next(objects);
  }
  std::optional<SizeChoice> ResizeObject(WindowHandle /*owner*/, SizeChoice size,
                                         SizeChoice natural) override {
    calls.push_back("size");
    shown_sizes.push_back(size);
    shown_natural_sizes.push_back(natural);
    return Next(sizes);
  }
  bool EditTextEffects(WindowHandle /*owner*/, TLFont* font, std::uint32_t /*background*/,
                       std::string_view sample, EffectListRef& list) override {
    calls.push_back("text effects " + std::string(sample));
    text_effect_fonts.push_back(font != nullptr ? font->LogicalFont() : LOGFONTA{});
    return AnswerEffects(list);
  }
  bool EditShapeEffects(WindowHandle /*owner*/, const TGObject& /*shape*/,
                        std::uint32_t /*background*/, EffectListRef& list) override {
    calls.push_back("shape effects");
    return AnswerEffects(list);
  }
  bool ChooseFont(WindowHandle /*owner*/, DefaultTextFont& font,
                  std::u32string_view letters) override {
    calls.push_back("font");
    shown_fonts.push_back(font);
    font_samples.emplace_back(letters);
    const std::optional<DefaultTextFont> chosen = Next(fonts);
    if (chosen.has_value()) {
      font = *chosen;
    }
    return chosen.has_value();
  }
  bool EditParagraph(WindowHandle /*owner*/, ParagraphFormat& format) override {
    calls.push_back("paragraph");
    const std::optional<ParagraphFormat> chosen = Next(paragraphs);
    if (chosen.has_value()) {
      format = *chosen;
    }
    return chosen.has_value();
  }
  TreeChangeAnswer ConfirmTreeChange(WindowHandle /*owner*/) override {
    calls.push_back("warning");
    return Next(warnings).value_or(TreeChangeAnswer{});
  }
  std::optional<TextFileChoice> ChooseTextFile(WindowHandle /*owner*/, bool save) override {
    calls.push_back(save ? "export file" : "import file");
    return Next(text_files);
  }

  std::deque<std::optional<ItemProperties>> groups;
  std::deque<std::optional<ObjectProperties>> objects;
  // Pressed Apply with these, in order, before the answer of `objects`.
  std::deque<ObjectProperties> applies;
  std::deque<std::optional<SizeChoice>> sizes;
  std::deque<EffectsAnswer> effects;
  std::deque<std::optional<DefaultTextFont>> fonts;
  std::deque<std::optional<ParagraphFormat>> paragraphs;
  std::deque<std::optional<TreeChangeAnswer>> warnings;
  std::deque<std::optional<TextFileChoice>> text_files;

  std::vector<std::string> calls;
  std::vector<ItemProperties> shown_items;
  std::vector<ObjectProperties> shown_objects;
  std::vector<SizeChoice> shown_sizes;
  std::vector<SizeChoice> shown_natural_sizes;
  std::vector<DefaultTextFont> shown_fonts;
  // The sample each font dialog was given, bytes of its font's code page.
  std::vector<std::u32string> font_samples;
  // The font each text effect list dialog drew its sample in.
  std::vector<LOGFONTA> text_effect_fonts;

 private:
  template <typename T>
  static std::optional<T> Next(std::deque<std::optional<T>>& answers) {
    if (answers.empty()) {
      return std::nullopt;
    }
    std::optional<T> answer = std::move(answers.front());
    answers.pop_front();
    return answer;
  }
  bool AnswerEffects(EffectListRef& list) {
    if (effects.empty()) {
      return false;
    }
    EffectsAnswer answer = std::move(effects.front());
    effects.pop_front();
    if (answer.ok && answer.list != nullptr) {
      list = std::move(answer.list);
    }
    return answer.ok;
  }
};

}  // namespace captrix::testing
