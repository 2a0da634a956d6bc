/*
 * Builds and runs the lighting window, whose five fields, three sliders and TSunControl preview
 * all edit the process-wide CurrentLights(). Each edit path (FieldEdited, SliderMoved,
 * PreviewPicked, SetLights) writes the shared values first, then brings the other controls into
 * line, then posts kWmSunChanged to the clients. Diffuse, matte and shine are shown as percents:
 * matte as 100 - p3, and shine through ShinePercent and back through ShineOfPercent. The free
 * functions at the end keep the window in g_sun_window.
 */
#include "effect_ui/lighting/sun_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "effect_ui/lighting/sun_effect_drawer.h"
#include "effect_ui/lighting/sun_values.h"
#include "shell/numeric_edits/integer_edit.h"
#include "shell/tool_dialogs/single_tool_window.h"
#include "shell/tool_dialogs/tool_dialog_state.h"
#include "shell/tool_dialogs/tool_messages.h"
#include "shell/tool_dialogs/tool_show_rules.h"
#include "shell/widgets/color_box.h"
#include "shell/widgets/e_slider.h"

namespace captrix {
namespace {

SingleToolWindow<TSunDialog> g_sun_window;

constexpr int kPreviewSide = 112;

struct FieldRow {
  const char* label;
  const char* unit;
};
// Indexed like LightIndex and kSunFieldIds, so row i labels field i; the '&' marks the label's
// keyboard mnemonic for its buddy field.
constexpr std::array<FieldRow, 5> kFieldRows = {{{"&Elevation", "\u00b0"},
                                                 {"&Azimuth", "\u00b0"},
                                                 {"&Diffuse light", "%"},
                                                 {"&Matte", "%"},
                                                 {"&Shine", "%"}}};

// The values the three sliders and their fields show, from the light values:
// diffuse, 100 - p3, the shine percent.
std::array<std::int32_t, 3> SliderValues(const ShownLights& lights) {
  // With the start values {0, 135, 25, 100, 10} this gives {25, 0, 41}: matte 100 shows as 0, and
  // shine 10 gives trunc(ln(5) * K) = 41.
  return {lights[kDiffuse], 100 - lights[kMatte], ShinePercent(lights[kShine])};
}

// The five fields' values.
ShownLights FieldValues(const ShownLights& lights) {
  const auto sliders = SliderValues(lights);
  return {lights[kElevation], lights[kAzimuth], sliders[0], sliders[1], sliders[2]};
}

}  // namespace

TSunDialog::TSunDialog(QWidget* parent, QWidget* client, const ShownLights& lights)
    : TStdToolDialog(parent, kSunDialogResource, &kSunDialogSettings, kToolWindowFlags) {
  setWindowTitle(QStringLiteral("Lighting"));
  // The values are clamped into the shared set before BuildControls, which reads them to fill
  // every control.
  CurrentLights() = ClampLights(lights);
  AddClient(client);
  BuildControls();
}

// Five labels in kFieldRows order, then the apply button's text; the units are left out.
std::vector<std::string_view> TSunDialog::ControlTexts() {
  std::vector<std::string_view> texts;
  for (const FieldRow& row : kFieldRows) {
    texts.emplace_back(row.label);
  }
  texts.emplace_back(kApplyText);
  return texts;
}

// Takes this window out of g_sun_window; Destroy does the same, and a second call does nothing
// because only the open dialog is forgotten.
TSunDialog::~TSunDialog() {
  ForgetSunDialog(this);
}

void TSunDialog::BuildControls() {
  auto* layout = new QVBoxLayout(this);  // owned by this dialog
  auto* top = new QHBoxLayout;           // owned by the dialog's layout
  layout->addLayout(top);
  preview_ = new TSunControl(this, kSunControlId, CurrentLights());  // owned by this dialog
  preview_->setFixedSize(kPreviewSide, kPreviewSide);
  top->addWidget(preview_, 0, Qt::AlignTop);

  auto* grid = new QGridLayout;  // owned by the dialog's layout
  top->addLayout(grid);
  const ShownLights shown = FieldValues(CurrentLights());
  const std::array<std::int32_t, 3> slider_values = SliderValues(CurrentLights());
  for (std::size_t i = 0; i < kSunFieldIds.size(); ++i) {
    const auto index = static_cast<LightIndex>(i);
    // Diffuse, matte and shine are edited as the percents their sliders show.
    const LightLimits limits =
        index <= kAzimuth ? LimitsOf(index) : LightLimits{0, index == kDiffuse ? 50 : 100};
    const int id = kSunFieldIds[i];
    const int row = static_cast<int>(i);
    auto* label = new QLabel(QString::fromUtf8(kFieldRows[i].label), this);  // owned by this
    fields_[i] = new TIntEdit(this, id, limits.minimum, limits.maximum);     // owned by this
    label->setBuddy(fields_[i]);
    grid->addWidget(label, row, 0);
    grid->addWidget(fields_[i], row, 1);
    grid->addWidget(new QLabel(QString::fromUtf8(kFieldRows[i].unit), this), row, 2);
    if (index >= kDiffuse) {
      // Maps field indices 2, 3 and 4 (diffuse, matte, shine) to slider indices 0, 1 and 2.
      const std::size_t s = i - kDiffuse;
      // The slider writes its value into its field when the user moves it.
      sliders_[s] = new TEHSlider(this, kSunSliderIds[s], -id, slider_values[s], limits.minimum,
                                  limits.maximum);  // owned by this dialog
      sliders_[s]->setTickPosition(QSlider::TicksBelow);
      sliders_[s]->setTickInterval(10);
      sliders_[s]->setMinimumWidth(120);
      grid->addWidget(sliders_[s], row, 3);
      const int slider_id = kSunSliderIds[s];
      Commands().On(slider_id, [this, slider_id] { SliderMoved(slider_id); });
    }
    fields_[i]->SetValue(shown[i], true);
    OnValueChanged(id, [this, id] { FieldEdited(id); });
  }
  // The preview's right-button Apply arrives as this command and only re-posts the notice to the
  // clients.
  Commands().On(TSunControl::kApplyCommand, [this] { NotifyClients(); });

  layout->addWidget(MakeButtonBoxWithApply());
}

void TSunDialog::SetupWindow() {
  TStdToolDialog::SetupWindow();
  // The controls are refilled from the shared values after the base set-up, because SetLights or
  // the edit paths may have changed those values since BuildControls.
  const std::array<std::int32_t, 3> slider_values = SliderValues(CurrentLights());
  for (std::size_t s = 0; s < sliders_.size(); ++s) {
    sliders_[s]->SetValue(slider_values[s], true);
  }
  const ShownLights shown = FieldValues(CurrentLights());
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    fields_[i]->SetValue(shown[i], true);
  }
}

// The window is forgotten before the base class destroys it, so OpenSunDialog stops returning it
// as soon as destruction starts.
void TSunDialog::Destroy(int result) {
  ForgetSunDialog(this);
  TStdToolDialog::Destroy(result);
}

void TSunDialog::SetLights(const ShownLights& lights) {
  CurrentLights() = ClampLights(lights);
  const ShownLights shown = FieldValues(CurrentLights());
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    fields_[i]->SetValue(shown[i]);
  }
  const std::array<std::int32_t, 3> slider_values = SliderValues(CurrentLights());
  for (std::size_t s = 0; s < sliders_.size(); ++s) {
    sliders_[s]->SetValue(slider_values[s]);
  }
  preview_->SetLight(CurrentLights());
  NotifyClients();
}

void TSunDialog::NotifyClients() {
  PostToClients(kWmSunChanged, 0, 0);
}

// An id that belongs to no field changes nothing. For shine, typing 41 stores ShineOfPercent(41) =
// trunc(2 * exp(41 / K)) = 9, so a shine of 10 shows as 41 but 41 gives back 9.
void TSunDialog::FieldEdited(int id) {
  ShownLights& lights = CurrentLights();
  for (std::size_t i = 0; i < kSunFieldIds.size(); ++i) {
    if (kSunFieldIds[i] != id) {
      continue;
    }
    const std::int32_t value = fields_[i]->GetValue();
    switch (static_cast<LightIndex>(i)) {
      case kElevation:
      case kAzimuth:
      case kDiffuse:
        lights[i] = value;
        break;
      case kMatte:
        // The field shows 100 - p3, so the stored value is inverted back; typing 30 gives p3 = 70.
        lights[i] = 100 - value;
        break;
      case kShine:
        lights[i] = ShineOfPercent(value);
        break;
    }
    lights = ClampLights(lights);
    Synchronise(id);
    return;
  }
}

void TSunDialog::SliderMoved(int id) {
  ShownLights& lights = CurrentLights();
  for (std::size_t s = 0; s < kSunSliderIds.size(); ++s) {
    if (kSunSliderIds[s] != id) {
      continue;
    }
    const std::int32_t value = sliders_[s]->GetValue();
    // s = 0, 1 and 2 stand for diffuse, matte and shine; the default branch takes shine.
    switch (kDiffuse + s) {
      case kDiffuse:
        lights[kDiffuse] = value;
        break;
      case kMatte:
        lights[kMatte] = 100 - value;
        break;
      default:
        lights[kShine] = ShineOfPercent(value);
        break;
    }
    lights = ClampLights(lights);
    Synchronise(id);
    return;
  }
}

void TSunDialog::Synchronise(int changed_id) {
  // A field's slider takes the field's value.
  for (std::size_t s = 0; s < kSunSliderIds.size(); ++s) {
    // Slider ids match no field id, so after SliderMoved no slider is set back.
    if (changed_id == kSunFieldIds[kDiffuse + s]) {
      sliders_[s]->SetValue(fields_[kDiffuse + s]->GetValue());
    }
  }
  // The preview is skipped when it made the change itself, because it already shows the new
  // lights.
  if (changed_id != kSunControlId) {
    preview_->SetLight(CurrentLights());
  }
  NotifyClients();
}

// Elevation and azimuth come from the preview, which already clamped them in SetLight; only those
// two fields change, and the preview is not asked to draw again.
void TSunDialog::PreviewPicked() {
  ShownLights& lights = CurrentLights();
  lights[kElevation] = preview_->Lights()[kElevation];
  lights[kAzimuth] = preview_->Lights()[kAzimuth];
  fields_[kElevation]->SetValue(lights[kElevation]);
  fields_[kAzimuth]->SetValue(lights[kAzimuth]);
  NotifyClients();
}

bool TSunDialog::event(QEvent* event) {
  // TSunControl::Pick sends the box-clicked notice with its own id, kSunControlId. That notice is
  // handled here; every other event goes to the base dialog.
  if (const PostedMessageEvent* message = AsPostedMessage(event);
      message != nullptr && message->Message() == kWmColorBoxClicked &&
      static_cast<int>(message->WParam()) == kSunControlId) {
    PreviewPicked();
    return true;
  }
  return TStdToolDialog::event(event);
}

TSunDialog* OpenSunDialog() {
  return g_sun_window.Get();
}

void ForgetSunDialog(const TSunDialog* dialog) {
  g_sun_window.Forget(dialog);
}

TSunDialog* ShowSunDialog(QWidget* client, int flags, const ShownLights& lights) {
  // The first lambda makes a new window, from `lights` when `take` is set and otherwise from the
  // shared values; the second hands `lights` to an existing window through SetLights.
  return g_sun_window.Show(
      client, flags, true,
      [client, &lights](bool take) {
        // Deleted by Qt when its window closes for real.
        return new TSunDialog(ToolWindowParent(), client, take ? lights : CurrentLights());
      },
      [&lights](TSunDialog& dialog) { dialog.SetLights(lights); });
}

void RemoveSunClient(QWidget* client) {
  g_sun_window.RemoveClient(client);
}

}  // namespace captrix
