#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "effect_ui/drawers/light_order.h"
#include "shell/tool_dialogs/std_tool_dialog.h"
#include "shell/tool_dialogs/tool_messages.h"

class QWidget;

namespace captrix {

class TEHSlider;
class TIntEdit;
class TSunControl;

// The lighting window's controls.
inline constexpr std::array<int, 5> kSunFieldIds = {5401, 5402, 5403, 5404, 5405};
// The sliders of diffuse light, matte and shine.
inline constexpr std::array<int, 3> kSunSliderIds = {4055, 4056, 4057};
inline constexpr int kSunControlId = 4054;

// The lighting window: edits the five process-wide light values in number
// fields, three sliders and a preview on which the light's direction is
// picked, and tells its clients after every change; they read the values.
// User-interface thread only.
class TSunDialog final : public TStdToolDialog {
 public:
  // The values become `lights` (clamped); `client` (may be null) is the
  // first client.
  TSunDialog(QWidget* parent, QWidget* client, const ShownLights& lights);
  ~TSunDialog() override;

  // The words on the window's controls, in the order it shows them; its
  // help page lists them.
  static std::vector<std::string_view> ControlTexts();

  // Clamps and keeps the values; fields, sliders and preview follow, and
  // the clients are told.
  void SetLights(const ShownLights& lights);
  // Posts the lighting-changed notice to every client.
  void NotifyClients();
  void NotifyChange() override { NotifyClients(); }

  // A number field was edited.
  void FieldEdited(int id);
  // A slider was moved by the user.
  void SliderMoved(int id);
  // The light's direction was picked on the preview.
  void PreviewPicked();

  TSunControl& Preview() const { return *preview_; }

 protected:
  void SetupWindow() override;
  void Destroy(int result) override;
  bool event(QEvent* event) override;

 private:
  void BuildControls();
  // The sliders and the preview after a change from control `changed_id`,
  // then the clients.
  void Synchronise(int changed_id);

  std::array<TIntEdit*, 5> fields_{};
  std::array<TEHSlider*, 3> sliders_{};
  TSunControl* preview_ = nullptr;
};

// The one lighting window, or null.
TSunDialog* OpenSunDialog();
// Forgets `dialog` when it is the open one.
void ForgetSunDialog(const TSunDialog* dialog);

// Shows the lighting window for `client` (may be null). The values are
// taken when bit 1 of `flags` is set, or when the option
// "ChangeToolStateByDblClk" is off and the window is missing or hidden; the
// client joins its list; bit 0 shows it normally and activated, else
// minimised. The window, or null when none could be made.
TSunDialog* ShowSunDialog(QWidget* client, int flags, const ShownLights& lights);
// Takes `client` off the open window's list (the window hides when none is
// left).
void RemoveSunClient(QWidget* client);

}  // namespace captrix
