#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "document/commands/command_dialogs.h"
#include "editor/dialogs/inspectors/inspector_state.h"
#include "shell/dialog_base/e_dialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace captrix {

class TIntEdit;

// "Group Properties" (template 7100): an item's name and its three state
// boxes. A box whose bit differs among a group's members starts in the
// third state, and its bit stays out of both the set and the cleared bits
// until the user clicks it. After OK the caller reads `Properties()`.
// User-interface thread only.
class TGInspector : public TEDialog {
 public:
  TGInspector(QWidget* parent, int template_id, const ItemProperties& shown, bool new_object);

  // The words on the controls of the inspector of `template_id` (the
  // group's, an object's with Apply, or a new object's), in the order it
  // shows them; its help page lists them.
  static std::vector<std::string_view> ControlTexts(int template_id);

  // The name, the state bits and the bits still mixed.
  ItemProperties Properties() const;
  const InspectorState& State() const { return state_; }

 protected:
  void SetupWindow() override;
  // Where a derived dialog adds its own rows, above the buttons.
  QLayout* Body() const { return body_; }
  bool NewObject() const { return new_object_; }
  // The user changed something: derived dialogs enable their Apply.
  virtual void ModifiedChanged() {}
  // A state box was clicked (after the state took it).
  virtual void StateBoxClicked(std::uint32_t /*bit*/) {}

  InspectorState state_;

 private:
  void BoxClicked(std::uint32_t bit);
  void NameEdited();

  std::string name_;
  bool new_object_;
  QLayout* body_;
  QLineEdit* name_edit_;
};

// What the Apply button hands over to be applied at once.
using InspectorApply = std::function<void(const ObjectProperties&)>;

// "Object Properties" (template 7105) of an existing object, with Apply,
// or "New object" (template 7113): the group inspector's fields plus the
// object's type (chosen only for a new object), position (-8192 to 8192)
// and size (4 to 8192), which an anchored object cannot change. OK on a new
// "Vectorized Object" first asks for the vector file ("Import Vectors"),
// and stays open when that is cancelled. After OK the caller reads
// `ObjectResult()`. User-interface thread only.
class TOInspector final : public TGInspector {
 public:
  // `apply` (existing objects only) applies the fields shown at once; an
  // empty one leaves the Apply button out.
  TOInspector(QWidget* parent, int template_id, const ObjectProperties& shown, bool new_object,
              InspectorApply apply = {});

  ObjectProperties ObjectResult() const;

 protected:
  void SetupWindow() override;
  bool CanClose() override;
  void ModifiedChanged() override;
  void StateBoxClicked(std::uint32_t bit) override;

 private:
  void EnableGeometry();
  void Apply();

  std::int32_t left_;
  std::int32_t top_;
  std::int32_t width_;
  std::int32_t height_;
  int shape_line_;
  std::int32_t shown_type_;
  std::string import_file_;
  InspectorApply apply_;
  QComboBox* type_list_;
  TIntEdit* left_edit_;
  TIntEdit* top_edit_;
  TIntEdit* width_edit_;
  TIntEdit* height_edit_;
  QPushButton* apply_button_ = nullptr;
};

}  // namespace captrix
