#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "document/commands/command_dialog_ids.h"
#include "document/text/page_object.h"
#include "document/text/text_model.h"
#include "engine/core/geometry.h"
#include "engine/effects/effect_list.h"
#include "platform/services/ui_hooks.h"

namespace captrix {

class TLFont;

// What a property dialog shows and hands back: the name and the three state
// bits (1 visible, 2 anchored, 4 effects locked). A bit in `undetermined`
// shows, and is handed back, in the third state: members differ in it.
struct ItemProperties {
  std::string name;
  std::uint32_t state = 0;
  std::uint32_t undetermined = 0;
};

// The object dialogs add the type code, the rectangle and, for a new vector
// symbol, the Illustrator file chosen.
struct ObjectProperties {
  ItemProperties item;
  std::int32_t type = 0;
  Rect rect;
  std::string symbol_file;
};

// Applies the properties an object's dialog shows at once, while it stays
// open (its Apply button), with an undo record of its own.
using ObjectPropertiesApply = std::function<void(const ObjectProperties&)>;

// A width and a height.
struct SizeChoice {
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// How the tree-change warning ended.
struct TreeChangeAnswer {
  bool proceed = false;      // closed with its OK button
  bool stop_asking = false;  // "Do not show this dialog again" ticked
};

// A text file chosen for import or export, and whether the "Text" filter
// (plain text rather than RTF) was chosen: what an export writes. An
// import reads the file as its name or content says.
struct TextFileChoice {
  std::string path;
  bool plain = false;
};

// The dialogs the object commands open, each modal and owned by `owner`;
// each answers what the user chose, or nothing (false) for Cancel. The
// region editor installs its dialogs at start-up; tests answer from a table.
// User-interface thread only.
class ObjectCommandDialogs {
 public:
  virtual ~ObjectCommandDialogs() = default;

  // "Group Properties" (7100), for an existing group or a new one.
  virtual std::optional<ItemProperties> EditGroup(WindowHandle owner,
                                                  const ItemProperties& shown) = 0;
  // "Object Properties" (7105) of an object, whose Apply runs `apply`, or
  // "New object" (7113, `apply` empty), whose "Vectorized Object" type also
  // asks for the symbol file.
  virtual std::optional<ObjectProperties> EditObject(WindowHandle owner, int dialog,
                                                     const ObjectProperties& shown,
                                                     const ObjectPropertiesApply& apply) = 0;
  // "Resize Object" (6200): a new size (each 4 to 8192) for the one shown,
  // with the natural size shown as "Actual".
  virtual std::optional<SizeChoice> ResizeObject(WindowHandle owner, SizeChoice size,
                                                 SizeChoice natural) = 0;
  // The effect list dialog for text, with a preview of `sample` in `font`
  // on the region's background colour, and the one for shapes, with a
  // preview of a copy of `shape`. Each edits a copy of the list `list`
  // holds (the item's own) and on OK (true) puts the result there: the
  // edited list, or an equal one already shared.
  virtual bool EditTextEffects(WindowHandle owner, TLFont* font, std::uint32_t background,
                               std::string_view sample, EffectListRef& list) = 0;
  virtual bool EditShapeEffects(WindowHandle owner, const TGObject& shape, std::uint32_t background,
                                EffectListRef& list) = 0;
  // The font dialog on a font description, with a text box's letters as its
  // sample; true for OK, the description then changed.
  virtual bool ChooseFont(WindowHandle owner, DefaultTextFont& font,
                          std::u32string_view letters) = 0;
  // The paragraph dialog (2050) on a paragraph format; true for OK.
  virtual bool EditParagraph(WindowHandle owner, ParagraphFormat& format) = 0;
  // The tree-change warning (7300).
  virtual TreeChangeAnswer ConfirmTreeChange(WindowHandle owner) = 0;
  // The file dialogs of the text import ("Import Text") and export
  // ("Export Text As").
  virtual std::optional<TextFileChoice> ChooseTextFile(WindowHandle owner, bool save) = 0;
};

// The installed dialogs, or null: without dialogs every command that needs
// one does nothing, as after Cancel.
ObjectCommandDialogs* InstalledObjectCommandDialogs();
// Installs `dialogs` (null removes them). The caller keeps ownership and
// keeps them alive while installed.
void InstallObjectCommandDialogs(ObjectCommandDialogs* dialogs);

}  // namespace captrix
