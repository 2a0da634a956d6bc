#include "help/topics/help_topics.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>

#include "board/playback/playback_dialog.h"
#include "board/settings/kt550_settings_page.h"
#include "board/settings/roll_settings_page.h"
#include "editor/dialogs/align/alignment_word.h"
#include "editor/dialogs/background/background_choice.h"
#include "editor/dialogs/inspectors/inspector_state.h"
#include "editor/dialogs/new_region/new_region_units.h"
#include "editor/dialogs/size/multi_size_mode.h"
#include "editor/dialogs/size/size_dialog.h"
#include "editor/dialogs/undo/undo_dialog.h"
#include "editor/dialogs/warning/change_tree_ask_dialog.h"
#include "editor/menus/node_menus.h"
#include "editor/menus/region_menu.h"
#include "effect_ui/chooser/select_effect_dialog.h"
#include "effect_ui/colour_dialog/new_colour_dialog.h"
#include "effect_ui/effect_dialogs/effect_dialog_table.h"
#include "effect_ui/effect_list/effect_list_dialog.h"
#include "effect_ui/flat_gradient_window/flat_gradient_dialog.h"
#include "effect_ui/lighting/sun_dialog.h"
#include "effect_ui/linear_gradient_window/linear_gradient_dialog.h"
#include "effect_ui/texture/texture_dialog.h"
#include "engine/effects/effect_kind_registry.h"
#include "engine/support/resource_strings.h"
#include "shell/about/about_dialog.h"
#include "shell/about/start_dialog.h"
#include "shell/commands/command_actions.h"
#include "shell/commands/command_catalogue.h"
#include "shell/commands/command_menu.h"
#include "shell/fonts/font_dialog.h"
#include "shell/options/option_values.h"
#include "shell/paragraph/paragraph_fields.h"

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

// What each part of an effect dialog edits.
std::string AddonText(EffectAddonKind addon) {
  switch (addon) {
    case EffectAddonKind::kColor:
      return "Color: the effect's colour and opacity; a click opens the Color window.";
    case EffectAddonKind::kStripe:
      return "Width: the width of the band the effect paints along the edge.";
    case EffectAddonKind::kGlow:
      return "Width and fall-off: how far the glow reaches and how fast it fades.";
    case EffectAddonKind::kFlat:
      return "Placement: how the gradient or texture is laid over the object or the whole "
             "region.";
    case EffectAddonKind::kSun:
      return "Lighting: where the light comes from and how strong it is; a click opens the "
             "Lighting window.";
    case EffectAddonKind::kFlatGradient:
      return "Corners: the four corner colours; a click opens the 4-Point Gradient window.";
    case EffectAddonKind::kLinearGradient:
      return "Gradient: the colour points of the gradient; a click opens the Linear Gradient "
             "window.";
    case EffectAddonKind::kTexture:
      return "Texture: the image and its placement; a click opens the Texture window.";
  }
  return {};
}

// The effect dialogs, one topic per template, from the effect dialogs' own
// table: the caption of the template, the kinds that use it and its parts.
void AddEffectDialogs(std::vector<DialogTopic>& topics) {
  std::map<int, DialogTopic> by_template;
  for (const EffectDialogRow& row : EffectDialogRows()) {
    auto [entry, made] = by_template.try_emplace(row.resource_id);
    DialogTopic& topic = entry->second;
    const EffectKindRow* kind = FindEffectKind(row.kind);
    const std::string name = kind != nullptr ? kind->name : row.resource_title;
    if (made) {
      topic = {row.resource_id,
               row.resource_title,
               DialogKind::kEffectDialog,
               "The dialog of an effect: its changes show in the region at once; OK keeps "
               "them, Cancel restores the effect as it was, Apply makes them the start of a "
               "new Cancel, and Default makes them the default of new effects of the kind. "
               "It edits effects of the kinds: " +
                   name,
               {}};
      topic.parts.push_back(
          "Name and pass: the effect's name in the effect list and the letter of its "
          "drawing pass.");
      for (const EffectAddonKind addon : row.addons) {
        topic.parts.push_back(AddonText(addon));
      }
      if (row.extras == EffectDialogExtras::kSlope) {
        topic.parts.push_back("Slope: the steepness of the bevel.");
      } else if (row.extras == EffectDialogExtras::kTwoSlopes) {
        topic.parts.push_back("Outer and inner slope: the steepness of the two sides.");
      }
    } else {
      topic.text += ", " + name;
    }
  }
  for (auto& [id, topic] : by_template) {
    topic.text += ".";
    topics.push_back(std::move(topic));
  }
}

}  // namespace

std::vector<CommandTopic> CommandTopics() {
  std::map<int, std::string> context_texts;
  AddMenuItems(ObjectNodeMenuItems(), context_texts);
  AddMenuItems(GroupNodeMenuItems(), context_texts);
  AddMenuItems(TextEditingMenuItems(), context_texts);
  AddMenuItems(RegionWindowMenuItems(), context_texts);

  std::map<int, std::string> texts;
  for (const CommandInfo& info : CommandCatalogue()) {
    texts[info.id] = PlainText(info.text);
  }
  for (const auto& [id, text] : context_texts) {
    std::string& known = texts[id];
    if (known.empty()) {
      known = text;
    }
  }

  std::vector<CommandTopic> topics;
  for (const auto& [id, text] : texts) {
    CommandHint hint = HintOf(id);
    if (hint.status_text == kStringsNotLoadedText) {
      hint = {};
    }
    CommandTopic topic{id, text, hint.status_text, {}};
    if (topic.title.empty()) {
      topic.title = !hint.tool_tip.empty() ? hint.tool_tip : hint.status_text;
    }
    if (topic.title.empty()) {
      topic.title = "Command " + std::to_string(id);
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
  using K = DialogKind;
  std::vector<DialogTopic> topics = {
      {paragraph_dialog::kTemplateId,
       "Paragraph",
       K::kDialog,
       "The paragraph format of the selected paragraphs of a text box.",
       {"Left and right indent, and the offset of the first line.",
        "Alignment: left, centre, right or justified.",
        "Space before and after the paragraph, and the line spacing."}},
      {font_dialog::kTemplateId,
       "Font",
       K::kDialog,
       "The font of the selected text, or the font new text is typed in.",
       {"Face, style and script.", "Size in points.",
        "Slant, width and kerning in per cent of the face's own.",
        "The example, drawn as the region draws it."}},
      {effect_list_dialog::kTemplateId,
       "Effects List",
       K::kDialog,
       "The effect list of the selected objects, of the selected text or of a style: the "
       "effects, the order they are drawn in and their passes.",
       {"The list: a double click opens the effect's own dialog.",
        "Add opens the effect chooser; Delete removes the effect; the arrows move it.",
        "The example shows the list on a sample of the object."}},
      {SelectEffectDialog::kTemplateId,
       "Select Effect",
       K::kDialog,
       "The effect chooser: the twenty kinds of effect, each with its preview.",
       {"A click picks a kind; OK adds an effect of it to the list."}},
      {kColorToolResource,
       "Color",
       K::kToolWindow,
       "The colour window: the colour of the effect or box that is linked to it.",
       {"The colour box and the slider of the chosen colour model.",
        "The colour models (RGB, HSB and others) and their values.",
        "Opacity, the colour table and the sixteen user colours."}},
      {kColorModalResource,
       "Color",
       K::kDialog,
       "The colour window as a dialog: a colour chosen for one field, taken on OK.",
       {"The same parts as the colour window."}},
      {kGridColorResource,
       "Color",
       K::kDialog,
       "A colour of the transparency grid, chosen on the Transparency page.",
       {"The same parts as the colour window, without opacity."}},
      {kSunDialogResource,
       "Lighting",
       K::kToolWindow,
       "The lighting window: the light of the lighting and bevel effects linked to it.",
       {"The light's direction, dragged on the sphere.",
        "Elevation, intensity, ambient light and highlight."}},
      {kFlatGradientResource,
       "4-Point Gradient",
       K::kToolWindow,
       "The 4-point gradient window: the four corner colours of the gradient effects linked "
       "to it.",
       {"The preview and the four corner boxes; a box linked to the Color window takes its "
        "colour."}},
      {size_dialog::kScreenSizesId,
       "Screen Sizes",
       K::kDialog,
       "The size of the screen the regions are shown on.",
       {"Width and height in pixels."}},
      {size_dialog::kResizeObjectId,
       "Resize Object",
       K::kDialog,
       "The size of the selected object in pixels or in per cent.",
       {"Width and height, actual and new.", "Width and height in per cent."}},
      {size_dialog::kResizeRegionId,
       "Resize Region",
       K::kDialog,
       "The size of the region, and where its objects stay when it grows or shrinks.",
       {"Width and height, current and new.",
        "The extents: the room the objects take on each side.",
        "Fit width and fit height to the objects."}},
      {undo_dialog::kTemplateId,
       "Multiple Undo and Redo",
       K::kDialog,
       "Multiple undo and redo: the list of the steps that can be undone (or redone); the "
       "line picked and all before it are undone (or redone) together.",
       {"The list of steps, newest first."}},
      {align_dialog::kTemplateId,
       "Alignment",
       K::kDialog,
       "The alignment of the selected objects to each other or to the region.",
       {"Horizontal: left edges, centres, right edges, spaced evenly, or centred in the "
        "region.",
        "Vertical: top edges, centres, bottom edges, spaced evenly, or centred in the "
        "region."}},
      {multi_size_dialog::kTemplateId,
       "Multiple Objects Resize",
       K::kDialog,
       "The size of several selected objects at once.",
       {"Width: unchanged, the smallest, the largest or a given width.",
        "Height: unchanged, the smallest, the largest or a given height."}},
      {new_region_dialog::kTemplateId,
       "New Region",
       K::kDialog,
       "The name and size of a new region.",
       {"Name.", "Width and height in pixels, or in centimetres, inches or points.",
        "Resolution."}},
      {background_dialog::kTemplateId,
       "Region Background Image",
       K::kDialog,
       "The image shown behind the region's objects, and how it is placed.",
       {"The file name and Browse.",
        "Placement: tiled, scaled, or at a place in each "
        "direction."}},
      {kTextureDialogResource,
       "Texture",
       K::kToolWindow,
       "The texture window: the image and placement of the texture effects linked to it.",
       {"The file name and Browse.", "Horizontal and vertical placement.",
        "The preview, loaded in the background."}},
      {inspector::kGroupPropertiesId,
       "Group Properties",
       K::kDialog,
       "The name and state of the selected group.",
       {"Name.", "Visible, anchored and effects locked."}},
      {inspector::kObjectPropertiesId,
       "Object Properties",
       K::kDialog,
       "The name, state, type and place of the selected object.",
       {"Name and type.", "Visible, anchored and effects locked.", "Left, top, width and height."}},
      {inspector::kNewObjectId,
       "New object",
       K::kDialog,
       "A new object typed in: its name, type and place.",
       {"Name and type.", "Left, top, width and height."}},
      {start_dialog::kTemplateId,
       "Welcome",
       K::kDialog,
       "The first step at start-up: a new region, a region or collection to open, or the "
       "last session.",
       {"The choices, and whether this dialog shows at the next start."}},
      {change_tree_ask::kTemplateId,
       "Warning!",
       K::kDialog,
       "The question before a change of the object tree that cannot be seen in the region.",
       {"Continue or decline, and whether to ask again."}},
      {kLinearGradientResource,
       "Linear Gradient",
       K::kToolWindow,
       "The linear gradient window: the colour points of the gradient effects linked to it.",
       {"The gradient bar: a click adds a point, a drag moves it, the menu edits it.",
        "The colour of the chosen point, from the Color window."}},
      {general_page::kTemplateId,
       "General",
       K::kOptionPage,
       "The General page of the settings.",
       {"Show the Welcome dialog at start-up.", "The edge type of the effects: hard or soft.",
        "Change tool parameters by double-click only.", "The number of undo levels."}},
      {region_settings_page::kTemplateId,
       "Object",
       K::kOptionPage,
       "The Object page of the settings: the frames drawn around objects.",
       {"The frame of selected, focused, moving and resizing objects: thick, thin or none.",
        "Whether to warn before a change of the object tree."}},
      {transparency_page::kTemplateId,
       "Transparency",
       K::kOptionPage,
       "The Transparency page of the settings: the grid shown where a region is clear.",
       {"Grid size: none, small, medium or large.",
        "The two grid colours, or one of the presets."}},
      {roll_page::kTemplateId,
       "Roll/Crawl",
       K::kOptionPage,
       "The roll and crawl page of the settings, added by the older board.",
       {"Roll: direction, duration, column, the free parts at the top and bottom, the pause.",
        "Crawl: direction, duration, line, the free parts at the left and right, the pause.",
        "The bank the playback uses."}},
      {kt550_page::kTemplateId,
       "KT550",
       K::kOptionPage,
       "The KT550 page of the settings, added by the KT550 board.",
       {"The board, and where a still image smaller than the screen is taken from."}},
      {kPlaybackDialogId,
       "Title Playback",
       K::kDialog,
       "The roll or crawl playing on the board: its progress, pause and stop.",
       {"The thermometer of the playback.", "Pause and Stop."}},
      {about_dialog::kTemplateId,
       "About",
       K::kDialog,
       "The program's name, version and copyright, and the link to its web site.",
       {}},
  };
  AddEffectDialogs(topics);
  std::sort(topics.begin(), topics.end(),
            [](const DialogTopic& a, const DialogTopic& b) { return a.id < b.id; });
  return topics;
}

}  // namespace captrix
