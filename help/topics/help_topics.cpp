#include "help/topics/help_topics.h"

#include <algorithm>
#include <map>
#include <span>
#include <string_view>

#include "editor/menus/node_menus.h"
#include "editor/menus/region_menu.h"
#include "editor/objtree/object_box.h"
#include "effect_ui/effect_dialogs/effect_dialog_builder.h"
#include "effect_ui/effect_dialogs/effect_dialog_table.h"
#include "engine/effects/effect_kind_registry.h"
#include "engine/support/resource_strings.h"
#include "help/topics/command_texts.h"
#include "help/topics/dialog_texts.h"
#include "shell/commands/command_actions.h"
#include "shell/commands/command_catalogue.h"
#include "shell/commands/command_menu.h"
#include "shell/tool_windows/tool_window_registry.h"

namespace captrix {
namespace {

// A menu text as a title: no marks, no keys, no dots of a dialog to come.
std::string PlainText(std::string_view text) {
  std::string plain =
      PlainMenuText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())))
          .toStdString();
  if (plain.ends_with("...")) {
    plain.resize(plain.size() - 3);
  }
  return plain;
}

// The context menus' items, submenus included, by id with their texts.
void AddMenuItems(const std::vector<CommandMenuItem>& items, std::map<int, std::string>& texts) {
  for (const CommandMenuItem& item : items) {
    if (item.id != 0 && item.text != nullptr) {
      texts.emplace(item.id, PlainText(item.text));
    }
    AddMenuItems(item.items, texts);
  }
}

// A dialog's controls with what each does: the words from the dialog's
// declaration, the texts from the help's table (empty where it lacks one,
// which the help's tests report). Controls of the same words are listed
// once, but where the table describes them one by one (a group and a
// choice in it of one name): the n-th of them takes the n-th row of those
// words.
std::vector<ControlTopic> ControlTopics(const std::vector<std::string_view>& words,
                                        std::span<const ControlText> texts) {
  std::vector<ControlTopic> topics;
  std::map<std::string_view, std::size_t> listed;
  for (const std::string_view word : words) {
    std::vector<const ControlText*> rows;
    for (const ControlText& known : texts) {
      if (std::string_view(known.words) == word) {
        rows.push_back(&known);
      }
    }
    const std::size_t before = listed[word]++;
    if (before == 0 || before < rows.size()) {
      topics.push_back({std::string(word), before < rows.size() ? rows[before]->text : ""});
    }
  }
  return topics;
}

// The effect dialogs, one topic per kind, from the effect dialogs' own
// table: the kind's name, what it draws and the controls its row builds.
void AddEffectDialogs(std::vector<DialogTopic>& topics) {
  for (const EffectDialogRow& row : EffectDialogRows()) {
    const EffectKindRow* kind = FindEffectKind(row.kind);
    const auto& kinds = EffectKindTexts();
    const auto text = std::find_if(kinds.begin(), kinds.end(), [&row](const EffectKindText& known) {
      return known.kind == row.kind;
    });
    topics.push_back({row.HelpId(), kind != nullptr ? kind->name : row.resource_title,
                      DialogKind::kEffectDialog,
                      (text != kinds.end() ? std::string(text->text) + "\n\n" : std::string()) +
                          kEffectDialogText,
                      ControlTopics(EffectDialogControlTexts(row), EffectControlTexts())});
  }
}

}  // namespace

std::vector<CommandTopic> CommandTopics() {
  std::map<int, std::string> context_texts;
  AddMenuItems(ObjectNodeMenuItems(), context_texts);
  AddMenuItems(GroupNodeMenuItems(), context_texts);
  AddMenuItems(TextEditingMenuItems(), context_texts);
  AddMenuItems(RegionWindowMenuItems(), context_texts);
  AddMenuItems(OpenGroupMenuItems(), context_texts);
  AddMenuItems(TreeDragMenuItems(), context_texts);

  std::map<int, std::string> texts;
  for (const CommandInfo& info : CommandCatalogue()) {
    texts[info.id] = PlainText(info.text);
  }
  // The tool windows' commands, whose rows carry their menu texts, hints
  // and topics.
  std::map<int, ToolWindowRow> tool_windows;
  for (const ToolWindowRow& row : RegisteredToolWindows()) {
    texts[row.command] = PlainText(row.menu.text);
    tool_windows.emplace(row.command, row);
  }
  for (const auto& [id, text] : context_texts) {
    std::string& known = texts[id];
    if (known.empty()) {
      known = text;
    }
  }

  std::vector<CommandTopic> topics;
  for (const auto& [id, text] : texts) {
    const auto tool_window = tool_windows.find(id);
    const ToolWindowRow* tool_row =
        tool_window != tool_windows.end() ? &tool_window->second : nullptr;
    CommandHint hint = tool_row != nullptr ? SplitHint(tool_row->hint) : HintOf(id);
    if (hint.status_text == kStringsNotLoadedText) {
      hint = {};
    }
    CommandTopic topic{id, text, hint.status_text, {}, {}};
    if (topic.title.empty()) {
      topic.title = !hint.tool_tip.empty() ? hint.tool_tip : hint.status_text;
    }
    if (tool_row != nullptr) {
      if (!tool_row->help.title.empty()) {
        topic.title = tool_row->help.title;
      }
      topic.text = tool_row->help.text;
    } else if (const CommandText* own = FindCommandText(id)) {
      if (own->title != nullptr) {
        topic.title = own->title;
      }
      topic.text = own->text;
    }
    for (const AcceleratorRow& row : AcceleratorTable()) {
      if (row.command == id) {
        topic.keys.emplace_back(row.keys);
      }
    }
    topics.push_back(std::move(topic));
  }
  return topics;
}

std::vector<DialogTopic> DialogTopics() {
  std::vector<DialogTopic> topics;
  for (const DialogText& dialog : DialogTexts()) {
    topics.push_back({dialog.id, dialog.caption, dialog.kind, dialog.text,
                      ControlTopics(dialog.words(), dialog.controls)});
  }
  AddEffectDialogs(topics);
  std::sort(topics.begin(), topics.end(),
            [](const DialogTopic& a, const DialogTopic& b) { return a.id < b.id; });
  return topics;
}

std::string FillHandPage(std::string page) {
  static constexpr std::string_view kEffectKinds = "{effect kinds}";
  const std::string count = std::to_string(EffectKindCount());
  for (std::size_t at = page.find(kEffectKinds); at != std::string::npos;
       at = page.find(kEffectKinds, at + count.size())) {
    page.replace(at, kEffectKinds.size(), count);
  }
  return page;
}

std::string WithoutMnemonics(const std::string& words) {
  std::string plain;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i] == '&') {
      // "&&" stands for one '&'; a single one only marks the next letter.
      if (i + 1 < words.size() && words[i + 1] == '&') {
        plain += '&';
        ++i;
      }
      continue;
    }
    plain += words[i];
  }
  return plain;
}

}  // namespace captrix
