// The effect dialogs offscreen: every kind's dialog from the table, the
// common parameters with Apply, Cancel and the stored default, placement,
// the add-ons, the parameter boxes and the link protocol against fake tool
// windows.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "effect_ui/drawers/gradient_masks.h"
#include "effect_ui/effect_addons/tool_links.h"
#include "effect_ui/effect_dialogs/dialog_placement.h"
#include "effect_ui/effect_dialogs/effect_dialog_factory.h"
#include "effect_ui/effect_dialogs/effect_dialog_ids.h"
#include "effect_ui/effect_dialogs/effect_dialog_table.h"
#include "effect_ui/effect_dialogs/std_effect_dialog.h"
#include "effect_ui/parameter_boxes/box_frame.h"
#include "effect_ui/parameter_boxes/effect_color_box.h"
#include "effect_ui/parameter_boxes/sample_boxes.h"
#include "engine/color/lighting_images.h"
#include "engine/effects/constant_color_effects.h"
#include "engine/effects/effect_kind_registry.h"
#include "engine/effects/gradient_effects.h"
#include "engine/effects/lighting_effects.h"
#include "engine/effects/texture_effects.h"
#include "engine/raster/pixel_buffer.h"
#include "shell/application/qt_ui_hooks.h"
#include "shell/commands/posted_message.h"
#include "shell/dialog_base/e_dialog.h"
#include "shell/numeric_edits/integer_edit.h"
#include "shell/tool_dialogs/tool_dialog_state.h"
#include "shell/tool_dialogs/tool_messages.h"
#include "shell/widgets/color_box.h"
#include "tests/effect_ui/effect_dialogs/opened_effect_dialog.h"
#include "tests/support/effect_window_fixture.h"

namespace captrix {
namespace {

namespace dlg = effect_dialog_ids;

// A tool window that records what its clients ask of it.
template <typename Value>
class FakeToolWindow final : public ToolWindowLink<Value> {
 public:
  // One entry per Show call: the client that asked, the flags it passed and the value handed over.
  struct Shown {
    QWidget* client;
    int flags;
    Value value;
  };
  void Show(QWidget* client, int flags, const Value& value) override {
    shown.push_back({client, flags, value});
  }
  void RemoveClient(QWidget* client) override { removed.push_back(client); }
  // Plays the window's present value, which the dialog reads when a change notice arrives.
  Value Current() const override { return current; }

  std::vector<Shown> shown;
  std::vector<QWidget*> removed;
  Value current{};
};

// A parent of a box without a dialog: records the box's notices and what
// the box showed when they arrived.
class BoxParent final : public QWidget {
 public:
  // Records each posted notice as the sending box's id (wparam) and its lparam. It also grabs the
  // box's top-left pixel at that moment, so a test can see whether the box had repainted before
  // the notice came.
  bool event(QEvent* event) override {
    if (const PostedMessageEvent* message = AsPostedMessage(event)) {
      notices.push_back({static_cast<int>(message->WParam()), message->LParam()});
      if (box != nullptr) {
        top_left_at_notice.push_back(box->grab().toImage().pixel(0, 0));
      }
      return true;
    }
    return QWidget::event(event);
  }
  ParameterBox* box = nullptr;
  std::vector<std::pair<int, std::intptr_t>> notices;
  std::vector<QRgb> top_left_at_notice;
};

// Controls are found by an object name that holds their numeric id; the result is null when none
// matches or the control is of another type.
template <typename T>
T* Child(QWidget& dialog, int id) {
  return dialog.findChild<T*>(QString::number(id));
}

// Types `text` into edit `id` as the user would and lets its notice
// arrive.
void Type(QWidget& dialog, int id, const QString& text) {
  auto* edit = Child<IntegerEdit>(dialog, id);
  QVERIFY(edit != nullptr);
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, text);
  QCoreApplication::sendPostedEvents();
}

// Posts to the receiver and delivers the message at once, so its effect is visible on return.
void Post(QWidget& receiver, int message, std::uintptr_t wparam = 0, std::intptr_t lparam = 0) {
  PostMessageTo(&receiver, message, wparam, lparam);
  QCoreApplication::sendPostedEvents();
}

// Clicks at (4, 4) inside the widget, then delivers any notices the click posted.
void Click(QWidget* widget) {
  QVERIFY(widget != nullptr);
  QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(4, 4));
  QCoreApplication::sendPostedEvents();
}

// Builds a double-click event at the same local point as Click, with its global position, and
// sends it straight to the widget.
void DoubleClick(QWidget* widget) {
  QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(4, 4), widget->mapToGlobal(QPointF(4, 4)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &event);
  QCoreApplication::sendPostedEvents();
}

// Delivers posted events, then deferred deletes, so a dialog closed through deleteLater is gone
// before the next check.
void Flush() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Gathers the ids of all descendant widgets whose object names parse as integers; children with no
// name or a text name are left out.
std::set<int> NumberedChildren(QWidget& dialog) {
  std::set<int> ids;
  for (QWidget* child : dialog.findChildren<QWidget*>()) {
    bool ok = false;
    const int id = child->objectName().toInt(&ok);
    if (ok) {
      ids.insert(id);
    }
  }
  return ids;
}

// A placement button by its place in the width or the height group.
enum Placement { kByRegion, kByObject, kByString, kBySymbol };
int WidthButton(Placement place) {
  return dlg::kFirstPlacementButton + place;
}
int HeightButton(Placement place) {
  return dlg::kFirstHeightPlacementButton + place;
}

std::uint32_t ColorOf(const TLBaseEffect& effect) {
  return effect.ColorFunction()->GetColor();
}

}  // namespace

class EffectDialogsTest : public QObject, private testing::EffectWindowFixture {
  Q_OBJECT

 private slots:
  void initTestCase() { InstallProgramTables(); }

  // The installed tool links are global, and the tests point them at fakes that live on the stack.
  // The originals are saved here and put back in cleanup.
  void init() {
    BeginCase();
    factory_ = std::make_unique<EffectDialogs>();
    saved_links_ = InstalledToolLinks();
  }

  // Any effect dialog still open is closed and flushed before the links are restored, so no dialog
  // is left holding a fake window that has gone.
  void cleanup() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (dynamic_cast<TLStdEffectDialog*>(widget) != nullptr) {
        widget->close();
      }
    }
    Flush();
    InstalledToolLinks() = saved_links_;
    factory_.reset();
    EndCase();
  }

  void everyKindOpensItsTableDialog() {
    const std::set<int> common = {kIdOkButton,       kIdCancelButton,  kIdHelpButton,
                                  kIdApplyButton,    dlg::kOffsetEdit, dlg::kXOffsetEdit,
                                  dlg::kYOffsetEdit, dlg::kCellCheck,  dlg::kSetAsDefault};
    std::set<int> placement;
    for (int id = dlg::kFirstPlacementButton; id <= dlg::kLastPlacementButton; ++id) {
      placement.insert(id);
    }
    struct Expected {
      int resource;
      std::set<int> controls;
    };
    auto with = [](std::set<int> a, const std::set<int>& b) {
      a.insert(b.begin(), b.end());
      return a;
    };
    // Controls for each dialog resource id, on top of the common set; the placement set covers the
    // whole range of placement buttons.
    const std::vector<Expected> resources = {
        {5100, {dlg::kColorBox}},
        {5200, {dlg::kColorBox, dlg::kWidthEdit}},
        {5300, {dlg::kColorBox, dlg::kWidthEdit, dlg::kFalloffCombo}},
        {5400, {dlg::kColorBox, dlg::kSunBox, dlg::kWidthEdit, dlg::kSlopeEdit}},
        {5500, {dlg::kColorBox, dlg::kSunBox}},
        {5510, {dlg::kColorBox, dlg::kSunBox, dlg::kWidthEdit}},
        {5600,
         {dlg::kColorBox, dlg::kSunBox, dlg::kWidthEdit, dlg::kSlopeEdit, dlg::kInnerSlopeEdit}},
        {5700, with(placement, {dlg::kFlatGradientBox})},
        {5720, with(placement, {dlg::kFlatGradientBox, dlg::kWidthEdit})},
        {5800, {dlg::kGradientBox, dlg::kWidthEdit}},
        {5810, with(placement, {dlg::kGradientBox})},
        {5811, with(placement, {dlg::kGradientBox, dlg::kWidthEdit})},
        {5820, with(placement, {dlg::kGradientBox})},
        {5821, with(placement, {dlg::kGradientBox, dlg::kWidthEdit})},
        {5900, with(placement, {dlg::kTextureBox})},
        {5920, with(placement, {dlg::kTextureBox, dlg::kWidthEdit})},
        {5930, with(placement, {dlg::kTextureBox, dlg::kWidthEdit, dlg::kFalloffCombo})},
    };
    // The table has exactly one row per effect kind.
    QCOMPARE(EffectDialogRows().size(), static_cast<std::size_t>(EffectKindCount()));
    for (const EffectDialogRow& row : EffectDialogRows()) {
      auto effect = CreateEffectByKind(row.kind);
      QVERIFY(effect != nullptr);
      QCOMPARE(effect->Dialog(), nullptr);
      TLStdEffectDialog* dialog = testing::OpenEffectDialog(*effect);
      QVERIFY2(dialog != nullptr, qPrintable(QString::number(row.kind)));
      QCOMPARE(dialog->TemplateId(), row.resource_id);
      QCOMPARE(dialog->windowTitle(), QString::fromLatin1(effect->Name()));
      const auto expected =
          std::find_if(resources.begin(), resources.end(),
                       [&](const Expected& e) { return e.resource == row.resource_id; });
      QVERIFY(expected != resources.end());
      // The dialog's numbered children must be exactly the common controls plus the resource's
      // own, with none missing and none extra.
      QCOMPARE(NumberedChildren(*dialog), with(common, expected->controls));
      // The colour window exists; the other tool windows do not yet.
      for (const auto& [id, enabled] :
           std::vector<std::pair<int, bool>>{{dlg::kColorBox, true},
                                             {dlg::kSunBox, false},
                                             {dlg::kFlatGradientBox, false},
                                             {dlg::kGradientBox, false},
                                             {dlg::kTextureBox, false}}) {
        // Boxes absent from this resource are skipped. The ones present are visible, and only the
        // colour box is enabled.
        if (auto* box = Child<QWidget>(*dialog, id)) {
          QCOMPARE(box->isEnabled(), enabled);
          QVERIFY(box->isVisible());
        }
      }
      // Closing without keeping the position and flushing destroys the dialog, after which
      // Dialog() is null again.
      effect->CloseDialog(false);
      Flush();
      QCOMPARE(effect->Dialog(), nullptr);
    }
  }

  // These kinds share their resource with other kinds, and the title comes from the effect's own
  // name, not from the resource.
  void sharedResourcesShowTheEffectsName() {
    for (const auto kind : {effect_kind::kShadow, effect_kind::kGlowTexture}) {
      auto effect = CreateEffectByKind(kind);
      effect->SetName("My own name");
      TLStdEffectDialog* dialog = testing::OpenEffectDialog(*effect);
      QVERIFY(dialog != nullptr);
      QCOMPARE(dialog->windowTitle(), QStringLiteral("My own name"));
      effect->CloseDialog(false);
      Flush();
    }
  }

  // Kinds that share a resource still open help on their own kind: the
  // resource's first kind keeps its id, the others have ids of their own.
  void eachKindsDialogHasItsOwnHelpTopic() {
    std::set<int> help_ids;
    std::set<int> resources_seen;
    for (const EffectDialogRow& row : EffectDialogRows()) {
      auto effect = CreateEffectByKind(row.kind);
      TLStdEffectDialog* dialog = testing::OpenEffectDialog(*effect);
      QVERIFY(dialog != nullptr);
      QCOMPARE(dialog->HelpId(), row.HelpId());
      // insert(...).second is false on a repeat, so a help id used by two kinds fails here, with
      // the kind in the message.
      QVERIFY2(help_ids.insert(dialog->HelpId()).second, qPrintable(QString::number(row.kind)));
      // Only the first row with a given resource id reaches this check, so the table's order
      // decides which kind keeps the resource id as its help id.
      if (resources_seen.insert(row.resource_id).second) {
        QCOMPARE(dialog->HelpId(), row.resource_id);
      }
      effect->CloseDialog(false);
      Flush();
    }
    QCOMPARE(help_ids.size(), static_cast<std::size_t>(EffectKindCount()));
  }

  // The falloff combo mirrors the effect's kind, so kind 2 shows as index 2, and activating index
  // 0 writes 0 back. The width edit is in pixels while the effect stores 32 per pixel: typing 10
  // stores 320.
  void glowTypeListsTheThreeFalloffs() {
    TLNGlowColorEffect glow;
    glow.SetFalloffKind(2);
    TLStdEffectDialog* dialog = testing::OpenEffectDialog(glow);
    auto* type = Child<QComboBox>(*dialog, dlg::kFalloffCombo);
    QCOMPARE(type->count(), 3);
    QCOMPARE(type->itemText(0), QStringLiteral("linear"));
    QCOMPARE(type->itemText(1), QStringLiteral("slow 1/x"));
    QCOMPARE(type->itemText(2), QStringLiteral("fast 1/x"));
    QCOMPARE(type->currentIndex(), 2);
    // The signal is emitted directly, as a user's choice would emit it, so the dialog's handler
    // runs.
    type->activated(0);
    QCOMPARE(glow.FalloffKind(), 0);
    Type(*dialog, dlg::kWidthEdit, QStringLiteral("10"));
    QCOMPARE(glow.GlowWidth(), 320);
    glow.CloseDialog(false);
  }

  // Edits reach the effect as they are typed: ShiftX is 20 before any button is pressed, and
  // ApplyPending turns on. Cancel then brings back the values the dialog opened with, so ShiftX
  // returns to 3.
  void cancelReturnsToSetUpOrLastApply() {
    TLNOutlineEffect outline;
    outline.SetShift(3, 4);
    TLStdEffectDialog* dialog = testing::OpenEffectDialog(outline);
    Type(*dialog, dlg::kXOffsetEdit, QStringLiteral("20"));
    QCOMPARE(outline.ShiftX(), 20);
    QVERIFY(dialog->ApplyPending());
    Click(Child<QPushButton>(*dialog, kIdCancelButton));
    Flush();
    QCOMPARE(outline.ShiftX(), 3);
    QCOMPARE(outline.Dialog(), nullptr);

    // After Apply, Cancel returns to the applied values instead. X goes back to 20, and Y goes
    // back to 4, its value when Apply was clicked, not the 9 typed later.
    dialog = testing::OpenEffectDialog(outline);
    Type(*dialog, dlg::kXOffsetEdit, QStringLiteral("20"));
    Click(Child<QPushButton>(*dialog, kIdApplyButton));
    QVERIFY(!dialog->ApplyPending());
    Type(*dialog, dlg::kXOffsetEdit, QStringLiteral("-7"));
    Type(*dialog, dlg::kYOffsetEdit, QStringLiteral("9"));
    QCOMPARE(outline.ShiftX(), -7);
    Click(Child<QPushButton>(*dialog, kIdCancelButton));
    Flush();
    QCOMPARE(outline.ShiftX(), 20);
    QCOMPARE(outline.ShiftY(), 4);

    // OK keeps the values.
    dialog = testing::OpenEffectDialog(outline);
    // The offset edit takes fractions: 1.5 is stored as 48, at 32 per pixel. Clicking the cell box
    // toggles it, and OK keeps the result, WidthToCell 0.
    Type(*dialog, dlg::kOffsetEdit, QStringLiteral("1.5"));
    Child<QCheckBox>(*dialog, dlg::kCellCheck)->click();
    Click(Child<QPushButton>(*dialog, kIdOkButton));
    Flush();
    QCOMPARE(outline.GetOffset(), 48);
    QCOMPARE(outline.WidthToCell(), 0);
  }

  // Set-as-default stores the dialog's present values as the user default for this kind. A new
  // effect still starts at 320 (10 pixels) and gets 7 * 32 = 224 and Y -5 only after
  // LoadUserDefaults.
  void setAsDefaultStoresTheUsersDefault() {
    TLNOutlineEffect outline;
    TLStdEffectDialog* dialog = testing::OpenEffectDialog(outline);
    Type(*dialog, dlg::kWidthEdit, QStringLiteral("7"));
    Type(*dialog, dlg::kYOffsetEdit, QStringLiteral("-5"));
    Click(Child<QPushButton>(*dialog, dlg::kSetAsDefault));
    outline.CloseDialog(false);
    Flush();
    TLNOutlineEffect fresh;
    QCOMPARE(fresh.GetWidth(), 320);
    fresh.LoadUserDefaults();
    QCOMPARE(fresh.GetWidth(), 7 * 32);
    QCOMPARE(fresh.ShiftY(), -5);
  }

  // A clone shares the colour function with its original. A colour taken from the tool window
  // changes only the edited effect, so the dialog works on a copy, and the sharer keeps
  // 0x00112233.
  void editsWriteIntoACopyOfASharedFunction() {
    FakeToolWindow<std::uint32_t> colours;
    InstalledToolLinks().color = &colours;
    TLNOutlineEffect outline;
    outline.ColorFunction()->SetColor(0x00112233);
    const auto sharer = outline.Clone();
    QCOMPARE(sharer->ColorFunction(), outline.ColorFunction());
    TLStdEffectDialog* dialog = testing::OpenEffectDialog(outline);
    DoubleClick(Child<QWidget>(*dialog, dlg::kColorBox));
    colours.current = 0x00FF0000;
    Post(*dialog, kWmColorChanged);
    QCOMPARE(ColorOf(outline), 0x00FF0000u);
    QCOMPARE(ColorOf(*sharer), 0x00112233u);
    QVERIFY(dialog->ApplyPending());
    outline.CloseDialog(false);

    TLNFaskaEffect bevel;
    const auto other = bevel.Clone();
    dialog = testing::OpenEffectDialog(bevel);
    auto* slope = Child<TIntEdit>(*dialog, dlg::kSlopeEdit);
    QCOMPARE(slope->GetValue(), dynamic_cast<TLFaskaImage*>(bevel.ColorFunction())->Slope());
    // The slope edit is clamped: 120 becomes 90, while -30 is kept. The clone made before opening
    // keeps its own slope.
    Type(*dialog, dlg::kSlopeEdit, QStringLiteral("120"));
    QCOMPARE(dynamic_cast<TLFaskaImage*>(bevel.ColorFunction())->Slope(), 90);
    Type(*dialog, dlg::kSlopeEdit, QStringLiteral("-30"));
    QCOMPARE(dynamic_cast<TLFaskaImage*>(bevel.ColorFunction())->Slope(), -30);
    QVERIFY(dynamic_cast<TLFaskaImage*>(other->ColorFunction())->Slope() != -30);
    bevel.CloseDialog(false);
  }

  void roundedBevelSlopesChangeOneEach() {
    TLNRoundedFaskaEffect bevel;
    auto* image = dynamic_cast<TLRoundedFaskaImage*>(bevel.ColorFunction());
    const int outer = image->OuterSlope();
    TLStdEffectDialog* dialog = testing::OpenEffectDialog(bevel);
    QCOMPARE(Child<TIntEdit>(*dialog, dlg::kInnerSlopeEdit)->GetValue(), image->InnerSlope());
    Type(*dialog, dlg::kInnerSlopeEdit, QStringLiteral("12"));
    // The function is fetched again after the first edit, since that edit may put a copy in its
    // place. The second edit then changes that same image, and only its outer slope.
    image = dynamic_cast<TLRoundedFaskaImage*>(bevel.ColorFunction());
    QCOMPARE(image->InnerSlope(), 12);
    QCOMPARE(image->OuterSlope(), outer);
    Type(*dialog, dlg::kSlopeEdit, QStringLiteral("45"));
    QCOMPARE(image->OuterSlope(), 45);
    QCOMPARE(image->InnerSlope(), 12);
    bevel.CloseDialog(false);
  }

  // Screen 1024 by 768, dialog 200 by 300. An unplaced dialog goes beside its opener's span from
  // left to right, 30 pixels lower for each line index (index 3: top 50 + 90 = 140), and is then
  // clamped onto the screen.
  void placementCascadesAndStaysOnScreen() {
    struct Case {
      EffectDialogPlacement in;
      QPoint out;
    };
    const QSize screen(1024, 768);
    const QSize dialog(200, 300);
    // Takes the opener's bounds and the line index, with kUnplacedDialog as the stored x to mark
    // that no position was kept.
    auto unplaced = [&](int l, int t, int r, int b, int index) {
      return EffectDialogPlacement{screen, dialog, l, t, r, b, index, kUnplacedDialog, 0};
    };
    auto stored = [&](int x, int y) {
      return EffectDialogPlacement{screen, dialog, 0, 0, 0, 0, 0, x, y};
    };
    // Traces: with r at 900 there are 124 pixels to the right and 100 to the left, so it goes
    // right and is clamped to 1024 - 200 = 824. With l at 600 it goes left to 400, at 50 + 30 =
    // 80. With l at 150 and r at 1000 it goes left and is clamped to 0. The cascade 500 + 90 = 590
    // would end at 890, so it is pulled up to 468. -400 + 60 becomes 0. Stored positions are only
    // clamped.
    const std::vector<Case> cases = {
        {unplaced(100, 50, 400, 450, 3), {400, 140}},   // room on the right, 90 lower
        {unplaced(100, 50, 900, 450, 0), {824, 50}},    // right edge too close: held on
        {unplaced(600, 50, 1000, 450, 1), {400, 80}},   // more room on the left
        {unplaced(150, 50, 1000, 450, 0), {0, 50}},     // left too narrow: at 0
        {unplaced(100, 500, 400, 700, 3), {400, 468}},  // cascade pulled up
        {unplaced(100, -400, 400, 0, 2), {400, 0}},     // above the screen
        {stored(50, 60), {50, 60}},                     // where it stood
        {stored(-20, 700), {0, 468}},                   // pulled back on
        {stored(900, -5), {824, 0}},
    };
    for (const Case& c : cases) {
      QCOMPARE(PlaceEffectDialog(c.in), c.out);
    }

    // Opened from the fourth line beside its opener, 90 pixels lower.
    QWidget opener;
    opener.setGeometry(40, 30, 200, 150);
    opener.show();
    TLNOutlineEffect outline;
    TLStdEffectDialog* opened = testing::OpenEffectDialog(outline, &opener, 3);
    QVERIFY(opened != nullptr);
    QCOMPARE(opened->pos().y(), opener.frameGeometry().top() + 90);
    opened->move(70, 80);
    // Closing with true stores where the dialog stood, and the next opening uses that position
    // instead of the opener's.
    outline.CloseDialog(true);
    Flush();
    QCOMPARE(outline.DialogX(), 70);
    QCOMPARE(outline.DialogY(), 80);
    opened = testing::OpenEffectDialog(outline, &opener, 3);
    QCOMPARE(opened->pos(), QPoint(70, 80));
    outline.CloseDialog(false);

    // Opened low on the screen, far down a long list: pulled up so that
    // the whole window, frame included, lies on the screen.
    const QRect area = QGuiApplication::primaryScreen()->geometry();
    // Line index 12 near the screen's foot would push the window off the screen; the checks want
    // its whole frame on the screen and reaching the bottom edge.
    opener.move(40, area.height() - 200);
    TLNOutlineEffect low;
    opened = testing::OpenEffectDialog(low, &opener, 12);
    QVERIFY(opened != nullptr);
    QVERIFY(area.contains(opened->frameGeometry()));
    QVERIFY(opened->frameGeometry().bottom() >= area.bottom() - 1);
    low.CloseDialog(false);
  }

  // The placement word keeps the width choice in its low four bits and the height choice in its
  // high four, one bit per button: 1 region, 2 object, 4 string, 8 symbol. A nibble with no bit
  // set, or more than one, shows the object button: 0x37 and 0x92 give object in both groups, and
  // 0xF1 gives region for width and object for height.
  void flatButtonsMapToAndFromThePlacementWord() {
    struct Case {
      std::int32_t word;
      int width;
      int height;
    };
    const std::vector<Case> cases = {{0x11, WidthButton(kByRegion), HeightButton(kByRegion)},
                                     {0x44, WidthButton(kByString), HeightButton(kByString)},
                                     {0x88, WidthButton(kBySymbol), HeightButton(kBySymbol)},
                                     {0x22, WidthButton(kByObject), HeightButton(kByObject)},
                                     {0x00, WidthButton(kByObject), HeightButton(kByObject)},
                                     {0x37, WidthButton(kByObject), HeightButton(kByObject)},
                                     {0x92, WidthButton(kByObject), HeightButton(kByObject)},
                                     {0xF1, WidthButton(kByRegion), HeightButton(kByObject)}};
    for (const Case& c : cases) {
      const PlacementButtons buttons = PlacementButtonsOf(c.word);
      QCOMPARE(buttons.width_button, c.width);
      QCOMPARE(buttons.height_button, c.height);
    }
    QCOMPARE(PlacementWordOf(WidthButton(kByRegion), HeightButton(kByRegion)), std::uint8_t{0x11});
    QCOMPARE(PlacementWordOf(WidthButton(kByObject), HeightButton(kByObject)), std::uint8_t{0x22});
    QCOMPARE(PlacementWordOf(WidthButton(kByString), HeightButton(kByString)), std::uint8_t{0x44});
    QCOMPARE(PlacementWordOf(WidthButton(kBySymbol), HeightButton(kBySymbol)), std::uint8_t{0x88});
    // A group with no button chosen writes 0 to its nibble, so string for height alone gives 0x40.
    QCOMPARE(PlacementWordOf(std::nullopt, HeightButton(kByString)), std::uint8_t{0x40});
    QCOMPARE(PlacementWordOf(std::nullopt, std::nullopt), std::uint8_t{0});

    TLNHGradientEffect gradient;
    // 0x18 checks symbol for width and region for height. Each click rewrites only its own nibble:
    // 0x18 becomes 0x14, then 0x84.
    gradient.SetPlacement(0x18);
    TLStdEffectDialog* dialog = testing::OpenEffectDialog(gradient);
    QVERIFY(Child<QRadioButton>(*dialog, WidthButton(kBySymbol))->isChecked());
    QVERIFY(Child<QRadioButton>(*dialog, HeightButton(kByRegion))->isChecked());
    Click(Child<QRadioButton>(*dialog, WidthButton(kByString)));
    QCOMPARE(gradient.GetPlacement(), 0x14);
    Click(Child<QRadioButton>(*dialog, HeightButton(kBySymbol)));
    QCOMPARE(gradient.GetPlacement(), 0x84);
    gradient.CloseDialog(false);
  }

  // The box has no dialog, so its parent hears the notices. wparam is the box id; lparam is 0 for
  // a click or a link change and 1 for a double-click.
  void boxesSwitchAndTellTheirParent() {
    BoxParent parent;
    std::uint32_t colour = 0x00FF0000;
    auto* box = new TEffectColorBox(&parent, dlg::kColorBox, &colour);  // owned by the parent
    box->resize(30, 30);
    parent.box = box;
    parent.show();

    Click(box);  // raised to sunken before the parent hears of it
    QVERIFY(box->Linked());
    QCOMPARE(parent.notices.back(), std::make_pair(dlg::kColorBox, std::intptr_t{0}));
    // kBoxFrameColors[1] at the top-left when the notice arrives shows the sunken frame was
    // painted before the parent was told; [0] is the raised frame.
    QCOMPARE(parent.top_left_at_notice.back(), kBoxFrameColors[1]);

    DoubleClick(box);  // a linked box stays linked
    QVERIFY(box->Linked());
    QCOMPARE(parent.notices.back(), std::make_pair(dlg::kColorBox, std::intptr_t{1}));
    QCOMPARE(parent.notices.size(), std::size_t{2});

    box->SetLinked(true);  // no change: nothing sent
    QCOMPARE(parent.notices.size(), std::size_t{2});
    box->SetLinked(false);
    QCOMPARE(parent.notices.size(), std::size_t{3});
    QCOMPARE(parent.notices.back(), std::make_pair(dlg::kColorBox, std::intptr_t{0}));
    QCOMPARE(box->grab().toImage().pixel(0, 0), kBoxFrameColors[0]);

    // The first click links the box again.
    Click(box);
    Click(box);  // a second click unlinks
    QVERIFY(!box->Linked());
  }

  // A 20 by 20 radial box gets radius 10 and a 22 by 22 sample, larger than the box. AxisSampleRow
  // steps by 32 per row (240, then 272) and saturates at the int16 maximum, 32767. AxisSampleRect
  // insets the rect 5 pixels above and below with false, and 10 at each side with true.
  void gradientSamplesMeasureTheirMasks() {
    const int r = RadialSampleRadius(20, 20);
    QCOMPARE(r, 10);
    QCOMPARE(RadialSampleSize(20, 20, r), QSize(22, 22));
    QCOMPARE(RadialSampleRadius(300, 300), 100);
    QCOMPARE(RadialSampleRadius(60, 80), 24);
    QCOMPARE(RadialSampleSize(60, 80, 24), QSize(60, 80));
    QCOMPARE(AxisSampleRow(0, 10), std::int16_t{240});
    QCOMPARE(AxisSampleRow(1, 10), std::int16_t{272});
    QCOMPARE(AxisSampleRow(585, 586), std::int16_t{32767});
    QCOMPARE(AxisSampleRow(0, 2000), std::int16_t{32767});
    QCOMPARE(AxisSampleRect(QSize(80, 40), false), QRect(0, 5, 80, 30));
    QCOMPARE(AxisSampleRect(QSize(80, 40), true), QRect(10, 0, 60, 40));
    // A sun sample's radius grows only from 44 to 48 when its box doubles from 100 to 200.
    QCOMPARE(SunSample::Radius(QSize(100, 100)), 44.0f);
    QCOMPARE(SunSample::Radius(QSize(200, 200)), 48.0f);

    // A radial box smaller than its least sample still paints itself.
    TLinearGradientColorList list(0x00FF0000, 0x0000FF00, 0x000000FF);
    TLinearGradientBox radial(nullptr, dlg::kGradientBox, LinearGradientSample::Shape::kRadial,
                              list);
    // At 20 by 20 the box is smaller than the 22 by 22 sample that radius 10 asks for, yet it
    // still grabs at its own size.
    radial.resize(20, 20);
    QCOMPARE(radial.grab().size(), QSize(20, 20));
    TLinearGradientBox horizontal(nullptr, dlg::kGradientBox,
                                  LinearGradientSample::Shape::kHorizontal, list);
    horizontal.resize(60, 30);
    // With red, green and blue as the list, sampled at x 5 and x 54 on the middle row inside the
    // frame.
    const QImage image = horizontal.grab().toImage();
    // Red on the left, blue on the right, inside the frame.
    QVERIFY(qRed(image.pixel(5, 15)) > 200 && qBlue(image.pixel(5, 15)) < 60);
    QVERIFY(qBlue(image.pixel(54, 15)) > 200 && qRed(image.pixel(54, 15)) < 60);
  }

  // Walks the colour link. A click links the box and shows the window. Change notices copy the
  // window's colour into the effect while the box is linked. Apply sets a point to return to, and
  // Cancel goes back to that point and unlinks.
  void colourLinkFollowsTheToolWindow() {
    FakeToolWindow<std::uint32_t> window;
    InstalledToolLinks().color = &window;
    TLFillColorEffect fill;
    fill.ColorFunction()->SetColor(0x00101010);
    TLStdEffectDialog* dialog = testing::OpenEffectDialog(fill);
    auto* box = Child<ParameterBox>(*dialog, dlg::kColorBox);

    Click(box);  // link: the window shows the effect's colour
    QCOMPARE(window.shown.size(), std::size_t{1});
    QCOMPARE(window.shown[0].client, static_cast<QWidget*>(dialog));
    QCOMPARE(window.shown[0].flags, kShowActivated);
    QCOMPARE(window.shown[0].value, 0x00101010u);

    window.current = 0x00202020;
    Post(*dialog, kWmColorChanged);
    QCOMPARE(ColorOf(fill), 0x00202020u);
    Post(*dialog, kWmToolDialogApply, kColorToolResource);  // Apply: the colour is kept
    window.current = 0x00303030;
    Post(*dialog, kWmColorChanged);
    QCOMPARE(ColorOf(fill), 0x00303030u);
    Post(*dialog, kWmToolDialogClosed, kColorToolResource,
         0);  // Cancel: back to the applied colour
    QCOMPARE(ColorOf(fill), 0x00202020u);
    // Closing the window also unlinks the box and removes the dialog as a client once.
    QVERIFY(!box->Linked());
    QCOMPARE(window.removed.size(), std::size_t{1});

    window.current = 0x00404040;
    Post(*dialog, kWmColorChanged);  // unlinked: not taken
    QCOMPARE(ColorOf(fill), 0x00202020u);

    DoubleClick(box);  // the window takes the effect's colour
    QCOMPARE(window.shown.back().flags, kShowActivated | kShowTakesValue);
    QCOMPARE(window.shown.back().value, 0x00202020u);
    // A double-click on an already linked box sends the take flag again and leaves the box linked.
    DoubleClick(box);
    QVERIFY(box->Linked());
    QCOMPARE(window.shown.back().flags, kShowActivated | kShowTakesValue);
    Post(*dialog, kWmToolDialogClosed, kColorToolResource, 1);  // OK takes the current colour
    QCOMPARE(ColorOf(fill), 0x00404040u);
    QVERIFY(!box->Linked());

    Click(box);
    Click(box);  // unlinking lets the window go
    QCOMPARE(window.removed.back(), static_cast<QWidget*>(dialog));
    const std::size_t removals = window.removed.size();
    // The box is linked again, so the dialog's closing has a client to remove.
    Click(box);
    fill.CloseDialog(false);  // closing lets it go too
    Flush();
    QCOMPARE(window.removed.size(), removals + 1);
  }

  // The box and the window order the five light values with the last two first. The effect's {10,
  // 20, 30, 40, 50} shows as {40, 50, 10, 20, 30}, and the window's {-30, 200, 5, 60, 8} is stored
  // back as {5, 60, 8, -30, 200}. Cancel restores the values from before the link.
  void lightsLinkInTheShownOrder() {
    FakeToolWindow<ShownLights> window;
    InstalledToolLinks().sun = &window;
    TLNSunColorEffect sun;
    sun.ColorFunction()->SetLight({10, 20, 30, 40, 50});
    TLStdEffectDialog* dialog = testing::OpenEffectDialog(sun);
    auto* box = Child<TSunBox>(*dialog, dlg::kSunBox);
    QVERIFY(box->isEnabled());
    QCOMPARE(box->Lights(), (ShownLights{40, 50, 10, 20, 30}));
    DoubleClick(box);
    QCOMPARE(window.shown.back().value, (ShownLights{40, 50, 10, 20, 30}));
    window.current = {-30, 200, 5, 60, 8};
    Post(*dialog, kWmSunChanged);
    QCOMPARE(sun.ColorFunction()->GetLight(), (LightParameters{5, 60, 8, -30, 200}));
    Post(*dialog, kWmToolDialogClosed, kSunDialogResource, 0);
    QCOMPARE(sun.ColorFunction()->GetLight(), (LightParameters{10, 20, 30, 40, 50}));
    QVERIFY(!box->Linked());
    sun.CloseDialog(false);
  }

  // The list from the window goes into the effect's own function, not into the one the clone
  // shares. Cancel brings it back equal to the clone's list.
  void gradientLinkSetsTheEffectsList() {
    FakeToolWindow<TLinearGradientColorList> window;
    InstalledToolLinks().linear_gradient = &window;
    TLNVGradientEffect gradient;
    const auto sharer = gradient.Clone();
    TLStdEffectDialog* dialog = testing::OpenEffectDialog(gradient);
    Click(Child<QWidget>(*dialog, dlg::kGradientBox));
    QCOMPARE(window.shown.back().flags, kShowActivated);
    window.current = TLinearGradientColorList(0x00010203, 0x00040506, 0x00070809);
    Post(*dialog, kWmLinearGradientChanged);
    auto* held = dynamic_cast<TLAxisGradient*>(gradient.ColorFunction());
    QVERIFY(held->ColorList() == window.current);
    QVERIFY(
        !(dynamic_cast<TLAxisGradient*>(sharer->ColorFunction())->ColorList() == window.current));
    Post(*dialog, kWmToolDialogClosed, kLinearGradientResource, 0);
    QVERIFY(dynamic_cast<TLAxisGradient*>(gradient.ColorFunction())->ColorList() ==
            dynamic_cast<TLAxisGradient*>(sharer->ColorFunction())->ColorList());
    gradient.CloseDialog(false);
  }

  // The corner box shows the taken corners, just as the effect does, and Cancel restores the
  // corners from before. For textures, Apply at flags 0x55 makes Cancel return to 0x55 rather than
  // 0x11, and the box ends unlinked.
  void cornerAndTextureLinksTakeAndRestore() {
    FakeToolWindow<TLFlatGradientImage::Corners> corners;
    InstalledToolLinks().flat_gradient = &corners;
    TLNFlatOutlineGradientEffect flat;
    const auto before = dynamic_cast<TLFlatGradientImage*>(flat.ColorFunction())->GetCornerColors();
    TLStdEffectDialog* dialog = testing::OpenEffectDialog(flat);
    DoubleClick(Child<QWidget>(*dialog, dlg::kFlatGradientBox));
    QCOMPARE(corners.shown.back().value, before);
    corners.current = {1, 2, 3, 4};
    Post(*dialog, kWmFlatGradientChanged);
    QCOMPARE(dynamic_cast<TLFlatGradientImage*>(flat.ColorFunction())->GetCornerColors(),
             corners.current);
    QCOMPARE(Child<TFlatGradientBox>(*dialog, dlg::kFlatGradientBox)->Corners(), corners.current);
    Post(*dialog, kWmToolDialogClosed, kFlatGradientResource, 0);
    QCOMPARE(dynamic_cast<TLFlatGradientImage*>(flat.ColorFunction())->GetCornerColors(), before);
    flat.CloseDialog(false);

    FakeToolWindow<TextureParams> textures;
    InstalledToolLinks().texture = &textures;
    TLNOutlineTextureEffect texture;
    dialog = testing::OpenEffectDialog(texture);
    Click(Child<QWidget>(*dialog, dlg::kTextureBox));
    QCOMPARE(textures.shown.back().flags, kShowActivated);
    textures.current.flags = 0x55;
    Post(*dialog, kWmTextureChanged);
    TextureParams held;
    texture.GetTextureParams(held);
    QCOMPARE(held.flags, 0x55u);
    Post(*dialog, kWmToolDialogApply, kTextureDialogResource);
    textures.current.flags = 0x11;
    Post(*dialog, kWmTextureChanged);
    Post(*dialog, kWmToolDialogClosed, kTextureDialogResource, 0);  // back to the applied settings
    texture.GetTextureParams(held);
    QCOMPARE(held.flags, 0x55u);
    QVERIFY(!Child<ParameterBox>(*dialog, dlg::kTextureBox)->Linked());
    texture.CloseDialog(false);
  }

  void outlineWidthSixPaintsSixPixels() {
    TLNOutlineEffect outline;
    outline.ColorFunction()->SetColor(0x00FF0000);
    TLStdEffectDialog* dialog = testing::OpenEffectDialog(outline);
    QVERIFY(dialog != nullptr);
    // Typing 6 and pressing OK stores 6 * 32 = 192.
    Type(*dialog, dlg::kWidthEdit, QStringLiteral("6"));
    Click(Child<QPushButton>(*dialog, kIdOkButton));
    Flush();
    QCOMPARE(outline.Dialog(), nullptr);
    QCOMPARE(outline.GetWidth(), 6 * 32);

    // A letter's stem: a bar 20 pixels wide, its distance field at the
    // pixel centres, painted into a 60 by 40 image.
    constexpr int kW = 60;
    constexpr int kH = 40;
    MaskInfo mask;
    mask.mask = AllocateMaskCells(std::size_t{kW} * kH);
    // Each cell holds the signed distance to the bar's edge in 1/32 pixel, positive inside. Pixel
    // 20 has centre -9.5 and gets (10 - 9.5) * 32 = 16, while pixel 19 gets -16. The edge
    // therefore lies between them, and the bar covers pixels 20 to 39.
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        const double centre = x + 0.5 - kW / 2.0;
        mask.mask[static_cast<std::size_t>(y) * kW + x] =
            static_cast<std::int16_t>(std::lround((10.0 - std::abs(centre)) * 32.0));
      }
    }
    mask.margin = 16;
    mask.needed_extent = 16;
    // The mask's bounds are centred on the origin, and the effect is drawn with its origin at the
    // image centre, (30, 20).
    mask.left = -kW / 2;
    mask.top = -kH / 2;
    mask.right = kW / 2;
    mask.bottom = kH / 2;
    outline.GetExtents(mask);
    const Rect frame{0, 0, kW, kH};
    PixelBuffer32 buffer(frame, kTransparentPixel);
    const ReferenceRects rects{frame, frame, frame, frame};
    outline.Draw(buffer.Pixels(), frame, frame, rects, kW / 2, kH / 2, mask);
    // The band's coverage on each side of the stem, edge pixels counted by
    // the part they cover: six pixels each, and nothing in the stem's middle.
    double left = 0.0;
    double right = 0.0;
    for (int x = 0; x < kW; ++x) {
      // Coverage is read from the top byte, where 255 counts as uncovered, along the middle row,
      // and summed apart for the halves left and right of x = 30.
      const double covered = (255 - static_cast<int>(buffer.At(x, kH / 2) >> 24)) / 255.0;
      (x < kW / 2 ? left : right) += covered;
    }
    QVERIFY2(std::abs(left - 6.0) < 0.05, qPrintable(QString::number(left)));
    QVERIFY2(std::abs(right - 6.0) < 0.05, qPrintable(QString::number(right)));
    // The centre pixel stays transparent, and pixel 21, one inside the stem's left edge, is red:
    // its red byte is at least 0xFE, with no green or blue.
    QCOMPARE(buffer.At(kW / 2, kH / 2), kTransparentPixel);
    QVERIFY((buffer.At(21, kH / 2) & 0x00FFFFFFu) >= 0x00FE0000u);
    QCOMPARE(buffer.At(21, kH / 2) & 0x0000FFFFu, 0u);
  }

 private:
  // Made fresh in init and dropped in cleanup, after any open effect dialogs are closed.
  std::unique_ptr<EffectDialogs> factory_;
  // The tool links that were in place before the case.
  EffectToolLinks saved_links_;
};

}  // namespace captrix

QTEST_MAIN(captrix::EffectDialogsTest)
#include "effect_dialogs_test.moc"
