/*
 * Builds the help's page texts for the program's dialogs, tool windows and option pages, for each
 * kind of effect, and for the controls that the effects' own dialogs share. Each dialog row pairs
 * an id with a title, a DialogKind, a control-list function taken from the dialog class, a page
 * text in paragraphs parted by a blank line, and the help's rows for that dialog's controls.
 * Helpers in the unnamed namespace build the parts several rows share: the colour window's
 * controls and text in three variants, the image placement choices, and the OK/Cancel text of tool
 * windows. MakeTexts joins everything into one vector, which DialogTexts builds on its first call
 * and keeps, while the effect tables are constant arrays handed out as spans.
 */
#include "help/topics/dialog_texts.h"

#include "board/playback/playback_dialog.h"
#include "board/settings/kt550_settings_page.h"
#include "board/settings/roll_settings_page.h"
#include "document/commands/command_dialog_ids.h"
#include "editor/dialogs/align/align_dialog.h"
#include "editor/dialogs/align/alignment_word.h"
#include "editor/dialogs/background/background_choice.h"
#include "editor/dialogs/background/load_background_dialog.h"
#include "editor/dialogs/inspectors/inspector_state.h"
#include "editor/dialogs/inspectors/inspectors.h"
#include "editor/dialogs/new_region/new_region_dialog.h"
#include "editor/dialogs/size/multi_size_dialog.h"
#include "editor/dialogs/size/multi_size_mode.h"
#include "editor/dialogs/size/size_dialog.h"
#include "editor/dialogs/undo/undo_dialog.h"
#include "editor/dialogs/warning/change_tree_ask_dialog.h"
#include "effect_ui/chooser/select_effect_dialog.h"
#include "effect_ui/colour_dialog/new_colour_dialog.h"
#include "effect_ui/effect_dialogs/effect_dialog_texts.h"
#include "effect_ui/effect_list/effect_list_dialog.h"
#include "effect_ui/flat_gradient_window/flat_gradient_dialog.h"
#include "effect_ui/lighting/sun_dialog.h"
#include "effect_ui/linear_gradient_window/linear_gradient_dialog.h"
#include "effect_ui/texture/texture_dialog.h"
#include "engine/effects/effect_kind.h"
#include "engine/effects/effect_kind_registry.h"
#include "shell/about/about_dialog.h"
#include "shell/about/start_dialog.h"
#include "shell/fonts/font_dialog.h"
#include "shell/options/general_page.h"
#include "shell/options/option_values.h"
#include "shell/options/region_settings_page.h"
#include "shell/options/transparency_page.h"
#include "shell/paragraph/paragraph_dialog.h"
#include "shell/paragraph/paragraph_fields.h"
#include "shell/tool_dialogs/tool_messages.h"

namespace captrix {
namespace {

using K = DialogKind;

// The colour window's parts, the same in its three variants but for
// opacity, which the transparency grid's colours lack, and Apply, which the
// tool window alone has.
std::vector<ControlText> ColorControls(int resource_id) {
  // Starts with the thirteen rows that every variant shares, in the order the window shows them.
  // Of these, only the Current row depends on the id: for the tool window it tells that a click
  // re-sends the colour to the linked boxes, and elsewhere that OK takes it. The two conditional
  // rows below are appended after these thirteen, so they always come last. An id that is neither
  // kGridColorResource nor kColorToolResource ends with 13 + 1 = 14 rows. The tool's id, where it
  // differs from the grid's, ends with 15, and the grid's id, where it differs from the tool's,
  // ends with 13.
  std::vector<ControlText> controls = {
      {"Old",
       "The colour the window started with. A click on it takes it back as the current "
       "colour."},
      {"Current", resource_id == kColorToolResource
                      ? "The colour as it is now. A click on it tells the linked boxes again."
                      : "The colour as it is now, which OK takes."},
      {"Mode",
       "How the colour is shown and picked: in one of the colour models, or as a table "
       "of colours."},
      {"HS&L",
       "Hue, saturation and lightness: the box shows hue across and saturation "
       "upwards, the slider the lightness. The window opens in this mode."},
      {"HS&V",
       "Hue, saturation and value (brightness): the box shows hue across and "
       "saturation upwards, the slider the value."},
      {"&HLS",
       "Hue, lightness and saturation: the box shows hue across and lightness "
       "upwards, the slider the saturation."},
      {"&RGB",
       "Red, green and blue, each 0 to 255: the box shows red across and green "
       "upwards, the slider the blue."},
      {"&BRG",
       "Blue, red and green: the box shows blue across and red upwards, the slider "
       "the green."},
      {"&GBR",
       "Green, blue and red: the box shows green across and blue upwards, the slider "
       "the red."},
      {"&Table",
       "A list of ready colours in place of the box and the slider; a click takes "
       "one. The fields show its hue, saturation and lightness."},
      {"User defined colors",
       "Sixteen colours of your own, kept between runs. A click on one chooses it for Get and "
       "Set; a double click on one makes it the current colour."},
      {"&Get", "Takes the chosen user colour as the current colour."},
      {"&Set", "Stores the current colour, with its opacity, in the chosen user colour."},
  };
  // The opacity row is left out for the transparency grid's variant, whose colours carry no
  // opacity. ColorText tests this same condition to decide whether to add the opacity sentence, so
  // the control list and the page text agree on whether an "A" field exists. If one test changes
  // and the other does not, the page will describe a field that its list leaves out, or list a
  // field that its text never mentions.
  if (resource_id != kGridColorResource) {
    controls.push_back({"A",
                        "The opacity in per cent: 100 opaque, 0 clear. The slider below the "
                        "box sets it too."});
  }
  // Only the tool window's variant gets an Apply row. Its label comes from
  // TStdToolDialog::kApplyText, the same constant that the Lighting, 4-Point Gradient, Texture and
  // Linear Gradient rows use, so every tool window's Apply row carries one shared label and is
  // never a copy of it. The same id test in ColorText adds the paragraph about linked boxes. Both
  // tests must stay in step for the page to match its controls.
  if (resource_id == kColorToolResource) {
    controls.push_back({TStdToolDialog::kApplyText,
                        "Tells the linked boxes to take the colour now, without closing the "
                        "window."});
  }
  // A fresh vector is built on each call. MakeTexts calls this once for each of the three colour
  // rows, and it does so on the single run that DialogTexts starts.
  return controls;
}

// The placement choices of a background image or a texture, each way; the
// two dialogs mark the top choice's letters differently.
std::vector<ControlText> PlacementControls(const char* vertical_top) {
  // Twelve rows, always in the same order: the Horizontal caption and its five choices, then the
  // Vertical caption and its five. Only the label of the top vertical choice comes from the
  // caller. The background dialog passes "V&ertical To&p" and the texture window passes "V&ertical
  // Top", because the two windows mark that label's letters differently. Every other label is
  // fixed here, so a label that changes in only one of the two windows must become a parameter
  // like vertical_top. Otherwise the shared row will stop matching that window.
  return {
      {"Horizontal", "Where the image lies across."},
      {"Horizontal &Left", "At the left edge."},
      {"&Horizontal Center", "Centred across."},
      {"Horizontal &Right", "At the right edge."},
      {"Horizontal &Tile", "Repeated side by side across the whole width."},
      {"Horizontal &Scale", "Stretched or shrunk to the whole width."},
      {"Vertical", "Where the image lies up and down."},
      {vertical_top, "At the top edge."},
      {"&Vertical Center", "Centred up and down."},
      {"Vertical &Bottom", "At the bottom edge."},
      {"Vertic&al Tile", "Repeated one above another over the whole height."},
      {"Verti&cal Scale", "Stretched or shrunk to the whole height."},
  };
}

// Appends the rows of `more` after those of `first`, keeping the order of both, and returns the
// joined list. An empty `more` returns `first` unchanged. `first` is taken by value, so a braced
// list written at the call becomes a vector of its own, and that vector is extended in place. The
// background and texture rows use this to put their own controls ahead of the shared placement
// rows.
std::vector<ControlText> With(std::vector<ControlText> first,
                              const std::vector<ControlText>& more) {
  // `first` is this function's own copy and never the same object as `more`, so taking `more`'s
  // range to insert into `first` is well defined even when `first` reallocates. Inserting a
  // vector's own range into itself would not give that guarantee.
  first.insert(first.end(), more.begin(), more.end());
  // A by-value parameter named in a return statement is moved out and not copied, so the joined
  // rows are not copied a second time.
  return first;
}

// What OK and Cancel of a tool window do.
constexpr const char* kToolWindowButtonsText =
    "OK lets the linked boxes keep the change and unlinks them; Cancel gives them back what "
    "they held when they were linked (or at the last Apply). The window hides once no box is "
    "linked to it.";

// How the colour window of `resource_id` picks a colour: with opacity but
// in the transparency grid's, and shown at once in linked boxes only in the
// tool window, the one window that has them.
std::string ColorText(int resource_id) {
  // Joins up to four pieces in a fixed order: the sentence on the box and slider, the optional
  // opacity sentence, the eyedropper sentence, and a tool-only paragraph. The first two pieces end
  // in a space so that the next sentence does not run into them. The tool paragraph begins with
  // "\n\n" instead, the blank line that parts a page's paragraphs. For example, the grid's id,
  // where it differs from the tool's, gives two sentences in one paragraph. The tool's id, where
  // it differs from the grid's, gives three sentences and a second paragraph.
  std::string text =
      "The colour box shows two components of the chosen mode, the slider beside it the third; "
      "a click or a drag in either picks a colour, and the three number fields show and take "
      "its components. ";
  // This is the same test as in ColorControls, so the sentence about the "A" field appears exactly
  // where that field's row does.
  if (resource_id != kGridColorResource) {
    text += "The opacity field \"A\" and the slider below set how opaque the colour is. ";
  }
  // This sentence is common to all three variants and ends with no trailing space. The Color tool
  // window row in MakeTexts adds its own " " before kToolWindowButtonsText, while the modal and
  // grid rows add nothing after it.
  text +=
      "The eyedropper button picks the colour of any pixel of the screen: press it, then click, "
      "or press and drag, over the screen; releasing the mouse button ends picking, as do the "
      "right button and a second press of the eyedropper.";
  // Only the tool window shows changes at once in linked boxes, so only its page gets this
  // paragraph. The paragraph opens with a blank line, which keeps it apart from the sentences
  // above.
  if (resource_id == kColorToolResource) {
    text += "\n\nEvery change shows at once in the boxes linked to the window.";
  }
  // A std::string is returned, so in MakeTexts a string literal can be joined to it with +
  // directly, and the rest of that chain also builds std::string values.
  return text;
}

// The caption above the about box's link, which shows the web address of
// the program's version data: the page tells of the address only where the
// version data names one.
const char* AboutSiteText() {
  // A temporary TVersionInfo is asked for "HTTPsite", and only whether a value came back picks one
  // of two fixed texts. The value itself is never read. Both branches are string literals, so the
  // returned pointer stays valid for the whole run. MakeTexts calls this only while DialogTexts
  // builds its table, so the choice made then holds until the program ends.
  return TVersionInfo().Query("HTTPsite").has_value()
             ? "The caption of the program's web site, whose address stands below it; a click "
               "on the address opens the site in your web browser."
             : "The caption of the program's web site. This version of the program names no "
               "site, so no address stands below it.";
}

// Builds the dialog rows in the order written, and each row gives its six parts by position. The
// first part is the id, which is either a command_dialog id or a dialog's template or resource id.
// The rest are the title, the DialogKind, the control-list function, the page text and the help's
// control rows. The calls inside the rows run while the vector is built: EffectKindCount,
// ColorText, ColorControls, PlacementControls and AboutSiteText. Their results are therefore fixed
// when DialogTexts first runs. The Select Effect and Multiple Undo rows give {} and so carry no
// control rows of their own.
std::vector<DialogText> MakeTexts() {
  // The control-list function takes one of two forms. It is either the address of a class's
  // ControlTexts, or a lambda for classes whose ControlTexts takes an id. TNewColorDialog serves
  // three rows, SizeDialog two and TGInspector three, and each lambda fixes its own row's id.
  // Where a literal is joined to kToolWindowButtonsText, the std::string(...) wrap is needed,
  // because + cannot add two const char* pointers. In the Select Effect text, it is
  // std::to_string's result that turns the chain into std::string concatenation.
  return {
      {command_dialog::kParagraph,
       "Paragraph",
       K::kDialog,
       &ParagraphDialog::ControlTexts,
       "The format of the paragraphs of the focused text box that hold the caret or the "
       "selection. Open it with Paragraph in the text box's right-button menu, or Shift+F5.\n\n"
       "Indents and spaces are in pixels of the region; negative values are allowed. The "
       "changes apply when you press OK, as one step of Undo; Cancel leaves the paragraphs as "
       "they were.",
       {{"Indentation", "How far the text stands in from the text box's edges."},
        {"&Left", "The left indent of every line."},
        {"&Right", "The right indent of every line."},
        {"&First line offset by",
         "How much further in (or, negative, further out) the first line starts than the "
         "others."},
        {"Ali&gnment", "Left, Center, Right or Justify."},
        {"Spacing", "The room around and between the lines."},
        {"&Before", "Space above the paragraph."},
        {"&After", "Space below the paragraph."},
        {"Line &spacing",
         "The distance between lines in per cent of the usual, 10 to 999 (100 is single)."}}},
      {font_dialog::kTemplateId,
       "Font",
       K::kDialog,
       &SelectFontExDialog::ControlTexts,
       "The font of the selected text or text boxes, of the text typed next, or of a text "
       "style. Open it with Font in a text box's right-button menu, F5 or Ctrl+T.\n\n"
       "The example at the bottom draws the sample text as the region will draw it, with every "
       "change at once. OK takes the font; it also becomes the font of new text boxes.",
       {{"&Font:", "The installed faces; a click chooses one."},
        {"St&yle:", "The styles of the face: regular, bold, italic and the others it has."},
        {"S&cript:",
         "The scripts (character sets) the face holds, for example Western, Cyrillic or Greek. "
         "Letters the script holds move into it; the others keep their own script."},
        {"&Size:", "The size in points, 8 to 256."},
        {"&Tilt:", "The slant in degrees, -60 to 60; positive leans the letters right."},
        {"&Width:", "The width of the letters in per cent of their own, 10 to 999."},
        {"&Step:",
         "The advance from one letter to the next in per cent of the face's own, 10 to 999: "
         "below 100 tightens the text, above spreads it."},
        {"S&ample:",
         "The text the example draws, at first the selected text's first letters up to a letter "
         "in another font. It shows the letters of the chosen script, as the example draws "
         "them; changing it changes nothing else."}}},
      {effect_list_dialog::kTemplateId,
       "Effects List",
       K::kDialog,
       &EffectListDialog::ControlTexts,
       "The stack of effects that draws the selected object, the selected text or a style. "
       "Each line shows the effect's pass letter and its name. The effect at the top of the "
       "list lies in front: passes are drawn from A (front) to Z (back), and within one pass "
       "the upper line lies in front of the lower. The letters never decrease down the list; "
       "moving an effect past a line of another letter gives it that letter.\n\n"
       "The example below the list shows the result on a sample of the text or on a copy of "
       "the shape, with every change at once. A double click on a line, or Space, opens that "
       "effect's own dialog; several can be open together. In the list, Shift+Up and "
       "Shift+Down move the chosen effect, Insert adds above and Shift+Insert below, and Delete "
       "removes it.\n\n"
       "OK gives the list to what it edits, as one step of Undo, and closes the effects' own "
       "dialogs keeping their changes; Cancel drops every change, those made in the effects' "
       "dialogs included.",
       {{"move &Up", "Moves the chosen effect one line up, in front of the one above."},
        {"&Edit", "Opens the chosen effect's own dialog."},
        {"move &Down", "Moves the chosen effect one line down, behind the one below."},
        {"add &Above",
         "Opens the Select Effect dialog and adds an effect of the kind chosen there above the "
         "chosen line, with your defaults of that kind."},
        {"add &Below", "As add Above, below the chosen line."},
        {"&Remove", "Removes the chosen effect from the list."},
        {"&Sample",
         "The text the example shows for text (up to 80 characters), at first the selected "
         "text's first letters in their own font, up to a letter in another font; greyed for a "
         "shape."},
        {"&Name", "The chosen effect's name in the list, up to 30 characters."},
        {"&Priority",
         "The chosen effect's pass letter, A to Z, within the letters of the lines above and "
         "below it."}}},
      {SelectEffectDialog::kTemplateId,
       "Select Effect",
       K::kDialog,
       &SelectEffectDialog::ControlTexts,
       "The " + std::to_string(EffectKindCount()) +
           " kinds of effect, each shown drawn on a sample: fill colour, shadow, outline, "
           "fuzzy shadow, glow, the 3D colours, bevels, outline glow, the 4-point, horizontal, "
           "vertical and radial gradients with their outline forms, and the textures. It opens "
           "from "
           "add Above and add Below of the Effects List.\n\n"
           "Click a kind to choose it and press OK, or double-click it; the grid scrolls when the "
           "window is too small for all the kinds. The new effect starts with the values you saved "
           "with Set as default in that kind's dialog.",
       {}},
      {kColorToolResource, "Color", K::kToolWindow,
       [] { return TNewColorDialog::ControlTexts(kColorToolResource); },
       "The Color tool window edits the colour of the colour box it is linked to: a click on a "
       "colour box of an effect dialog, or on a corner of the 4-Point Gradient window or a point "
       "of the Linear Gradient window, links it and shows the window. Windows > Color shows and "
       "hides it.\n\n" +
           ColorText(kColorToolResource) + " " + std::string(kToolWindowButtonsText),
       ColorControls(kColorToolResource)},
      {kColorModalResource, "Color", K::kDialog,
       [] { return TNewColorDialog::ControlTexts(kColorModalResource); },
       "Chooses one colour, with its opacity, for a command: the background colour of a region "
       "or of a style, or the colour of the video screen. OK takes the colour shown as "
       "Current; Cancel changes nothing.\n\n" +
           ColorText(kColorModalResource),
       ColorControls(kColorModalResource)},
      {kGridColorResource, "Color (transparency grid)", K::kDialog,
       [] { return TNewColorDialog::ControlTexts(kGridColorResource); },
       "Chooses one of the two colours of the transparency grid, from the Transparency page of "
       "the settings (a click on a colour swatch). It is the Color dialog without opacity: the "
       "grid's colours are always opaque. OK takes the colour; Cancel changes nothing.\n\n" +
           ColorText(kGridColorResource),
       ColorControls(kGridColorResource)},
      {kSunDialogResource,
       "Lighting",
       K::kToolWindow,
       &TSunDialog::ControlTexts,
       "The Lighting tool window edits the light of the 3D colour and bevel effects linked to "
       "it: a click on the lighting box of such an effect's dialog links it. Windows > Lighting "
       "shows and hides it.\n\n"
       "Click or drag on the lit disc to place the light: the direction from the centre "
       "sets the azimuth, the distance from it the elevation (straight in front at the centre, "
       "lower towards the rim). The right button on the disc offers Apply. The disc is "
       "redrawn in the background, so dragging stays smooth.\n\n" +
           std::string(kToolWindowButtonsText),
       {{"&Elevation",
         "The height of the light above the title, -90 to 90 degrees: 90 shines straight at it "
         "from in front."},
        {"&Azimuth", "The direction the light comes from, 0 to 359 degrees around the title."},
        {"&Diffuse light",
         "How bright a surface turned away from the light still is, 0 to 50 per cent; the "
         "slider sets it too."},
        {"&Matte",
         "How weak the glossy highlight is, 0 to 100 per cent: 0 gives the strongest "
         "highlight, 100 none; the slider sets it too."},
        {"&Shine",
         "How small and sharp the highlight is, 0 to 100 per cent; the slider sets it too."},
        {TStdToolDialog::kApplyText,
         "Tells the linked effects to take the light now, without closing the window."}}},
      {kFlatGradientResource,
       "4-Point Gradient",
       K::kToolWindow,
       &TFlatGradientDialog::ControlTexts,
       "The 4-Point Gradient tool window edits the four corner colours of the 4-point gradient "
       "effects linked to it: a click on the gradient box of such an effect's dialog links it. "
       "Windows > 4-Point gradient shows and hides it.\n\n"
       "The preview in the middle shows the gradient; each small box beside a corner holds "
       "that corner's colour. A click on a corner box links it to the Color window, which then "
       "sets that corner; several corners can be linked at once and take the same colour. A "
       "click on the preview tells the linked effects to take the colours. The colours are kept "
       "between runs.\n\n" +
           std::string(kToolWindowButtonsText),
       {{TStdToolDialog::kApplyText,
         "Tells the linked effects to take the colours now, without closing the window."}}},
      {size_dialog::kScreenSizesId,
       "Screen Sizes",
       K::kDialog,
       &ScreenSizeDialog::ControlTexts,
       "The size of the video screen drawn behind the region windows, in pixels, 1 to 1024 "
       "each way; the title-safe and action-safe frames drawn on it follow. Open it with File > "
       "Set screen sizes. The screen is a guide only; no region changes.",
       {{"&Width", "The screen's width in pixels."},
        {"&Height", "The screen's height in pixels."}}},
      {command_dialog::kResizeObject,
       "Resize Object",
       K::kDialog,
       [] { return SizeDialog::ControlTexts(command_dialog::kResizeObject); },
       "The width and height of the one selected object, from Size in its right-button menu. "
       "Type the new size in pixels (4 to 8192), or in per cent of the object's actual size; "
       "each follows the other. OK resizes the object as one step of Undo.",
       {{"Width", "The column of the width."},
        {"Height", "The column of the height."},
        {"Actual:", "The object's own size: for a text box the size its text takes."},
        {"&New size:", "The new width and height in pixels."},
        {"&Scale, %:", "The new width and height in per cent of the actual size."}}},
      {size_dialog::kResizeRegionId,
       "Resize Region",
       K::kDialog,
       [] { return SizeDialog::ControlTexts(size_dialog::kResizeRegionId); },
       "The width and height of the active region, from Region size in the Edit menu. Type the "
       "new size in pixels (4 to 8192) or in per cent of the current size. The objects keep "
       "their places; the Objects Extents show how far they reach, so that the region can be "
       "made to fit them. OK resizes the region as one step of Undo.",
       {{"Width", "The column of the width."},
        {"Height", "The column of the height."},
        {"Current:", "The region's size now."},
        {"&New size:", "The new width and height in pixels."},
        {"&Scale, %:", "The new width and height in per cent of the current size."},
        {"Fit",
         "Two buttons, under the width and under the height: each makes that side reach "
         "just to the objects' right or bottom edge."},
        {"Objects Extents", "The edges of all the region's objects together, in pixels."},
        {"Left", "The leftmost edge of the objects."},
        {"Top", "The top edge of the objects."},
        {"Right", "The rightmost edge of the objects."},
        {"Bottom", "The bottom edge of the objects."}}},
      {undo_dialog::kTemplateId,
       "Multiple Undo and Redo",
       K::kDialog,
       &TUndoDialog::ControlTexts,
       "Multiple Undo (Multi-undo in the Edit menu) lists the steps that can be undone, the "
       "latest first; Multiple Redo (Multi-redo) lists the steps that can be made again, the "
       "next first. Steps that belong together show as one range.\n\n"
       "Choose a line and press OK, or double-click it: that step and every step listed above "
       "it are undone (or redone) together. Cancel changes nothing.",
       {}},
      {align_dialog::kTemplateId,
       "Alignment",
       K::kDialog,
       &TAlignDialog::ControlTexts,
       "Lines up the selected objects, across and down at once; open it with Align in the "
       "right-button menu. Choose one line in each group and press OK; the move is one step of "
       "Undo. Choices that need more selected objects than there are stay greyed: lining up "
       "needs two, spacing three.",
       {{"Horizontal", "How the objects move across."},
        {"&No change", "They keep their places across."},
        {"&Left sides", "Their left edges line up with the leftmost."},
        {"&Centers", "Their centres line up on one vertical line."},
        {"&Right sides", "Their right edges line up with the rightmost."},
        {"Edges sp&ace equally", "The gaps between them become equal; the outermost two stay."},
        {"Centers &space equally", "Their centres lie at equal distances; the outermost two stay."},
        {"Center in &window", "They are centred between the region's left and right edges."},
        {"Vertical", "How the objects move up and down."},
        {"No chan&ge", "They keep their places up and down."},
        {"&Tops", "Their top edges line up with the topmost."},
        {"C&enters", "Their centres line up on one horizontal line."},
        {"&Bottoms", "Their bottom edges line up with the lowest."},
        {"Edges space eq&ually", "The gaps between them become equal; the outermost two stay."},
        {"Centers space e&qually", "Their centres lie at equal distances; the outermost two stay."},
        {"Center &in window", "They are centred between the region's top and bottom edges."}}},
      {multi_size_dialog::kTemplateId,
       "Multiple Objects Resize",
       K::kDialog,
       &TMultiSizeDialog::ControlTexts,
       "Makes several selected objects the same width, the same height or both; it opens from "
       "Size in the right-button menu while two or more objects are selected. Choose one line "
       "in each group and press OK; the change is one step of Undo.",
       {{"Width", "The group of the choices below it: how the widths change."},
        {"&No change", "The widths stay."},
        {"&Shrink to smallest", "Every object becomes as narrow as the narrowest."},
        {"&Grow to largest", "Every object becomes as wide as the widest."},
        {"&Width", "Every object becomes as wide as the number typed below it, in pixels."},
        // The group, then its last choice, of the same name.
        {"Height", "The group of the choices below it: how the heights change."},
        {"No chan&ge", "The heights stay."},
        {"Shrink to smallest", "Every object becomes as low as the lowest."},
        {"Grow to largest", "Every object becomes as tall as the tallest."},
        {"Height", "Every object becomes as tall as the number typed below it, in pixels."}}},
      {new_region_dialog::kTemplateId,
       "New Region",
       K::kDialog,
       &TNewRegionDialog::ControlTexts,
       "The name and size of a new region, from File > New region. Each side is entered in "
       "pixels, inches or cm, chosen in the list beside it; the other units follow from the "
       "resolution. Whatever the unit, the sides are kept within 4 to 8192 pixels. The board's "
       "screen is 720 by 576 pixels.\n\n"
       "OK opens the new, empty region in a window of its own; its size becomes the size "
       "proposed next time.",
       {{"&Name", "The region's name, shown in its window's title until it is saved."},
        {"&Width", "The width, in the unit chosen beside it: pixels, inches or cm."},
        {"&Height", "The height, in the unit chosen beside it: pixels, inches or cm."},
        {"&Resolution",
         "The pixels per inch that link the units; it is shown in pixels/inch or pixels/cm, as "
         "chosen beside it, and stays as given."}}},
      {background_dialog::kTemplateId, "Region Background Image", K::kDialog,
       &TLoadBackgroundDialog::ControlTexts,
       "An image behind the region's objects, from Background Image in the Edit menu. It is "
       "part of the region's picture: the window, the exported images and the board show it. "
       "The image file is read in the formats the installed image plug-ins read (Targa, Windows "
       "Bitmap, PNG, JPEG and others). A Targa file must be uncompressed, of 24 bits, or of 32 "
       "bits with alpha, and store its rows from the bottom up, the usual origin at the lower "
       "left; one written top row first cannot be read.\n\n"
       "OK applies the choice as one step of Undo.",
       With({{"&Name", "The image file."},
             {"Browse...", "Chooses the image file in an open dialog."},
             {"N&o background", "The region shows no image; the file name stays for later."},
             {"&Fit region to background", "The region takes the image's size."},
             {"&Place background at...",
              "The image is placed as the Horizontal and Vertical choices say."}},
            PlacementControls("V&ertical To&p"))},
      {kTextureDialogResource, "Texture", K::kToolWindow, &TTextureDialog::ControlTexts,
       "The Texture tool window chooses the image of the texture effects linked to it and how "
       "it is laid out: a click on the texture box of such an effect's dialog links it. Windows "
       "> Texture shows and hides it.\n\n"
       "The file name above shows the image in use; a path typed there and Enter loads that "
       "image (a name alone is taken from the folder textures last came from), and one that "
       "cannot be read is told, the texture kept. Browse chooses another. The preview shows "
       "the image as it is placed; it loads in the background, so large images do not hold the "
       "program up. Where the image is laid out (the region, the object, the line of text or each "
       "letter) is chosen in the effect's own dialog.\n\n" +
           std::string(kToolWindowButtonsText),
       With({{"&Browse...", "Chooses the texture's image file."},
             {TStdToolDialog::kApplyText,
              "Tells the linked effects to take the texture now, without closing the "
              "window."}},
            PlacementControls("V&ertical Top"))},
      {command_dialog::kGroupProperties,
       "Group Properties",
       K::kDialog,
       [] { return TGInspector::ControlTexts(command_dialog::kGroupProperties); },
       "The name and state of the focused group, from Properties in its right-button menu; it "
       "also names a new group made with New > Group in the Objects tree. A state box shown grey "
       "means the "
       "group's members differ in it; leaving it so keeps each member's own. OK applies the "
       "changes as one step of Undo.",
       {{"&Name",
         "The group's name, as the Objects tree shows it. A letter the system's code page (names "
         "are kept in it) cannot hold is refused as it is typed; the line under the field names "
         "it."},
        {"&Visible", "Whether the group's members are drawn."},
        {"&Anchored", "Whether the members are held in place: they cannot be moved or sized."},
        {"&Lock effects", "Whether the members' effects and fonts are protected from changes."}}},
      {command_dialog::kObjectProperties,
       "Object Properties",
       K::kDialog,
       [] { return TGInspector::ControlTexts(command_dialog::kObjectProperties); },
       "The name, state, place and size of the focused object, from Properties in its "
       "right-button menu or in the Objects tree. OK applies the changes as one step of Undo; "
       "Apply tries them first without closing.",
       {{"&Name",
         "The object's name, as the Objects tree shows it. A letter the system's code page "
         "(names are kept in it) cannot hold is refused as it is typed; the line under the field "
         "names it."},
        {"&Visible", "Whether the object is drawn."},
        {"&Anchored",
         "Whether the object is held in place: it cannot be moved or sized, and the place and "
         "size fields are greyed."},
        {"&Lock effects", "Whether the object's effects and fonts are protected from changes."},
        {"T&ype", "The kind of object; shown only, as an object keeps its kind."},
        {"&Left", "The left edge, in region pixels."},
        {"&Top", "The top edge, in region pixels."},
        {"&Width", "The width in pixels, 4 to 8192."},
        {"&Height", "The height in pixels, 4 to 8192."},
        {"Apply", "Applies the changes so far without closing the dialog."}}},
      {command_dialog::kNewObject,
       "New object",
       K::kDialog,
       [] { return TGInspector::ControlTexts(command_dialog::kNewObject); },
       "Describes an object to make, from New > Object in the Objects tree's right-button menu: "
       "its kind, name, state, place and size typed in rather than dragged. For a Vectorized "
       "Object, OK then asks for the Adobe Illustrator file to read.",
       {{"&Name",
         "The new object's name. A letter the system's code page (names are kept in it) cannot "
         "hold is refused as it is typed; the line under the field names it."},
        {"&Visible", "Whether the object is drawn."},
        {"&Anchored", "Whether the object is held in place."},
        {"&Lock effects", "Whether the object's effects are protected from changes."},
        {"T&ype",
         "The kind of object: Text Box, Rectangle, Rounded Rectangle, Oval, Horizontal Line, "
         "Vertical Line or Vectorized Object."},
        {"&Left", "The left edge, in region pixels."},
        {"&Top", "The top edge, in region pixels."},
        {"&Width", "The width in pixels, 4 to 8192."},
        {"&Height", "The height in pixels, 4 to 8192."}}},
      {start_dialog::kTemplateId,
       "Welcome",
       K::kDialog,
       &TAppStartDialog::ControlTexts,
       "The first step when the program starts without files to open: choose what to do and "
       "press OK. Cancel starts with an empty main window.\n\n"
       "Whether it shows is set with Show Welcome dialog on the General page of Options > "
       "Settings.",
       {{"Would you like to", "The question the choices below answer."},
        {"Create &New region", "Starts a new region (File > New region)."},
        {"&Open region from existing file", "Opens region files (File > Open region)."},
        {"Open region as &Copy",
         "Opens a region file as a new region to work on (File > Open region as copy)."},
        {"Open &Session", "Opens a session file (File > Open session)."},
        {"&Exit", "Ends the program."},
        {"&Do not show this dialog again", "Starts without this dialog from now on."}}},
      {command_dialog::kChangeTreeWarning,
       "Warning!",
       K::kDialog,
       &ChangeTreeAskDialog::ControlTexts,
       "Asked before a command moves objects out of their groups or into others, a change of "
       "the object tree that the region's picture may not show. OK lets the command go on; "
       "Cancel stops it and changes nothing.\n\n"
       "The question can be turned back on with Show warning on object tree change, on the "
       "Object page of Options > Settings.",
       {{"This action will change object tree structure. Continue?", "The question."},
        {"&Do not show this dialog again",
         "Stops the question: such commands then go on without asking."}}},
      {kLinearGradientResource,
       "Linear Gradient",
       K::kToolWindow,
       &TLinearGradientDialog::ControlTexts,
       "The Linear Gradient tool window edits the colour points of the radial, horizontal and "
       "vertical gradient effects linked to it: a click on the gradient box of such an "
       "effect's dialog links it. Windows > Linear Gradient shows and hides it.\n\n"
       "The bar shows the gradient from its first point to its last; markers below it mark "
       "the points. To add a point, press on the bar and drag down: just below the bar it is a "
       "free point, further down a fixed point; dragging back into the bar drops it. Drag a "
       "marker sideways to move its point: free points between two fixed ones move along in "
       "proportion. A click on a marker selects its point and links it to the Color window, "
       "which then colours every selected point; a double click also takes the point's colour "
       "into it. The right button offers Add new point and Apply gradient on the bar, and "
       "Delete point, Fix point, Edit color and Apply gradient on a point. The line below the "
       "bar shows the position and colour under the pointer.\n\n" +
           std::string(kToolWindowButtonsText),
       {{"Gradient colors", "The gradient bar with the markers of its points."},
        {TStdToolDialog::kApplyText,
         "Tells the linked effects to take the gradient now, without closing the window."}}},
      {general_page::kTemplateId,
       "General",
       K::kOptionPage,
       &GeneralDialog::ControlTexts,
       "The General page of Options > Settings: the Welcome dialog, the edges of the effects, "
       "how the tool windows take values, and the depth of Undo. OK or Apply make the changes "
       "take effect at once; Cancel drops those not applied.",
       {{"&Show Welcome dialog",
         "Shows the Welcome dialog when the program starts without files to open."},
        {"&Effects edge type",
         "How the edges of the effects are antialiased: Hard (a narrow, crisp edge) or Soft "
         "(a wider, smoother one)."},
        {"Change tool parameters by double-click only",
         "A click on an effect's colour, lighting, gradient or texture box then only links "
         "the tool window; a double click is needed to take the box's value into it."},
        {"&Undo/redo levels", "How many steps each region keeps for Undo, 1 to 100."}}},
      {region_settings_page::kTemplateId,
       "Object",
       K::kOptionPage,
       &RegionSettingsDialog::ControlTexts,
       "The Object page of Options > Settings: the frames the region windows draw around "
       "objects, and the warning before the object tree changes. OK or Apply redraw every "
       "region with the new frames.",
       {{"&Select", "The frame of the selected objects."},
        {"Draw thick frame", "A frame of broad lines."},
        {"Draw thin frame", "A frame of thin lines."},
        {"&Focus", "The frame of the focused object, the one commands act on first."},
        {"&Move", "The frame shown while objects are dragged."},
        {"No frame", "No frame at all: the objects themselves show."},
        {"&Resize", "The frame shown while an object is sized."},
        {"Sho&w warning on object tree change",
         "Asks (the Warning! dialog) before a command moves objects out of their groups or "
         "into others."}}},
      {transparency_page::kTemplateId,
       "Transparency",
       K::kOptionPage,
       &TranspSettingsDialog::ControlTexts,
       "The Transparency page of Options > Settings: the checkerboard that region windows, "
       "styles and previews show where a title is clear or partly clear. The example shows the "
       "grid as chosen; OK or Apply redraw every window with it.",
       {{"Grid Size", "The size of the grid's squares."},
        {"&None", "No squares: one plain colour."},
        {"&Small", "Squares of 4 pixels."},
        {"&Medium", "Squares of 8 pixels."},
        {"&Large", "Squares of 16 pixels."},
        {"&Colors",
         "The grid's two colours: a click on either swatch opens the Color dialog for it, and "
         "the list offers ready pairs (Light, Medium, Dark and tinted ones)."}}},
      {roll_page::kTemplateId,
       "Roll/Crawl",
       K::kOptionPage,
       &RollSettingsDialog::ControlTexts,
       "The page of Options > Settings that the video board adds for rolls and crawls (Velmora "
       "Roll and Velmora Crawl). Percentages are of the screen; the time is the seconds the "
       "title takes to cross one screen.",
       {{"Show title in", "Which of the board's two banks plays the title."},
        {"bank &A (if not used)", "Bank A while no other program uses it."},
        {"bank &B (if not used)", "Bank B while no other program uses it."},
        {"ban&k A only", "Bank A always."},
        {"bank B onl&y", "Bank B always."},
        {"Roll", "How a roll moves the title up or down the screen."},
        {"D&irection", "Down to up, or up to down."},
        {"&Time/screen", "Seconds to cross one screen, 0.5 to 5."},
        {"&Center", "Where the title stands across the screen, 0 (left) to 100 (right) per cent."},
        {"skip &Up",
         "The part of the screen at the top, in per cent, that the roll leaves "
         "free."},
        {"skip &Down", "The part at the bottom, in per cent, that the roll leaves free."},
        {"&Pause at",
         "Stops the roll once, when the title has travelled this far (per cent); Play in the "
         "Title Playback dialog goes on."},
        {"Crawl", "How a crawl moves the title across the screen."},
        {"Directi&on", "Right to left, or left to right."},
        {"Ti&me/screen", "Seconds to cross one screen, 0.5 to 5."},
        {"Ce&nter",
         "Where the title stands up and down the screen, 0 (top) to 100 (bottom) per cent."},
        {"skip &Left",
         "The part of the screen at the left, in per cent, that the crawl leaves "
         "free."},
        {"skip &Right", "The part at the right, in per cent, that the crawl leaves free."},
        {"Pau&se at",
         "Stops the crawl once, when the title has travelled this far (per cent); Play in the "
         "Title Playback dialog goes on."}}},
      {kt550_page::kTemplateId,
       "KT550",
       K::kOptionPage,
       &KT550SettingsDialog::ControlTexts,
       "The page of Options > Settings that the KT550 board adds: which board shows the "
       "titles and how a title that does not fill the screen is placed. The KT550 shows still "
       "titles (Velmora Preview and Velmora Clear); it plays no rolls or crawls.",
       {{"Show Image", "The board that shows the titles."},
        {"&KT550 Board Index", "The number of the board, when several are installed."},
        {"Alignment", "Which part of a region larger than the screen is shown."},
        {"&Horizontal", "As scroll (the part the region window shows), Left, Center or Right."},
        {"&Vertical", "As scroll, Top, Middle or Bottom."},
        {"Transition time", "How titles come and go."},
        {"&Show", "The frames a title takes to come on, 0 to 100."},
        {"&Hide", "The frames a title takes to go off, 0 to 100."}}},
      {kPlaybackDialogId,
       "Title Playback",
       K::kDialog,
       &TPlaybackDialog::ControlTexts,
       "Shows a roll or crawl while the board plays it: the bar fills as the title travels, "
       "and the time left is shown in seconds. The dialog closes by itself when the title has "
       "gone, leaving the board as OK leaves it.",
       {{"Rest time:", "The seconds the title still travels."},
        {"Pa&use", "Stops the title where it is; Play then takes its place."},
        {"&Play", "Moves a paused title on; Pause then takes its place."},
        {"Pause and &Exit", "Stops the title where it is and closes: the title stays on air."},
        {"Show &Live and exit",
         "Ends the playback and closes: the board shows live video again."}}},
      {about_dialog::kTemplateId,
       "About",
       K::kDialog,
       &CaptrixAboutDlg::ControlTexts,
       "The program's name, version and company, and the lines of its copyright, technical "
       "support and thanks, from Help > About. A line the program's version data leaves out "
       "shows only its name. Quote the version when you ask for support. OK closes the box.",
       {{"For more information please visit our site", AboutSiteText()}}},
  };
}

// Twenty rows, each pairing an effect_kind id with the page text of that kind's own dialog. The
// array is constexpr, so it sits in static storage and is never built at run time. EffectKindTexts
// hands it out as a span. The texts name the shared controls (Size, Type, X offset, the Width and
// Height groups), whose own help rows are in kEffectControls below. A change to a control's
// meaning there may also need a change in the kind texts that mention it.
constexpr EffectKindText kKindTexts[] = {
    {effect_kind::kFillColor,
     "Fill Color paints the inside of the shape, or of each letter, in one colour with its "
     "opacity. It is the plain face of most titles. The colour box links to the Color window."},
    {effect_kind::kFill3DColor,
     "Fill 3D-color paints the inside of the shape in one colour as a light falling on it shows "
     "it: the direction, height and gloss of the light in the Lighting window make it brighter "
     "or darker. The colour box links to the Color window, the lighting box to the Lighting "
     "window."},
    {effect_kind::kOutline,
     "Outline paints a band of one colour, Size pixels wide, along the edge of the shape or of "
     "each letter, on the inside of that edge: it covers the letter's outer part rather than "
     "growing it. Below a fill in the list it therefore does not show, since the fill in front "
     "covers the whole inside; put it above the fill, or move it outwards with +offset. The colour "
     "box links to the Color window."},
    {effect_kind::kOutline3DColor,
     "Outline 3D-color paints a band along the edge, Size pixels wide, in one colour as a light "
     "falling on it shows it. The colour box links to the Color window, the lighting box to the "
     "Lighting "
     "window."},
    {effect_kind::kBevel,
     "Bevel paints a band along the edge, Size pixels wide, lit as a flat slope rising from "
     "the edge, so that the shape looks cut from a block. Slope sets how steep it is. The "
     "colour box links to the Color window, the lighting box to the Lighting window."},
    {effect_kind::kRoundedBevel,
     "Rounded Bevel paints a band along the edge, Size pixels wide, lit as a rounded rim, so "
     "that the shape looks pressed from metal or glass. Outer slope and Inner slope set the "
     "steepness at its two sides. The colour box links to the Color window, the lighting box to "
     "the Lighting window."},
    {effect_kind::kGlow,
     "Glow paints the shape in one colour and a soft halo around it that fades out over Size "
     "pixels; Type sets how it fades. It lies behind the fills by default (pass C). The colour "
     "box links to the Color window."},
    {effect_kind::kOutlineGlow,
     "Outline Glow paints a soft halo of one colour around the shape that fades out over Size "
     "pixels, leaving the inside of the shape clear; Type sets how it fades. It lies behind "
     "the fills by default (pass C). The colour box links to the Color window."},
    {effect_kind::kShadow,
     "Shadow paints a copy of the shape in one colour (half-clear black at first), moved by X "
     "offset and Y offset (5 and 5 pixels at first) and lying behind the other effects (pass "
     "D). The colour box links to the Color window."},
    {effect_kind::kFuzzyShadow,
     "Fuzzy Shadow paints a soft, blurred shadow of the shape, moved by X offset and Y offset "
     "and fading out over Size pixels; Type sets how it fades. It lies behind the other "
     "effects (pass D). The colour box links to the Color window."},
    {effect_kind::kFourPointGradient,
     "4-point Gradient fills the shape with colours blended from four corners. The gradient "
     "box links to the 4-Point Gradient window, where the corner colours are chosen; the "
     "Width and Height groups say over what the corners are spread."},
    {effect_kind::kOutlineFourPointGradient,
     "Outline 4-point Gradient paints a band along the edge, Size pixels wide, in colours "
     "blended from four corners. The gradient box links to the 4-Point Gradient window; the "
     "Width and Height groups say over what the corners are spread."},
    {effect_kind::kRadialGradient,
     "Radial Gradient paints a band along the edge, Size pixels wide, whose colours run across "
     "the band's width, as the gradient's points say: a rounded, tube-like rim. The gradient "
     "box links to the Linear Gradient window."},
    {effect_kind::kHorizontalGradient,
     "Horizontal Gradient fills the shape with colours running from left to right, as the "
     "gradient's points say. The gradient box links to the Linear Gradient window; the Width "
     "and Height groups say over what the gradient is spread."},
    {effect_kind::kOutlineHorizontalGradient,
     "Outline Horizontal Gradient paints a band along the edge, Size pixels wide, in colours "
     "running from left to right. The gradient box links to the Linear Gradient window; the "
     "Width and Height groups say over what the gradient is spread."},
    {effect_kind::kVerticalGradient,
     "Vertical Gradient fills the shape with colours running from top to bottom, as the "
     "gradient's points say. The gradient box links to the Linear Gradient window; the Width "
     "and Height groups say over what the gradient is spread."},
    {effect_kind::kOutlineVerticalGradient,
     "Outline Vertical Gradient paints a band along the edge, Size pixels wide, in colours "
     "running from top to bottom. The gradient box links to the Linear Gradient window; the "
     "Width and Height groups say over what the gradient is spread."},
    {effect_kind::kTexture,
     "Texture fills the shape with an image. The texture box links to the Texture window, "
     "where the image and its placement (side, centre, tiled or scaled) are chosen; the Width "
     "and Height groups say over what it is laid."},
    {effect_kind::kOutlineTexture,
     "Outline Texture paints a band along the edge, Size pixels wide, with an image. The "
     "texture box links to the Texture window; the Width and Height groups say over what it is "
     "laid."},
    {effect_kind::kGlowTexture,
     "Glow Texture paints a soft halo around the shape, fading out over Size pixels, with an "
     "image in place of a colour; Type sets how it fades. The texture box links to the Texture "
     "window; the Width and Height groups say over what it is laid."},
};

// Seventeen help rows for the controls that the effects' own dialogs share. The labels are taken
// from the effect_dialog_texts constants, so each row's label is whatever those constants hold.
// The four kPlacements rows index elements 0 to 3, so that array must have at least four elements,
// and it must be usable in a constant expression for this constexpr array to compile. There is a
// single set of four choice rows, and both the kPlacementWidth and kPlacementHeight group captions
// rely on it. That is why the height caption's text speaks of "the same four choices".
constexpr ControlText kEffectControls[] = {
    {effect_dialog_texts::kSize, "The width of the band or of the glow, in pixels."},
    {effect_dialog_texts::kFalloff,
     "How the glow fades: linear, slow 1/x (stays strong longer) or fast 1/x (fades "
     "quickly)."},
    {effect_dialog_texts::kPlacementWidth,
     "Over what the colours or the image are spread across: the whole Region, the Object, the "
     "line of text (String) or each letter (Symbol)."},
    {effect_dialog_texts::kPlacements[0], "The whole region."},
    {effect_dialog_texts::kPlacements[1], "The object."},
    {effect_dialog_texts::kPlacements[2], "Each line of text of a text box."},
    {effect_dialog_texts::kPlacements[3], "Each letter of a text box."},
    {effect_dialog_texts::kPlacementHeight,
     "Over what the colours or the image are spread up and down, with the same four "
     "choices."},
    {effect_dialog_texts::kSlope,
     "How steep the bevel's face is, -90 to 90 degrees: 0 flat, 90 upright; a negative slope "
     "tilts it the other way."},
    {effect_dialog_texts::kOuterSlope,
     "How steep the rim is at its outer side, -90 to 90 degrees."},
    {effect_dialog_texts::kInnerSlope,
     "How steep the rim is at its inner side, -90 to 90 degrees."},
    {effect_dialog_texts::kXOffset,
     "Moves the effect right (or, negative, left), -100 to 100 pixels."},
    {effect_dialog_texts::kYOffset,
     "Moves the effect down (or, negative, up), -100 to 100 pixels."},
    {effect_dialog_texts::kOffset,
     "Grows the shape the effect is drawn from (or, negative, shrinks it), in pixels to 1/32: "
     "an outline further out, a fill that spreads or thins."},
    {effect_dialog_texts::kWidthToCell,
     "For text: whether the letters make room for the effect's reach, so that wide outlines "
     "and glows push the letters apart rather than overlap."},
    {effect_dialog_texts::kApply,
     "Keeps the changes so far: Cancel then goes back only to this point."},
    {effect_dialog_texts::kSetAsDefault,
     "Makes the effect's values the start of every new effect of this name."},
};

}  // namespace

// The page text shared by every effect's own dialog, in two paragraphs parted by "\n\n". It is
// defined outside the unnamed namespace, which gives it external linkage, unlike the tables above.
// What each kind adds is in kKindTexts, so this text speaks only of what all the effect dialogs
// have in common: opening, OK, Cancel, Apply and linking to tool windows.
const char* const kEffectDialogText =
    "An effect's own dialog, opened from the Effects List with Edit or a double click on the "
    "effect's line. Several can be open at once, one per effect, and stay open beside the "
    "Effects List. Every change shows at once in the Effects List's example. OK keeps the "
    "changes and closes; Cancel puts the effect back as it was when the dialog opened, or at "
    "the last Apply.\n\n"
    "A click on a colour, lighting, gradient or texture box links it to its tool window, which "
    "opens: the box looks pressed while linked, and changes made in the tool window reach the "
    "effect. With Change tool parameters by double-click only (General page of the settings), "
    "a double click also takes the box's value into the tool window.";

// Returns a read-only span over the dialog rows. The rows are built once and then reused on every
// call.
std::span<const DialogText> DialogTexts() {
  // A function-local static is initialized on the first call only, and C++ makes concurrent first
  // calls wait for that one initialization. MakeTexts therefore runs once per process. If it
  // throws, the static stays uninitialized and the next call tries again.
  static const std::vector<DialogText> texts = MakeTexts();
  // The span points into the static vector, which lives until the program exits and, being const,
  // never reallocates, so spans handed out earlier stay valid.
  return texts;
}

// The span covers the whole constexpr array of twenty rows, and its size comes from the array.
// Rows added to kKindTexts show up here with no other change.
std::span<const EffectKindText> EffectKindTexts() {
  return kKindTexts;
}

// The span covers the seventeen rows of kEffectControls, in static storage, and its size comes
// from the array, so it is always the full table.
std::span<const ControlText> EffectControlTexts() {
  return kEffectControls;
}

}  // namespace captrix
