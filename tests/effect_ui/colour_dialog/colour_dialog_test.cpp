// The colour window, offscreen: its layouts, its refreshes, the modal and
// grid variants, the show rules, the eyedropper and its place in the
// tool-window registry.
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <vector>

#include "effect_ui/colour_controls/colour_list.h"
#include "effect_ui/colour_controls/colour_scroll.h"
#include "effect_ui/colour_controls/colour_table.h"
#include "effect_ui/colour_controls/transp_scroll.h"
#include "effect_ui/colour_controls/user_colour_table.h"
#include "effect_ui/colour_dialog/colour_layouts.h"
#include "effect_ui/colour_dialog/colour_state.h"
#include "effect_ui/colour_dialog/colour_tool_module.h"
#include "effect_ui/colour_dialog/new_colour_dialog.h"
#include "effect_ui/colour_dialog/screen_pixel_source.h"
#include "effect_ui/colour_dialog/show_colour_dialog.h"
#include "resources/command_ids.h"
#include "shell/application/captrix_app.h"
#include "shell/numeric_edits/integer_edit.h"
#include "shell/options/grid_color_dialog.h"
#include "shell/tool_dialogs/tool_dialog_state.h"
#include "shell/tool_dialogs/tool_messages.h"
#include "shell/tool_windows/tool_window_registry.h"
#include "tests/support/effect_window_fixture.h"

namespace captrix {
namespace {

// A client of the colour window that counts its change notices.
class ColourClient final : public QWidget {
 public:
  // Takes every posted message the dialog sends, records its id in arrival order and stops it
  // there; any other event goes on to QWidget.
  bool event(QEvent* event) override {
    if (const PostedMessageEvent* message = AsPostedMessage(event)) {
      messages.push_back(message->Message());
      return true;
    }
    return QWidget::event(event);
  }
  std::vector<int> messages;
};

// Stands in for the screen while it lives. The constructor installs it as the pixel source the
// eyedropper reads and the destructor removes it again, which is why copying is deleted.
class FakeScreen final : public ScreenPixelSource {
 public:
  FakeScreen() { InstallScreenPixelSource(this); }
  ~FakeScreen() override { InstallScreenPixelSource(nullptr); }
  FakeScreen(const FakeScreen&) = delete;
  FakeScreen& operator=(const FakeScreen&) = delete;
  // Answers every point with the same stored pixel; an empty pixel plays a screen that cannot be
  // read.
  std::optional<std::uint32_t> ReadPixel(const QPoint& /*global*/) override { return pixel; }
  std::optional<std::uint32_t> pixel;
};

// Accepts the modal dialog that opens next.
void AcceptNextModal() {
  // A zero-delay timer fires only once the blocking modal call that follows has started its own
  // event loop. So this must be called just before that call, not after it.
  QTimer::singleShot(0, [] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      dialog->accept();
    }
  });
}

template <typename T>
T* ControlOf(TNewColorDialog& dialog, int id) {
  // Null when no control has that id or it is of another type.
  return dynamic_cast<T*>(dialog.Control(id));
}

}  // namespace

class ColourDialogTest : public QObject, private testing::EffectWindowFixture {
  Q_OBJECT

 private slots:
  void initTestCase() { InstallProgramTables(); }

  // The current and old colour words are shared by all cases and by the dialog, so each case
  // starts from the same value.
  void init() {
    BeginCase();
    CurrentColorWord() = kInitialColor;
    OldColorWord() = kInitialColor;
  }

  // A window opened through ShowColorDialog is not owned by dialog_, so it is closed here on its
  // own before the fixture ends the case.
  void cleanup() {
    if (TNewColorDialog* open = OpenColorDialog()) {
      open->close();
    }
    dialog_.reset();
    EndCase();
  }

  // For each layout button, checks the field mode and the box mode, the box's two axis maxima and
  // its held value, the scroll's maximum, each field's range, label and unit, whether the list or
  // the table is visible, and that the fields show the colour converted into the field mode.
  void theSevenLayoutsSetModesAndRanges() {
    Open(0x00FF8040);
    struct Row {
      int button;
      ColorMode field_mode;
      QStringList labels;
      QStringList units;
      ColorMode box_mode;
      std::array<std::int32_t, 3> maxima;
      std::int32_t fixed;
      bool table;
    };
    // In every row the three field maxima equal the box's X and Y maxima and the scroll's maximum.
    // The table row repeats the HSL row's modes and differs only in showing the list instead of
    // the box.
    const Row rows[] = {
        {kRgbButton, 0, {"R", "G", "B"}, {"", "", ""}, 2, {255, 255, 255}, 0, false},
        {kGbrButton, 1, {"G", "B", "R"}, {"", "", ""}, 0, {255, 255, 255}, 0, false},
        {kBrgButton, 2, {"B", "R", "G"}, {"", "", ""}, 1, {255, 255, 255}, 0, false},
        {kHlsButton, 9, {"H", "L", "S"}, {"*", "%", "%"}, 11, {359, 100, 100}, 100, false},
        {kHsvButton, 12, {"H", "S", "V"}, {"*", "%", "%"}, 14, {359, 100, 100}, 100, false},
        {kHslButton, 15, {"H", "S", "L"}, {"*", "%", "%"}, 17, {359, 100, 100}, 50, false},
        {kTableButton, 15, {"H", "S", "L"}, {"*", "%", "%"}, 17, {359, 100, 100}, 50, true},
    };
    auto* table = ControlOf<TColorTable>(*dialog_, kColorTableId);
    auto* scroll = ControlOf<TColorScroll>(*dialog_, kColorScrollId);
    auto* list = ControlOf<TColorList>(*dialog_, kColorListId);
    QVERIFY(table && scroll && list);
    for (const Row& row : rows) {
      dialog_->ChooseLayout(row.button);
      // The button id serves as the failure text.
      const QByteArray name = QByteArray::number(row.button);
      QVERIFY2(dialog_->Layout().field_mode == row.field_mode, name);
      QCOMPARE(table->Mode(), row.box_mode);
      QCOMPARE(table->XMaximum(), row.maxima[0]);
      QCOMPARE(table->YMaximum(), row.maxima[1]);
      QCOMPARE(table->Fixed(), row.fixed);
      QCOMPARE(scroll->Mode(), row.box_mode);
      QCOMPARE(scroll->Maximum(), row.maxima[2]);
      for (std::size_t i = 0; i < 3; ++i) {
        auto* field = ControlOf<TIntEdit>(*dialog_, kComponentFieldIds[i]);
        QCOMPARE(field->Min(), 0);
        QCOMPARE(field->Max(), row.maxima[i]);
        QCOMPARE(dialog_->ItemText(kComponentLabelIds[i]), row.labels[static_cast<int>(i)]);
        QCOMPARE(dialog_->ItemText(kComponentUnitIds[i]), row.units[static_cast<int>(i)]);
      }
      QCOMPARE(list->isVisible(), row.table);
      QCOMPARE(table->isVisible(), !row.table);
      QVERIFY(qobject_cast<QRadioButton*>(dialog_->Control(row.button))->isChecked());
      // The fields show the colour in the field mode.
      std::array<std::int32_t, 3> expected{};
      ColorToModel(0x00FF8040, row.field_mode, expected[0], expected[1], expected[2]);
      QCOMPARE(dialog_->Components(), expected);
    }
  }

  // Worked: 50 percent of 255 is 127.5, and the word's top byte becomes 127 (0x7F), so the
  // fraction is dropped going in. Going back, 127 of 255 is 49.8 percent, and the field shows 50,
  // so that direction rounds.
  void typing50IntoAGivesT127() {
    Open(0x00102030);
    auto* opacity = ControlOf<TIntEdit>(*dialog_, kOpacityFieldId);
    opacity->SetValue(50, true);
    dialog_->FieldEdited(kOpacityFieldId);
    QCOMPARE(dialog_->T(), 127u);
    QCOMPARE(CurrentColorWord(), 0x7F102030u);
    QCOMPARE(ControlOf<TTranspScroll>(*dialog_, kTransparencySliderId)->T(), 127u);
    // Zero refreshes every control, the opacity field included, so the 50 read back here is
    // derived again from the stored T.
    dialog_->UpdateControls(0);
    QCOMPARE(opacity->GetValue(), 50);
  }

  // In the RGB layout the box sets red across and green upwards, with blue on the scroll. A press
  // and release at the top-right pixel sets red and green to 255 each, so 0x00102030 becomes
  // 0x00FFFF30, while the scroll and the third field keep blue at 0x30.
  void aBoxPickInTheRgbLayoutKeepsBlue() {
    Open(0x00102030);
    dialog_->ChooseLayout(kRgbButton);
    auto* table = ControlOf<TColorTable>(*dialog_, kColorTableId);
    QTest::mousePress(table, Qt::LeftButton, {}, QPoint(table->width() - 1, 0));
    QTest::mouseRelease(table, Qt::LeftButton, {}, QPoint(table->width() - 1, 0));
    QCOMPARE(CurrentColorWord(), 0x00FFFF30u);
    auto* scroll = ControlOf<TColorScroll>(*dialog_, kColorScrollId);
    QCOMPARE(scroll->Value(), 0x30);
    QCOMPARE(ControlOf<TIntEdit>(*dialog_, kComponentFieldIds[2])->GetValue(), 0x30);
  }

  void updateControlsRefreshesEveryControlButTheOneThatChanged() {
    Open(0x00204080);
    dialog_->ChooseLayout(kRgbButton);
    auto* table = ControlOf<TColorTable>(*dialog_, kColorTableId);
    auto* scroll = ControlOf<TColorScroll>(*dialog_, kColorScrollId);
    auto* list = ControlOf<TColorList>(*dialog_, kColorListId);
    auto* transparency = ControlOf<TTranspScroll>(*dialog_, kTransparencySliderId);
    auto* opacity = ControlOf<TIntEdit>(*dialog_, kOpacityFieldId);
    std::array<TIntEdit*, 3> fields{};
    for (std::size_t i = 0; i < 3; ++i) {
      fields[i] = ControlOf<TIntEdit>(*dialog_, kComponentFieldIds[i]);
    }
    // Every control, and whether it shows the dialog's colour.
    const auto refreshed = [&] {
      std::vector<int> shown;
      for (std::size_t i = 0; i < 3; ++i) {
        if (fields[i]->GetValue() == dialog_->Components()[i]) {
          shown.push_back(kComponentFieldIds[i]);
        }
      }
      if (opacity->GetValue() == 100) {
        shown.push_back(kOpacityFieldId);
      }
      if (table->X() == 0x20 && table->Y() == 0x40) {
        shown.push_back(kColorTableId);
      }
      if (scroll->Value() == 0x80) {
        shown.push_back(kColorScrollId);
      }
      if (transparency->Colour() == CurrentColorWord()) {
        shown.push_back(kTransparencySliderId);
      }
      // The list centres on the colour's nearest HLS step.
      const ColorListEntries around =
          BuildColorList(CurrentColorWord(), list->Step(), list->Size());
      if (list->SelectedColor() == around.colours[around.selected]) {
        shown.push_back(kColorListId);
      }
      return shown;
    };
    // Puts 1, or a colour word made of 0x01 bytes, into every control: a value none of them shows
    // for the dialog's colour. Any control that UpdateControls skips therefore drops out of
    // refreshed().
    const auto make_stale = [&] {
      for (TIntEdit* field : fields) {
        field->SetValue(1, true);
      }
      opacity->SetValue(1, true);
      table->SetXY(1, 1);
      scroll->SetValues(1, 1, 1);
      transparency->SetColor(0x01010101);
      list->SetColor(0x010101);
    };
    const std::vector<int> all = {
        kComponentFieldIds[0], kComponentFieldIds[1], kComponentFieldIds[2], kOpacityFieldId,
        kColorTableId,         kColorScrollId,        kTransparencySliderId, kColorListId};
    // A change from one control refreshes all the others but not itself. A change from the
    // transparency slider refreshes only the opacity field.
    for (const int changed : all) {
      make_stale();
      dialog_->UpdateControls(changed);
      std::vector<int> expected;
      if (changed == kTransparencySliderId) {
        expected = {kOpacityFieldId};
      } else {
        std::copy_if(all.begin(), all.end(), std::back_inserter(expected),
                     [changed](int id) { return id != changed; });
      }
      QCOMPARE(refreshed(), expected);
    }
    // Zero names no control, so every control is refreshed.
    make_stale();
    dialog_->UpdateControls(0);
    QCOMPARE(refreshed(), all);
  }

  // The first delivery and clear drop the notices sent while the window opened. The check then
  // sees only the single notice from picking the old-colour box, and the colour stays at the value
  // the window took.
  void theClientsAreToldOfEveryChange() {
    ColourClient client;
    TNewColorDialog* dialog = ShowColorDialog(&client, kShowActivated | kShowTakesValue, 0x00123456,
                                              kColorToolResource, kToolWindowFlags, false);
    QVERIFY(dialog != nullptr);
    QCoreApplication::sendPostedEvents(&client);
    client.messages.clear();
    dialog->ControlPicked(kOldColorBoxId);
    QCoreApplication::sendPostedEvents(&client);
    QCOMPARE(client.messages, std::vector<int>{kWmColorChanged});
    QCOMPARE(CurrentColorWord(), 0x00123456u);
  }

  // An id the dialog does not know raises one information box naming the class and the id, and the
  // colour is left as it was.
  void anUnknownControlShowsTheInformationBoxAndChangesNothing() {
    Open(0x00123456);
    dialog_->ControlPicked(1234);
    QCOMPARE(ui_->message_boxes.size(), std::size_t{1});
    QCOMPARE(ui_->message_boxes[0].caption, std::string("TNewColorDialog"));
    QCOMPARE(ui_->message_boxes[0].text, std::string("WM_INFO: Unknown ID=1234"));
    QCOMPARE(CurrentColorWord(), 0x00123456u);
  }

  // Set copies the whole current word, transparency byte included, into slot 0 of the user table.
  // Get, after the colour was cleared, brings back both the colour and T 0x40.
  void theUserColoursAreSetAndGot() {
    Open(0x40ABCDEF);
    const std::uint32_t before = UserColorTable()[0];
    dialog_->ControlCommand(kSetUserColorId);
    QCOMPARE(UserColorTable()[0], 0x40ABCDEFu);
    dialog_->SetColor(0x00000000, 0);
    dialog_->ControlCommand(kGetUserColorId);
    QCOMPARE(CurrentColorWord(), 0x40ABCDEFu);
    QCOMPARE(dialog_->T(), 0x40u);
    // The table outlives the case, so slot 0 is put back for the cases that follow.
    UserColorTable()[0] = before;
  }

  // Both grid entry points drop the top byte: 0x80123456 comes back as 0x123456 and 0xFF00FF00 as
  // 0x00FF00. RunGridColorDialog goes through the dialog that the ColourEditors object installs,
  // so that object must be alive when it runs.
  void theGridDialogReturnsOpaqueColours() {
    AcceptNextModal();
    QCOMPARE(RunGridColorWindow(nullptr, 0x80123456), std::optional<std::uint32_t>(0x123456));
    // Installed by the colour editors as the option page's dialog.
    const ColourEditors editors;
    AcceptNextModal();
    QCOMPARE(RunGridColorDialog(nullptr, 0xFF00FF00), std::optional<std::uint32_t>(0x00FF00));
  }

  // Accept returns the colour with its transparency byte, 0x40123456 unchanged; reject returns no
  // value at all.
  void theModalDialogAnswersTheColourOnOkOnly() {
    const ColourEditors editors;
    AcceptNextModal();
    QCOMPARE(ChooseColorModally(nullptr, 0x40123456), std::optional<std::uint32_t>(0x40123456));
    QTimer::singleShot(0, [] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        dialog->reject();
      }
    });
    QCOMPARE(ChooseColorModally(nullptr, 0x00654321), std::nullopt);
  }

  void withTheOptionOnAVisibleWindowKeepsItsColourAndAddsTheClient() {
    const QTemporaryDir folder;
    // Points the settings at a temporary folder, so CaptrixApp's settings for this case land there
    // and go with it.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    CaptrixApp application;
    application.Settings().change_tool_state_by_dbl_clk = true;
    ColourClient first;
    ColourClient second;
    TNewColorDialog* dialog = ShowColorDialog(&first, kShowActivated | kShowTakesValue, 0x00111111,
                                              kColorToolResource, kToolWindowFlags, false);
    QVERIFY(dialog != nullptr && dialog->isVisible());
    QCOMPARE(CurrentColorWord(), 0x00111111u);
    // A second client that shows the visible window without the take-value flag gets the same
    // window back. The colour stays at 0x00111111, and the new client is added after the first.
    QCOMPARE(ShowColorDialog(&second, kShowActivated, 0x00222222, kColorToolResource,
                             kToolWindowFlags, false),
             dialog);
    QCOMPARE(CurrentColorWord(), 0x00111111u);
    QCOMPARE(dialog->Clients(), (std::vector<QWidget*>{&first, &second}));
    // Flag bit 1 takes the colour.
    ShowColorDialog(&second, kShowActivated | kShowTakesValue, 0x00333333, kColorToolResource,
                    kToolWindowFlags, false);
    QCOMPARE(CurrentColorWord(), 0x00333333u);
    // With the option off a visible window takes it too.
    application.Settings().change_tool_state_by_dbl_clk = false;
    ShowColorDialog(&second, kShowActivated, 0x00444444, kColorToolResource, kToolWindowFlags,
                    false);
    QCOMPARE(CurrentColorWord(), 0x00333333u);
    dialog->close();
  }

  // The screen pixel's bytes come out reversed in the colour word: 0x000000FF read from the screen
  // becomes 0x00FF0000. The press samples once, and moving with the button held samples again. The
  // old colour stays where the window opened, and releasing the button ends picking.
  void theEyedropperReadsTheScreenPixel() {
    FakeScreen screen;
    screen.pixel = 0x000000FF;  // pure red as the screen holds it
    Open(0x00123456);
    dialog_->ToggleEyedropper();
    QVERIFY(dialog_->IsPicking());
    QTest::mousePress(dialog_.get(), Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(CurrentColorWord(), 0x00FF0000u);
    QCOMPARE(OldColorWord(), 0x00123456u);
    screen.pixel = 0x00FF0000;  // blue, while dragging
    QTest::mouseMove(dialog_.get(), QPoint(3, 3));
    QCOMPARE(CurrentColorWord(), 0x000000FFu);
    QTest::mouseRelease(dialog_.get(), Qt::LeftButton, {}, QPoint(3, 3));
    QVERIFY(!dialog_->IsPicking());
    // Where the screen cannot be read, the status line says so.
    screen.pixel.reset();
    dialog_->ToggleEyedropper();
    QTest::mousePress(dialog_.get(), Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(CurrentColorWord(), 0x000000FFu);
    QCOMPARE(ui_->status_texts.back(), std::string(kScreenUnreadableText));
    QTest::mousePress(dialog_.get(), Qt::RightButton, {}, QPoint(2, 2));
    QVERIFY(!dialog_->IsPicking());
  }

  // The first toggle shows the window and checks the command. The second unchecks it and hides the
  // window but keeps it. CloseToolWindows destroys the window and stores 0 as the visible setting.
  void theRegistryShowsAndHidesTheColourWindow() {
    const ColourEditors editors;
    QVERIFY(IsToolWindowRegistered(cmd::kColorWindow));
    ToggleToolWindow(cmd::kColorWindow);
    QVERIFY(OpenColorDialog() != nullptr);
    QVERIFY(IsToolWindowChecked(cmd::kColorWindow));
    QCOMPARE(OpenColorDialog()->TemplateId(), kColorToolResource);
    ToggleToolWindow(cmd::kColorWindow);
    QVERIFY(!IsToolWindowChecked(cmd::kColorWindow));
    QVERIFY(OpenColorDialog() != nullptr);  // hidden, kept
    CloseToolWindows();
    QVERIFY(OpenColorDialog() == nullptr);
    QVERIFY(IsSettingStored(kColorDialogSettings.visible));
    QCOMPARE(ReadSetting(kColorDialogSettings.visible), 0u);
  }

 private:
  // Builds the window from the modal resource with both pointer arguments null; dialog_ owns it.
  void Open(std::uint32_t colour) {
    dialog_.reset(new TNewColorDialog(nullptr, nullptr, colour, kColorModalResource,
                                      kTdVisible | kTdPlainButtons));
    // Cleared so that close() in cleanup hides the window instead of deleting what dialog_ still
    // owns.
    dialog_->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog_->show();
  }

  std::unique_ptr<TNewColorDialog> dialog_;
};

}  // namespace captrix

QTEST_MAIN(captrix::ColourDialogTest)
#include "colour_dialog_test.moc"
