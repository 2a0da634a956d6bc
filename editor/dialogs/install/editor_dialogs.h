#pragma once

#include <QSize>
#include <memory>

#include "document/commands/command_dialogs.h"
#include "document/undo/undo_list_dialog.h"
#include "editor/dialogs/region_command_dialogs.h"

namespace captrix {

// The real dialogs behind the object commands and the region window's
// commands: the property inspectors, the size dialogs, the alignment and
// multiple-size dialogs, the tree-change warning, the font and paragraph
// dialogs, the text file dialogs, the background image dialog and the undo
// and redo lists. Installs itself as all three services for its lifetime; the application makes one
// at start-up. Each dialog is modal, made on the stack and gone when its answer is read.
// User-interface thread only.
class EditorDialogs final : public ObjectCommandDialogs,
                            public RegionCommandDialogs,
                            public UndoListDialogFactory {
 public:
  EditorDialogs();
  ~EditorDialogs() override;
  EditorDialogs(const EditorDialogs&) = delete;
  EditorDialogs& operator=(const EditorDialogs&) = delete;

  // The object commands' dialogs.
  std::optional<ItemProperties> EditGroup(WindowHandle owner, const ItemProperties& shown) override;
  std::optional<ObjectProperties> EditObject(WindowHandle owner, int dialog,
                                             const ObjectProperties& shown,
                                             const ObjectPropertiesApply& apply) override;
  std::optional<SizeChoice> ResizeObject(WindowHandle owner, SizeChoice size,
                                         SizeChoice natural) override;
  bool EditTextEffects(WindowHandle owner, TLFont* font, std::uint32_t background,
                       std::string_view sample, EffectListRef& list) override;
  bool EditShapeEffects(WindowHandle owner, const TGObject& shape, std::uint32_t background,
                        EffectListRef& list) override;
  bool ChooseFont(WindowHandle owner, DefaultTextFont& font, std::u32string_view letters) override;
  bool EditParagraph(WindowHandle owner, ParagraphFormat& format) override;
  TreeChangeAnswer ConfirmTreeChange(WindowHandle owner) override;
  std::optional<TextFileChoice> ChooseTextFile(WindowHandle owner, bool save) override;

  // The region window's and the main screen's dialogs.
  std::optional<std::uint16_t> Align(QWidget* parent, int count) override;
  std::optional<MultiSizeChoice> MultiSize(QWidget* parent) override;
  std::optional<SizeValues> RegionSize(QWidget* parent, SizeValues current, Rect extents) override;
  std::optional<SizeValues> ScreenSize(QWidget* parent, SizeValues current) override;
  std::optional<BackgroundChoice> BackgroundImage(QWidget* parent, const std::string& file_name,
                                                  std::uint32_t placement) override;

  // The undo and redo lists of the regions and the styles collections.
  std::unique_ptr<UndoListDialog> MakeMultiUndoDialog(WindowHandle parent, const TUndo& store,
                                                      int undo_level, int& position) override;
  std::unique_ptr<UndoListDialog> MakeMultiRedoDialog(WindowHandle parent, const TUndo& store,
                                                      int& position) override;

  // The screen size dialog as the main screen's "Set screen sizes" runs it.
  std::optional<QSize> RunScreenSizeDialog(QWidget* parent, QSize current);
};

}  // namespace captrix
