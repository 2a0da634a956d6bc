#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "effect_ui/effect_list/effect_list_editor.h"
#include "shell/dialog_base/e_dialog.h"
#include "shell/tool_dialogs/tool_window_partners.h"

class QLineEdit;
class QPushButton;

namespace captrix {

class TCharEdit;
class TEListBox;
class TEffectListExample;
class TEffectListExampleF;
class TGObject;
class TLFont;

// Control ids of "Effects List" (template 3100); every control carries its
// id as its object name.
namespace effect_list_dialog {
inline constexpr int kTemplateId = 3100;
inline constexpr int kList = 3101;
// The buttons carry the ids of the list's key commands (list_box_command).
inline constexpr int kSample = 2109;
inline constexpr int kName = 3110;
inline constexpr int kPriority = 3111;
inline constexpr int kSampleLimit = 80;
inline constexpr int kNameLimit = 30;
}  // namespace effect_list_dialog

// "Effects List": the modal editor of one effect list, a thin window over
// EffectListEditor: the lines, the selected line's name and priority
// letter, the commands that move, add (through the effect chooser), remove
// and edit effects, and a live preview. Only OK hands the result to the
// caller's slot. Effect dialogs opened from it close before it goes (kept
// on OK, dropped on Cancel), and before the preview they repaint. Run
// modally, it blocks the main window and the region windows but leaves the
// tool windows usable, which its effect dialogs link to.
// User-interface thread only.
class EffectListDialog : public TEDialog {
 public:
  ~EffectListDialog() override;

  // The words on the dialog's controls, in the order it shows them; its
  // help page lists them.
  static std::vector<std::string_view> ControlTexts();

  EffectListEditor& Editor() { return editor_; }
  TEffectListExample* Example() const { return example_; }
  // The selected line, -1 for none.
  int Selection() const;

  // The commands, as the buttons, the list's keys and its double click run
  // them.
  void MoveUp();
  void MoveDown();
  void Add(bool above);
  void Remove();
  void EditEffect();

 protected:
  // `slot` holds the caller's list and must outlive the dialog; throws
  // std::invalid_argument when it is null.
  EffectListDialog(QWidget* parent, EffectListRef* slot, std::uint32_t background);

  // Made by the variants' constructors, placed in the dialog.
  void PlaceExample(TEffectListExample* example);
  std::uint32_t Background() const { return background_; }
  QLineEdit* SampleEdit() const { return sample_edit_; }

  void SetupWindow() override;
  bool CanClose() override;
  void reject() override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // After a command: a beep when it refused, else the lines afresh with
  // `selected` selected and the preview repainted.
  void ShowChange(std::optional<int> selected);
  void Refill(int selected);
  void UpdateControls();
  void Rename(const QString& text);
  void PriorityChanged();
  void RepaintExample();
  void Beep() const;

  EffectListEditor editor_;
  std::uint32_t background_;
  TEListBox* list_;
  QLineEdit* sample_edit_;
  QLineEdit* name_edit_;
  TCharEdit* priority_edit_;
  QPushButton* up_;
  QPushButton* down_;
  QPushButton* edit_;
  QPushButton* remove_;
  TEffectListExample* example_ = nullptr;  // a child of this dialog
  // While the dialog is up, the tool windows its effect dialogs link to
  // stay usable beside it.
  ToolWindowPartners partners_{*this};
};

// The variant for text: the preview draws a sample text in the font; the
// sample edit changes it.
class EffectListDialogF final : public EffectListDialog {
 public:
  // An empty or null `sample` keeps the program's sample text.
  EffectListDialogF(QWidget* parent, TLFont& font, EffectListRef* slot, std::uint32_t background,
                    const char* sample);

 protected:
  void SetupWindow() override;

 private:
  void SampleChanged(const QString& text);

  TEffectListExampleF* text_example_;  // a child of this dialog
};

// The variant for shapes: the preview draws a copy of the object; the
// sample edit is emptied and disabled.
class EffectListDialogO final : public EffectListDialog {
 public:
  EffectListDialogO(QWidget* parent, const TGObject& object, EffectListRef* slot,
                    std::uint32_t background);

 protected:
  void SetupWindow() override;
};

}  // namespace captrix
