#pragma once

#include <QPointer>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "effect_ui/colour_dialog/colour_layouts.h"
#include "shell/tool_dialogs/std_tool_dialog.h"
#include "shell/tool_dialogs/tool_messages.h"

class QLabel;
class QRadioButton;
class QToolButton;
class QWidget;

namespace captrix {

class TColorBox;
class TColorList;
class TColorScroll;
class TColorTable;
class TIntEdit;
class TTranspScroll;
class TUserColors;

// The colour window's resources besides the tool window's own
// (kColorToolResource): the modal variant and the transparency grid's.
inline constexpr int kColorModalResource = 5000;
inline constexpr int kGridColorResource = 4040;

// Its controls.
inline constexpr int kOldColorBoxId = 5001;
inline constexpr int kCurrentColorBoxId = 5002;
inline constexpr int kColorTableId = 5011;
inline constexpr int kColorScrollId = 5012;
inline constexpr int kColorListId = 5013;
inline constexpr std::array<int, 3> kComponentFieldIds = {5014, 5015, 5016};
inline constexpr std::array<int, 3> kComponentLabelIds = {5017, 5018, 5019};
inline constexpr std::array<int, 3> kComponentUnitIds = {4013, 4011, 4012};
inline constexpr int kOpacityFieldId = 5024;
inline constexpr int kUserColorsId = 5026;
inline constexpr int kGetUserColorId = 5027;
inline constexpr int kSetUserColorId = 5028;
inline constexpr int kTransparencySliderId = 5033;
inline constexpr int kEyedropperId = 1700;

// The colour window: edits the process-wide current colour (with its
// transparency) in one of seven layouts, and tells its clients after every
// change; they read the current colour. It runs as the one tool window of
// the program, or modally (a fresh instance, after which the caller reads
// the current colour). The eyedropper picks the colour of a screen pixel.
// User-interface thread only.
class TNewColorDialog : public TStdToolDialog {
 public:
  // Current and old colour become `colour`; `client` (may be null) is the
  // first client. `tool_flags` of the tool window make it keep its place
  // in "COLOR_DIALOG".
  TNewColorDialog(QWidget* parent, QWidget* client, std::uint32_t colour, int resource_id,
                  std::uint32_t tool_flags);
  ~TNewColorDialog() override;

  // The words on the controls of the variant of `resource_id`, in the order
  // it shows them; its help page lists them.
  static std::vector<std::string_view> ControlTexts(int resource_id);

  // The current colour becomes `colour`, the old one `old`; every control
  // follows.
  void SetColor(std::uint32_t colour, std::uint32_t old);
  // Refreshes every control but the one of `changed_id` (0: all; the
  // transparency slider: only the opacity field), repaints the current
  // colour and tells the clients.
  virtual void UpdateControls(int changed_id);
  // Posts the colour-changed notice to every client.
  void NotifyClients();
  void NotifyChange() override { NotifyClients(); }

  // What a "Mode" button does.
  void ChooseLayout(int button);
  // A number field was edited.
  void FieldEdited(int id);
  // A control told the dialog that the user picked in it.
  void ControlPicked(int id);

  // The eyedropper: starts picking, or ends it when picking.
  void ToggleEyedropper();
  bool IsPicking() const { return picking_; }

  // What the dialog holds of the current colour.
  const ColorLayout& Layout() const { return layout_; }
  std::array<std::int32_t, 3> Components() const { return components_; }
  std::uint32_t T() const { return t_; }

 protected:
  void SetupWindow() override;
  void Destroy(int result) override;
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

  // Makes the current colour opaque, as the grid variant keeps it.
  void MakeOpaque();
  // The controls the grid variant hides.
  TTranspScroll* TransparencySlider() const { return transparency_; }
  TIntEdit* OpacityField() const { return opacity_; }

 private:
  void BuildControls(int resource_id);
  // Applies `layout` to labels, fields, box and slider.
  void ApplyLayout(const ColorLayout& layout);
  // The refresh part of UpdateControls.
  void RefreshControls(int changed_id);
  // R, G, B and the components from the current colour.
  void ComponentsFromColor();
  // The current colour from the components, with the transparency.
  void ColorFromComponents();
  void PickUserColor();
  void StoreUserColor();
  void PickScreenPixel(const QPoint& global);
  void EndPicking();

  ColorLayout layout_;
  std::array<std::int32_t, 3> components_{};
  std::array<std::int32_t, 3> rgb_{};
  std::uint32_t t_ = 0;

  TColorBox* old_box_ = nullptr;
  TColorBox* current_box_ = nullptr;
  TColorTable* table_ = nullptr;
  TColorScroll* scroll_ = nullptr;
  TColorList* list_ = nullptr;
  QWidget* table_and_scroll_ = nullptr;
  std::array<TIntEdit*, 3> fields_{};
  std::array<QLabel*, 3> labels_{};
  std::array<QLabel*, 3> units_{};
  TIntEdit* opacity_ = nullptr;
  TTranspScroll* transparency_ = nullptr;
  TUserColors* user_colors_ = nullptr;
  QToolButton* eyedropper_ = nullptr;
  std::array<QRadioButton*, 7> layout_buttons_{};

  bool picking_ = false;
  bool dragging_ = false;
};

// The colour window of the transparency grid's two colours: always opaque,
// without the transparency controls, run modally.
class TGridColorDialog final : public TNewColorDialog {
 public:
  TGridColorDialog(QWidget* parent, std::uint32_t colour, QWidget* client);

  void UpdateControls(int changed_id) override;

 protected:
  void SetupWindow() override;
};

}  // namespace captrix
