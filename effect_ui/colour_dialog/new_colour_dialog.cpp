/*
 * Builds and runs the colour window around the shared current and old colour words that
 * CurrentColorWord and OldColorWord return. The current word keeps its transparency in the top
 * byte, and t_ mirrors that byte. A field edit arrives in FieldEdited, and a pick in the table,
 * slider, list, a box or the user colours arrives in ControlPicked, either directly or as a posted
 * kWmColorBoxClicked message through event. Each of these syncs components_ (the three values of
 * the active layout) with the current word, and UpdateControls then refreshes the other controls,
 * repaints the current box and posts kWmColorChanged to the clients. The eyedropper grabs the
 * mouse and feeds screen pixels to SetColor until it is released, and TGridColorDialog forces the
 * colour opaque before every refresh.
 */
#include "effect_ui/colour_dialog/new_colour_dialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "effect_ui/colour_controls/colour_list.h"
#include "effect_ui/colour_controls/colour_scroll.h"
#include "effect_ui/colour_controls/colour_table.h"
#include "effect_ui/colour_controls/transp_scroll.h"
#include "effect_ui/colour_controls/user_colours.h"
#include "effect_ui/colour_dialog/colour_state.h"
#include "effect_ui/colour_dialog/eyedropper_cursor.h"
#include "effect_ui/colour_dialog/screen_pixel_source.h"
#include "effect_ui/colour_dialog/show_colour_dialog.h"
#include "engine/color/color_reference.h"
#include "engine/support/message_format.h"
#include "engine/support/resource_strings.h"
#include "platform/services/ui_hooks.h"
#include "shell/application/qt_ui_hooks.h"
#include "shell/numeric_edits/integer_edit.h"
#include "shell/tool_dialogs/tool_dialog_state.h"
#include "shell/tool_dialogs/tool_messages.h"
#include "shell/widgets/color_box.h"

namespace captrix {
namespace {

// Caption and text resources of the message box that ControlPicked shows for a control id it does
// not handle; the text is formatted with that id.
constexpr int kUnknownIdCaption = 5374;
constexpr int kUnknownIdText = 5375;

// The sizes of the colour box, the slider beside it and the transparency
// slider below; the colour list takes the place of box and slider.
constexpr int kTableSide = 256;
constexpr int kScrollWidth = 20;
constexpr int kTransparencyHeight = 16;

// The layout the window opens in: "HS&L".
const ColorLayout& InitialLayout() {
  // Built once, on the first call, from the HS&L button's layout; the constructor and SetupWindow
  // both start from it, and SetupWindow checks the first mode button to match.
  static const ColorLayout layout = *ColorLayoutOf(kHslButton);
  return layout;
}

QString ResString(int id) {
  // An id of 0 marks a layout slot with no label or unit, which yields an empty text instead of a
  // resource load.
  return id == 0 ? QString() : QString::fromStdString(LoadResString(id));
}

// The opacity percent shown for transparency `t`.
std::int32_t OpacityPercent(std::uint32_t t) {
  // Integer percent, truncated: t 0 gives 100, t 255 gives 0, and t 128 gives 12700 / 255 = 49.
  return static_cast<std::int32_t>((255 - t) * 100 / 255);
}

std::uint32_t WithTransparency(std::uint32_t colour, std::uint32_t t) {
  // The low 24 bits keep the colour, and `t` (0..255) takes the top byte; any transparency the
  // colour carried is replaced.
  return (colour & 0xFFFFFF) | (t << 24);
}

// Pairs a mode button's control id with its caption, where & marks the mnemonic letter.
struct ModeButton {
  int id;
  const char* text;
};
// In the order they stand in the group.
constexpr std::array<ModeButton, 7> kModeButtons = {{{kHslButton, "HS&L"},
                                                     {kHsvButton, "HS&V"},
                                                     {kHlsButton, "&HLS"},
                                                     {kRgbButton, "&RGB"},
                                                     {kBrgButton, "&BRG"},
                                                     {kGbrButton, "&GBR"},
                                                     {kTableButton, "&Table"}}};

// The words on the other controls.
constexpr const char* kOldColorCaption = "Old";
constexpr const char* kCurrentColorCaption = "Current";
constexpr const char* kModeGroup = "Mode";
constexpr const char* kOpacityCaption = "A";
constexpr const char* kUserColorsGroup = "User defined colors";
constexpr const char* kGetUserColorText = "&Get";
constexpr const char* kSetUserColorText = "&Set";

}  // namespace

// Follows the same order in which BuildControls adds these texts: the box captions, the mode group
// and its buttons, the opacity caption, the user-colour group and its buttons, then Apply for the
// tool window.
std::vector<std::string_view> TNewColorDialog::ControlTexts(int resource_id) {
  std::vector<std::string_view> texts = {kOldColorCaption, kCurrentColorCaption, kModeGroup};
  for (const ModeButton& button : kModeButtons) {
    texts.emplace_back(button.text);
  }
  // The transparency grid's colours have no opacity.
  if (resource_id != kGridColorResource) {
    texts.emplace_back(kOpacityCaption);
  }
  texts.insert(texts.end(), {kUserColorsGroup, kGetUserColorText, kSetUserColorText});
  if (resource_id == kColorToolResource) {
    texts.emplace_back(kApplyText);
  }
  return texts;
}

// A persistent tool window gets the saved settings, and other variants get none.
TNewColorDialog::TNewColorDialog(QWidget* parent, QWidget* client, std::uint32_t colour,
                                 int resource_id, std::uint32_t tool_flags)
    : TStdToolDialog(parent, resource_id,
                     (tool_flags & kTdPersistent) != 0 ? &kColorDialogSettings : nullptr,
                     tool_flags),
      layout_(InitialLayout()) {
  setWindowTitle(QStringLiteral("Color"));
  if (resource_id != kColorToolResource) {
    // The modal variants are dialogs of their own, not tool windows.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
  }
  // Both words are set before BuildControls because the colour boxes are given these words and the
  // transparency slider the current colour when they are created.
  CurrentColorWord() = colour;
  OldColorWord() = colour;
  AddClient(client);
  BuildControls(resource_id);
}

// Destroy does the same work; EndPicking returns at once when not picking, and ForgetColorDialog
// only clears a matching pointer, so running both does no harm.
TNewColorDialog::~TNewColorDialog() {
  if (picking_) {
    EndPicking();
  }
  ForgetColorDialog(this);
}

// Rows from top to bottom: the colour boxes and mode buttons, then the picture with the number
// fields, then the transparency slider, the user colours and finally the dialog buttons.
void TNewColorDialog::BuildControls(int resource_id) {
  auto* layout = new QVBoxLayout(this);  // owned by this dialog

  auto* top = new QHBoxLayout;  // owned by the dialog's layout
  layout->addLayout(top);
  auto* boxes = new QGridLayout;  // owned by the dialog's layout
  top->addLayout(boxes);
  boxes->addWidget(new QLabel(QString::fromLatin1(kOldColorCaption), this), 0,
                   0);  // owned by this dialog
  boxes->addWidget(new QLabel(QString::fromLatin1(kCurrentColorCaption), this), 0,
                   1);                                              // owned by this dialog
  // Each box keeps a pointer to its word and paints whatever that word holds, so code that changes
  // a word must repaint or update the box.
  old_box_ = new TColorBox(this, kOldColorBoxId, &OldColorWord());  // owned by this dialog
  current_box_ = new TColorBox(this, kCurrentColorBoxId, &CurrentColorWord());
  old_box_->setFixedSize(64, 40);
  current_box_->setFixedSize(64, 40);
  boxes->addWidget(old_box_, 1, 0);
  boxes->addWidget(current_box_, 1, 1);

  auto* modes = new QGroupBox(QString::fromLatin1(kModeGroup), this);  // owned by this dialog
  auto* mode_grid = new QGridLayout(modes);                            // owned by the group
  // Seven buttons in columns of four: i % 4 gives the row and i / 4 the column, so &BRG (i = 4)
  // lands at row 0, column 1. layout_buttons_ shares kModeButtons' indices, and ChooseLayout
  // depends on that.
  for (std::size_t i = 0; i < kModeButtons.size(); ++i) {
    auto* button = new QRadioButton(QString::fromLatin1(kModeButtons[i].text), modes);
    const int id = kModeButtons[i].id;
    AddControl(id, button);
    layout_buttons_[i] = button;
    mode_grid->addWidget(button, static_cast<int>(i % 4), static_cast<int>(i / 4));
    connect(button, &QRadioButton::clicked, this, [this, id] { ChooseLayout(id); });
  }
  top->addWidget(modes);

  auto* middle = new QHBoxLayout;  // owned by the dialog's layout
  layout->addLayout(middle);
  auto* picture_cell = new QGridLayout;  // owned by the dialog's layout
  middle->addLayout(picture_cell);
  // table_and_scroll_ and list_ share cell (0, 0) of picture_cell, and only one of them is visible
  // at a time.
  table_and_scroll_ = new QWidget(this);                 // owned by this dialog
  auto* table_row = new QHBoxLayout(table_and_scroll_);  // owned by its widget
  table_row->setContentsMargins(0, 0, 0, 0);
  table_ = new TColorTable(table_and_scroll_, kColorTableId);  // owned by its row
  table_->setFixedSize(kTableSide, kTableSide);
  scroll_ = new TColorScroll(table_and_scroll_, kColorScrollId, false);  // owned by its row
  scroll_->setFixedSize(kScrollWidth, kTableSide);
  table_row->addWidget(table_);
  table_row->addWidget(scroll_);
  picture_cell->addWidget(table_and_scroll_, 0, 0);
  list_ = new TColorList(this, kColorListId);  // owned by this dialog
  // The list is as wide as table, slider and the row spacing together, so swapping it in keeps the
  // cell's size.
  list_->setFixedSize(kTableSide + kScrollWidth + table_row->spacing(), kTableSide);
  picture_cell->addWidget(list_, 0, 0);

  auto* fields = new QGridLayout;  // owned by the dialog's layout
  middle->addLayout(fields);
  // The 0..255 ranges here are only initial; ApplyLayout relabels each row and sets its maximum
  // from the layout.
  for (std::size_t i = 0; i < 3; ++i) {
    labels_[i] = new QLabel(this);  // owned by this dialog
    AddControl(kComponentLabelIds[i], labels_[i]);
    fields_[i] = new TIntEdit(this, kComponentFieldIds[i], 0, 255);  // owned by this dialog
    units_[i] = new QLabel(this);                                    // owned by this dialog
    AddControl(kComponentUnitIds[i], units_[i]);
    const int row = static_cast<int>(i);
    fields->addWidget(labels_[i], row, 0);
    fields->addWidget(fields_[i], row, 1);
    fields->addWidget(units_[i], row, 2);
    const int id = kComponentFieldIds[i];
    // id is captured by value so each field reports its own id.
    OnValueChanged(id, [this, id] { FieldEdited(id); });
  }
  fields->addWidget(new QLabel(QString::fromLatin1(kOpacityCaption), this), 3,
                    0);                                    // owned by this dialog
  // The opacity field works in percent, and FieldEdited converts it to t_.
  opacity_ = new TIntEdit(this, kOpacityFieldId, 0, 100);  // owned by this dialog
  fields->addWidget(opacity_, 3, 1);
  fields->addWidget(new QLabel(QStringLiteral("%"), this), 3, 2);  // owned by this dialog
  OnValueChanged(kOpacityFieldId, [this] { FieldEdited(kOpacityFieldId); });
  eyedropper_ = new QToolButton(this);  // owned by this dialog
  eyedropper_->setIcon(EyedropperGlyph());
  eyedropper_->setIconSize(QSize(24, 24));
  AddControl(kEyedropperId, eyedropper_);
  connect(eyedropper_, &QToolButton::clicked, this, [this] { ToggleEyedropper(); });
  fields->addWidget(eyedropper_, 4, 1);
  // The stretch below the eyedropper row keeps the fields at the top of the column.
  fields->setRowStretch(5, 1);

  transparency_ = new TTranspScroll(this, kTransparencySliderId, CurrentColorWord(),
                                    true);  // owned by this dialog
  transparency_->setFixedHeight(kTransparencyHeight);
  layout->addWidget(transparency_);

  auto* users = new QGroupBox(QString::fromLatin1(kUserColorsGroup), this);  // owned by this
  auto* users_row = new QHBoxLayout(users);                                  // owned by the group
  user_colors_ = new TUserColors(users, kUserColorsId);                      // owned by the group
  user_colors_->setFixedSize(8 * 24, 2 * 20);
  users_row->addWidget(user_colors_);
  auto* get = new QPushButton(QString::fromLatin1(kGetUserColorText), users);  // owned by the group
  auto* set = new QPushButton(QString::fromLatin1(kSetUserColorText), users);  // owned by the group
  AddControl(kGetUserColorId, get);
  AddControl(kSetUserColorId, set);
  users_row->addWidget(get);
  users_row->addWidget(set);
  // Clicks go to ControlCommand by id, and the handlers registered below for the same ids do the
  // work.
  connect(get, &QPushButton::clicked, this, [this] { ControlCommand(kGetUserColorId); });
  connect(set, &QPushButton::clicked, this, [this] { ControlCommand(kSetUserColorId); });
  Commands().On(kGetUserColorId, [this] { PickUserColor(); });
  Commands().On(kSetUserColorId, [this] { StoreUserColor(); });
  layout->addWidget(users);

  // Only the tool window gets an Apply button, matching the Apply text that ControlTexts lists.
  layout->addWidget(resource_id == kColorToolResource ? MakeButtonBoxWithApply() : MakeButtonBox());
}

// ApplyLayout must come before RefreshControls because it fills components_ for the layout;
// RefreshControls(0) updates every control without notifying the clients.
void TNewColorDialog::SetupWindow() {
  TStdToolDialog::SetupWindow();
  list_->hide();
  t_ = CurrentColorWord() >> 24;
  ApplyLayout(InitialLayout());
  RefreshControls(0);
  layout_buttons_[0]->setChecked(true);
}

void TNewColorDialog::Destroy(int result) {
  if (picking_) {
    EndPicking();
  }
  ForgetColorDialog(this);
  TStdToolDialog::Destroy(result);
}

// rgb_ always holds mode 0 (R, G, B), and components_ holds the layout's field mode. The top byte
// is ignored, so 0x80FF0000 gives rgb_ 255, 0, 0.
void TNewColorDialog::ComponentsFromColor() {
  const std::uint32_t colour = CurrentColorWord();
  ColorToModel(colour, 0, rgb_[0], rgb_[1], rgb_[2]);
  ColorToModel(colour, layout_.field_mode, components_[0], components_[1], components_[2]);
}

// The components are converted in the layout's mode and t_ is put back, since ModelToColor returns
// a colour with an empty top byte; rgb_ is then refreshed from the result.
void TNewColorDialog::ColorFromComponents() {
  CurrentColorWord() = WithTransparency(
      ModelToColor(layout_.field_mode, components_[0], components_[1], components_[2]), t_);
  ColorToModel(CurrentColorWord(), 0, rgb_[0], rgb_[1], rgb_[2]);
}

// The current word is left as is; only its reading in the new mode changes, and the table and
// slider are switched to the new layout.
void TNewColorDialog::ApplyLayout(const ColorLayout& layout) {
  layout_ = layout;
  list_->hide();
  for (std::size_t i = 0; i < 3; ++i) {
    labels_[i]->setText(ResString(layout.labels[i]));
    units_[i]->setText(ResString(layout.units[i]));
    fields_[i]->SetRange(0, layout.maxima[i]);
  }
  ComponentsFromColor();
  table_->SetPicture(layout.box_mode, layout.maxima[0], layout.maxima[1], layout.fixed);
  scroll_->SetMode(layout.box_mode, layout.maxima[2]);
}

// An id without a layout leaves everything unchanged. UpdateControls(0) refreshes all controls and
// also notifies the clients, even though the colour is the same.
void TNewColorDialog::ChooseLayout(int button) {
  const std::optional<ColorLayout> layout = ColorLayoutOf(button);
  if (!layout) {
    return;
  }
  ApplyLayout(*layout);
  UpdateControls(0);
  if (layout->table) {
    table_and_scroll_->hide();
    list_->show();
  } else {
    list_->hide();
    table_and_scroll_->show();
  }
  // Checked explicitly, because the buttons can also change through this call rather than through
  // a click.
  for (std::size_t i = 0; i < kModeButtons.size(); ++i) {
    layout_buttons_[i]->setChecked(kModeButtons[i].id == button);
  }
}

// t_ follows the new colour's top byte. The old box is repainted here because UpdateControls
// repaints only the current box.
void TNewColorDialog::SetColor(std::uint32_t colour, std::uint32_t old) {
  CurrentColorWord() = colour;
  OldColorWord() = old;
  t_ = colour >> 24;
  ComponentsFromColor();
  old_box_->update();
  UpdateControls(0);
}

// The control that reported the change is skipped so its own value is not overwritten. A change
// from the transparency slider alters only t_, so it refreshes just the opacity field. For
// example, a table pick updates the fields, opacity, slider, transparency and list, but not the
// table.
void TNewColorDialog::RefreshControls(int changed_id) {
  const bool from_transparency = changed_id == kTransparencySliderId;
  for (std::size_t i = 0; i < 3; ++i) {
    if (changed_id != kComponentFieldIds[i] && !from_transparency) {
      fields_[i]->SetValue(components_[i], true);
    }
  }
  if (changed_id != kOpacityFieldId) {
    opacity_->SetValue(OpacityPercent(t_), true);
  }
  if (changed_id != kColorTableId && !from_transparency) {
    table_->SetXY(components_[0], components_[1]);
  }
  if (changed_id != kColorScrollId && !from_transparency) {
    scroll_->SetValues(components_[2], components_[0], components_[1]);
  }
  if (!from_transparency) {
    transparency_->SetColor(CurrentColorWord());
    if (changed_id != kColorListId) {
      list_->SetColor(CurrentColorWord());
    }
  }
}

// Virtual so the grid variant can make the colour opaque before every refresh.
void TNewColorDialog::UpdateControls(int changed_id) {
  RefreshControls(changed_id);
  current_box_->repaint();
  NotifyClients();
}

void TNewColorDialog::NotifyClients() {
  PostToClients(kWmColorChanged, 0, 0);
}

// Opacity takes a short path, because only the transparency slider and current box depend on t_.
// Example: 50% gives 50 * 255 / 100 = 127. Percent is coarser than t_, so t_ 128 shows 49, and
// entering 49 gives 130. A component field updates its value and rebuilds the colour, and an id
// that matches no field is ignored.
void TNewColorDialog::FieldEdited(int id) {
  if (id == kOpacityFieldId) {
    t_ = static_cast<std::uint32_t>((100 - opacity_->GetValue()) * 255 / 100);
    CurrentColorWord() = WithTransparency(CurrentColorWord(), t_);
    transparency_->SetColor(CurrentColorWord());
    current_box_->repaint();
    NotifyClients();
    return;
  }
  for (std::size_t i = 0; i < 3; ++i) {
    if (kComponentFieldIds[i] == id) {
      components_[i] = fields_[i]->GetValue();
      ColorFromComponents();
      UpdateControls(id);
      return;
    }
  }
}

// The list keeps the dialog's transparency, while user colours and the old colour bring their own
// top byte. The slider changes only t_. The tail re-applies t_ and refreshes every control except
// `id`. A click on the current box only notifies the clients.
void TNewColorDialog::ControlPicked(int id) {
  switch (id) {
    case kColorTableId:
      components_[0] = table_->X();
      components_[1] = table_->Y();
      ColorFromComponents();
      break;
    case kColorScrollId:
      components_[2] = scroll_->Value();
      ColorFromComponents();
      break;
    case kColorListId:
      CurrentColorWord() = WithTransparency(list_->SelectedColor(), t_);
      ComponentsFromColor();
      break;
    case kUserColorsId:
      CurrentColorWord() = user_colors_->SelectedColor();
      t_ = CurrentColorWord() >> 24;
      ComponentsFromColor();
      break;
    case kOldColorBoxId:
      CurrentColorWord() = OldColorWord();
      t_ = CurrentColorWord() >> 24;
      ComponentsFromColor();
      break;
    case kCurrentColorBoxId:
      NotifyClients();
      return;
    case kTransparencySliderId:
      t_ = transparency_->T();
      break;
    default:
      Ui().ShowMessageBox(HandleOf(this), FormatMessageText(LoadResString(kUnknownIdText), {id}),
                          LoadResString(kUnknownIdCaption), mb::kOk | mb::kIconInformation);
      return;
  }
  CurrentColorWord() = WithTransparency(CurrentColorWord(), t_);
  UpdateControls(id);
}

// A t_ of 0 means fully opaque (OpacityPercent gives 100), and the mask clears the top byte to
// match.
void TNewColorDialog::MakeOpaque() {
  t_ = 0;
  CurrentColorWord() &= 0xFFFFFF;
}

void TNewColorDialog::PickUserColor() {
  ControlPicked(kUserColorsId);
}

void TNewColorDialog::StoreUserColor() {
  user_colors_->StoreSelected(CurrentColorWord());
}

// The WParam of these posted messages carries the id of the control that was clicked.
bool TNewColorDialog::event(QEvent* event) {
  if (const PostedMessageEvent* message = AsPostedMessage(event);
      message != nullptr && message->Message() == kWmColorBoxClicked) {
    ControlPicked(static_cast<int>(message->WParam()));
    return true;
  }
  return TStdToolDialog::event(event);
}

// The override cursor and mouse grab make presses anywhere reach this dialog's mouse handlers.
// dragging_ stays false until a left press.
void TNewColorDialog::ToggleEyedropper() {
  if (picking_) {
    EndPicking();
    return;
  }
  picking_ = true;
  dragging_ = false;
  eyedropper_->setDown(true);
  const QCursor cursor = EyedropperCursor();
  QApplication::setOverrideCursor(cursor);
  grabMouse(cursor);
}

// The early return keeps restoreOverrideCursor paired with the single setOverrideCursor and grab
// made in ToggleEyedropper.
void TNewColorDialog::EndPicking() {
  if (!picking_) {
    return;
  }
  picking_ = false;
  dragging_ = false;
  releaseMouse();
  QApplication::restoreOverrideCursor();
  if (eyedropper_ != nullptr) {
    eyedropper_->setDown(false);
  }
}

// The source returns a colour reference with red in the lowest byte, which
// EffectColorFromReference converts. The old colour is kept. An unreadable screen only shows a
// status text and leaves the colour as it was.
void TNewColorDialog::PickScreenPixel(const QPoint& global) {
  const std::optional<std::uint32_t> pixel = InstalledScreenPixelSource().ReadPixel(global);
  if (!pixel) {
    Ui().ShowStatusText(kScreenUnreadableText);
    return;
  }
  SetColor(EffectColorFromReference(*pixel), OldColorWord());
}

// While the mouse is grabbed, a click on the eyedropper reaches this dialog rather than the
// button, so it is tested by position and ends picking, as a right click does. A left press
// samples at once and starts the drag, and other buttons are ignored.
void TNewColorDialog::mousePressEvent(QMouseEvent* event) {
  if (!picking_) {
    TStdToolDialog::mousePressEvent(event);
    return;
  }
  const QPoint global = event->globalPosition().toPoint();
  const bool on_button = eyedropper_->rect().contains(eyedropper_->mapFromGlobal(global));
  if (event->button() == Qt::RightButton || on_button) {
    EndPicking();
    return;
  }
  if (event->button() == Qt::LeftButton) {
    PickScreenPixel(global);
    dragging_ = true;
  }
}

void TNewColorDialog::mouseMoveEvent(QMouseEvent* event) {
  // Each move samples again through SetColor, so the clients are notified on every move.
  if (picking_ && dragging_) {
    PickScreenPixel(event->globalPosition().toPoint());
    return;
  }
  TStdToolDialog::mouseMoveEvent(event);
}

void TNewColorDialog::mouseReleaseEvent(QMouseEvent* event) {
  // Releasing the left button ends picking, so one press, drag and release picks a single colour.
  if (picking_ && event->button() == Qt::LeftButton) {
    EndPicking();
    return;
  }
  TStdToolDialog::mouseReleaseEvent(event);
}

// Without the persistent flag, the grid window is given no saved settings.
TGridColorDialog::TGridColorDialog(QWidget* parent, std::uint32_t colour, QWidget* client)
    : TNewColorDialog(parent, client, colour, kGridColorResource, kTdVisible | kTdPlainButtons) {}

void TGridColorDialog::UpdateControls(int changed_id) {
  // The grid's colours are always opaque.
  MakeOpaque();
  TNewColorDialog::UpdateControls(changed_id);
}

void TGridColorDialog::SetupWindow() {
  // Runs first so the base reads a t_ of 0 from the current word; afterwards the transparency
  // slider and the opacity field are disabled and hidden.
  MakeOpaque();
  TNewColorDialog::SetupWindow();
  TransparencySlider()->setEnabled(false);
  TransparencySlider()->hide();
  OpacityField()->setEnabled(false);
  OpacityField()->hide();
}

}  // namespace captrix
