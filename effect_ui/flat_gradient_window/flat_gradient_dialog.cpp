/*
 * Builds and runs the 4-point gradient tool window: a preview set between four corner colour
 * boxes, each bound to one word of the remembered colours. Box clicks arrive as posted messages
 * and open the colour window for a linked corner. The colour window's change, Apply and close
 * messages come back through event and write the linked corners, while own_ holds what Cancel
 * restores. NotifyChange announces every change to the clients. Hiding or minimising the window
 * unlinks the corners, and closing or destroying it removes it as a colour client and from the
 * module's single window.
 */
#include "effect_ui/flat_gradient_window/flat_gradient_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "effect_ui/colour_dialog/colour_state.h"
#include "effect_ui/colour_dialog/new_colour_dialog.h"
#include "effect_ui/colour_dialog/show_colour_dialog.h"
#include "effect_ui/flat_gradient_window/flat_gradient_drawer.h"
#include "effect_ui/flat_gradient_window/flat_gradient_module.h"
#include "effect_ui/parameter_boxes/effect_color_box.h"
#include "shell/tool_dialogs/show_commands.h"
#include "shell/tool_dialogs/tool_dialog_state.h"
#include "shell/widgets/color_box.h"

namespace captrix {
namespace {

constexpr QSize kCornerPreviewSize(160, 120);
constexpr QSize kBoxSize(32, 32);

}  // namespace

TFlatGradientDialog::TFlatGradientDialog(QWidget* parent, QWidget* client, const Corners& colours)
    : TStdToolDialog(parent, kFlatGradientResource, &kFlatGradientDialogSettings, kToolWindowFlags),
      own_(colours) {
  setWindowTitle(QStringLiteral("4-Point Gradient"));
  // The remembered colours take `colours` at once, so clients that read them see what the window
  // shows.
  Corners& remembered = RememberedFlatGradientColors();
  remembered = colours;
  auto* layout = new QVBoxLayout(this);  // owned by this dialog
  auto* grid = new QGridLayout;          // owned by the dialog's layout
  layout->addLayout(grid);
  preview_ = new TFlatGradientDrawer(this, kFlatPreviewId, colours);  // owned by this dialog
  preview_->setFixedSize(kCornerPreviewSize);
  grid->addWidget(preview_, 0, 1, 3, 1);
  // Each box beside its corner of the preview, bound to its remembered word.
  constexpr std::array<std::pair<int, int>, 4> kPlaces = {{{0, 0}, {0, 2}, {2, 0}, {2, 2}}};
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    boxes_[i] = new TEffectColorBox(this, kCornerBoxIds[i], &remembered[i]);  // owned by this
    boxes_[i]->setFixedSize(kBoxSize);
    grid->addWidget(boxes_[i], kPlaces[i].first, kPlaces[i].second);
  }
  // The stretching middle row keeps the boxes level with the top and bottom of the preview.
  grid->setRowStretch(1, 1);

  layout->addWidget(MakeButtonBoxWithApply());
  AddClient(client);
}

TFlatGradientDialog::~TFlatGradientDialog() {
  // Both the destructor and Destroy do this, so the colour window and the module forget this
  // window however it goes.
  RemoveColorClient(this);
  ForgetFlatGradientDialog(this);
}

void TFlatGradientDialog::SetColors(const Corners& colours) {
  RememberedFlatGradientColors() = colours;
  // own_ follows too, so a later Cancel in the colour window returns to these colours.
  own_ = colours;
  preview_->SetColors(colours);
  RepaintBoxes();
}

void TFlatGradientDialog::RepaintBoxes() {
  for (TEffectColorBox* box : boxes_) {
    box->update();
  }
}

bool TFlatGradientDialog::event(QEvent* event) {
  const PostedMessageEvent* message = AsPostedMessage(event);
  if (message == nullptr) {
    return TStdToolDialog::event(event);
  }
  // WParam carries the id of the clicked control, and a nonzero LParam marks a double click. On
  // the preview, a double click only announces a change.
  if (message->Message() == kWmColorBoxClicked) {
    const int id = static_cast<int>(message->WParam());
    if (id == kFlatPreviewId) {
      NotifyChange();
    }
    for (std::size_t i = 0; i < kCornerBoxIds.size(); ++i) {
      if (kCornerBoxIds[i] == id) {
        CornerBoxMessage(i, message->LParam() != 0);
      }
    }
    return true;
  }
  // Apply and Closed count only when they come from the colour window, identified by its resource
  // id in WParam; a colour change counts from any sender.
  const bool from_colour_window = static_cast<int>(message->WParam()) == kColorToolResource;
  if (message->Message() == kWmColorChanged ||
      ((message->Message() == kWmToolDialogApply || message->Message() == kWmToolDialogClosed) &&
       from_colour_window)) {
    ColourWindowMessage(message->Message(), message->LParam());
    return true;
  }
  return TStdToolDialog::event(event);
}

void TFlatGradientDialog::CornerBoxMessage(std::size_t corner, bool double_click) {
  const Corners& remembered = RememberedFlatGradientColors();
  // Only a linked box opens the colour window, and only after own_ records the corner's colour as
  // the Cancel point.
  if (boxes_[corner]->Linked()) {
    // What Cancel in the colour window returns to.
    own_[corner] = remembered[corner];
    ShowColorDialog(this, double_click ? 3 : 1, remembered[corner], kColorToolResource,
                    kToolWindowFlags, false);
    return;
  }
  // For a box that is not linked, the tie to the colour window ends only when no corner at all is
  // still linked.
  for (const TEffectColorBox* box : boxes_) {
    if (box->Linked()) {
      return;
    }
  }
  RemoveColorClient(this);
}

void TFlatGradientDialog::TakeColourWindowColour() {
  Corners& remembered = RememberedFlatGradientColors();
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    if (boxes_[i]->Linked()) {
      remembered[i] = CurrentColorWord();
    }
  }
}

void TFlatGradientDialog::ColourWindowMessage(int message, std::intptr_t lparam) {
  const Corners& remembered = RememberedFlatGradientColors();
  // A live change moves the preview and the boxes but not own_, so Cancel can still return to the
  // earlier colours.
  if (message == kWmColorChanged) {
    TakeColourWindowColour();
    preview_->SetColors(remembered);
    RepaintBoxes();
    NotifyChange();
    return;
  }
  // On Apply, SetColors copies the new colours into own_ as well, which makes them the new Cancel
  // point.
  if (message == kWmToolDialogApply) {
    TakeColourWindowColour();
    SetColors(Corners(remembered));
    NotifyChange();
    return;
  }
  // On close, a nonzero LParam gives each linked corner the colour window's colour and zero gives
  // it back own_; unlinked corners keep their remembered colour. For example, a linked corner with
  // red in own_ and blue in the colour window ends blue in the first case and red in the second.
  // All corners are then unlinked.
  Corners closing = remembered;
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    if (boxes_[i]->Linked()) {
      closing[i] = lparam != 0 ? CurrentColorWord() : own_[i];
    }
  }
  SetColors(closing);
  NotifyChange();
  UnlinkAll();
}

void TFlatGradientDialog::UnlinkAll() {
  for (TEffectColorBox* box : boxes_) {
    if (box->Linked()) {
      box->SetLinked(false);
    }
  }
}

void TFlatGradientDialog::TrackShowCommand(int show_command) {
  // A hidden window stops taking colours from the colour window.
  if (show_command == kSwHide) {
    UnlinkAll();
  }
  TStdToolDialog::TrackShowCommand(show_command);
}

bool TFlatGradientDialog::EvSysCommand(int sys_command) {
  if (sys_command == kScMinimize) {
    UnlinkAll();
  }
  return TStdToolDialog::EvSysCommand(sys_command);
}

void TFlatGradientDialog::Destroy(int result) {
  // This is the same clean-up as the destructor's, done before the window is torn down.
  RemoveColorClient(this);
  ForgetFlatGradientDialog(this);
  TStdToolDialog::Destroy(result);
}

}  // namespace captrix
