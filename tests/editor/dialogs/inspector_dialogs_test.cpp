// The property inspectors and the tree-change warning offscreen, driven
// with mouse and key events.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "document/commands/command_dialog_ids.h"
#include "document/objects/graphic_object.h"
#include "editor/dialogs/inspectors/inspectors.h"
#include "editor/dialogs/install/editor_dialogs.h"
#include "editor/dialogs/warning/change_tree_ask_dialog.h"
#include "engine/support/resource_strings.h"
#include "platform/fonts/face_names.h"
#include "resources/string_table.h"
#include "shell/fonts/font_dialog.h"
#include "shell/paragraph/paragraph_dialog.h"
#include "shell/paragraph/paragraph_fields.h"
#include "tests/editor/dialogs/dialog_test_driver.h"
#include "tests/shell/support/fake_font_catalog.h"
#include "tests/shell/support/scripted_file_dialogs.h"
#include "tests/support/recording_ui_hooks.h"

namespace captrix {

namespace in = inspector;
namespace ct = change_tree_ask;
using testing::Click;
using testing::EditOf;
using testing::Find;
using testing::Type;

namespace {

// Builds an existing object's properties: name "Box", the given state bits, no undetermined bits,
// type 2 (listed as "Rectangle") and a rect read as left 10, top 20, right 110, bottom 70, so 100
// wide and 50 high.
ObjectProperties Rectangle(std::uint32_t state) {
  return ObjectProperties{{"Box", state, 0}, 2, Rect{10, 20, 110, 70}, ""};
}

// Unlike testing::Type this processes no events afterwards. The tests read the dialog straight
// after typing, so a plain line edit's change must already have reached it.
void TypeName(QWidget& dialog, const char* text) {
  auto* name = Find<QLineEdit>(dialog, in::kNameEditId);
  name->setFocus();
  QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(name, text);
}

}  // namespace

// QtTest runs each private slot as one case, in the order declared, with initTestCase first.
class InspectorDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  // The window titles and list texts compared below, such as "Group Properties", come from this
  // table.
  void initTestCase() { InstallStringTable(&resources::FindString); }

  // The group starts with lock-effects set and visible undetermined. Of the three checks, only
  // anchored is ticked, and the name is replaced. Visible is never touched, so it must stay
  // undetermined and keep its bit out of the state.
  void aMixedBoxLeftAloneStaysOutOfTheSetAndClearedBits() {
    TGInspector dialog(nullptr, command_dialog::kGroupProperties,
                       ItemProperties{"Group1", in::kLockEffectsBit, in::kVisibleBit}, false);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Group Properties"));
    QCOMPARE(Find<QLineEdit>(dialog, in::kNameEditId)->text(), QStringLiteral("Group1"));
    // An undetermined bit shows as a partially checked box, a set bit as checked, a clear bit as
    // unchecked.
    QCOMPARE(Find<QCheckBox>(dialog, in::kVisibleBoxId)->checkState(), Qt::PartiallyChecked);
    QCOMPARE(Find<QCheckBox>(dialog, in::kLockEffectsBoxId)->checkState(), Qt::Checked);
    QCOMPARE(Find<QCheckBox>(dialog, in::kAnchoredBoxId)->checkState(), Qt::Unchecked);

    // Anchored is not undetermined, so its box is two-state and one click ticks it.
    Click(dialog, in::kAnchoredBoxId);
    TypeName(dialog, "Titles");
    Click(dialog, kIdOkButton);
    const ItemProperties result = dialog.Properties();
    QCOMPARE(result.name, std::string("Titles"));
    QCOMPARE(result.undetermined, in::kVisibleBit);
    QCOMPARE(result.state, in::kLockEffectsBit | in::kAnchoredBit);
  }

  // Visible and anchored both start undetermined with state 0. Only visible is clicked, so
  // anchored must remain the only undetermined bit.
  void clickingAMixedBoxMakesItAPlainBoxThatDecides() {
    TGInspector dialog(nullptr, command_dialog::kGroupProperties,
                       ItemProperties{"G", 0, in::kVisibleBit | in::kAnchoredBit}, false);
    dialog.show();
    // The first click on a mixed box takes away its third state. From then on, clicks only toggle
    // it.
    Click(dialog, in::kVisibleBoxId);
    auto* visible = Find<QCheckBox>(dialog, in::kVisibleBoxId);
    QVERIFY(!visible->isTristate());
    // After any further clicks, the visible bit in the state follows whatever the box now shows.
    Click(dialog, in::kVisibleBoxId);
    Click(dialog, in::kVisibleBoxId);
    QCOMPARE(dialog.Properties().undetermined, in::kAnchoredBit);
    QCOMPARE(dialog.Properties().state & in::kVisibleBit,
             visible->isChecked() ? in::kVisibleBit : 0u);
  }

  // An anchored existing object shows its geometry but cannot change it, and its type cannot
  // change either. Unticking anchored must enable all four geometry edits.
  void anAnchoredObjectsGeometryOpensWhenAnchoredIsUnticked() {
    TOInspector dialog(nullptr, command_dialog::kObjectProperties,
                       Rectangle(in::kVisibleBit | in::kAnchoredBit), false,
                       [](const ObjectProperties&) {});
    dialog.show();
    // Left shows rect left 10. Width shows right minus left, 110 − 10 = 100.
    QCOMPARE(EditOf(dialog, in::kLeftEditId).Text(), QStringLiteral("10"));
    QCOMPARE(EditOf(dialog, in::kWidthEditId).Text(), QStringLiteral("100"));
    QCOMPARE(Find<QComboBox>(dialog, in::kTypeListId)->currentText(), QStringLiteral("Rectangle"));
    QVERIFY(!Find<QComboBox>(dialog, in::kTypeListId)->isEnabled());
    for (int id : {in::kLeftEditId, in::kTopEditId, in::kWidthEditId, in::kHeightEditId}) {
      QVERIFY(!EditOf(dialog, id).isEnabled());
    }
    Click(dialog, in::kAnchoredBoxId);
    for (int id : {in::kLeftEditId, in::kTopEditId, in::kWidthEditId, in::kHeightEditId}) {
      QVERIFY(EditOf(dialog, id).isEnabled());
    }
  }

  // The callback receives what the dialog shows each time Apply is pressed. Apply starts disabled,
  // turns on with a change and turns off again once applied. OK does not call the callback.
  void applyHandsOverWhatIsShownAndWaitsForTheNextChange() {
    std::vector<ObjectProperties> applied;
    TOInspector dialog(nullptr, command_dialog::kObjectProperties, Rectangle(in::kVisibleBit),
                       false,
                       [&applied](const ObjectProperties& shown) { applied.push_back(shown); });
    dialog.show();
    auto* apply = Find<QPushButton>(dialog, kIdApplyButton);
    QVERIFY(apply != nullptr);
    QVERIFY(!apply->isEnabled());
    TypeName(dialog, "Renamed");
    QVERIFY(apply->isEnabled());
    Click(dialog, kIdApplyButton);
    QCOMPARE(applied.size(), std::size_t{1});
    QCOMPARE(applied[0].item.name, std::string("Renamed"));
    QCOMPARE(applied[0].rect, (Rect{10, 20, 110, 70}));
    QCOMPARE(applied[0].type, 2);
    QVERIFY(!apply->isEnabled());

    // Top −9000 is held to −8192, and the bottom moves with it to keep the height of 50: −8192 +
    // 50 = −8142.
    Type(dialog, in::kTopEditId, "-9000");
    QVERIFY(apply->isEnabled());
    // This change is still pending when OK is pressed. The callback count stays at 1, and the
    // change shows only in ObjectResult.
    Click(dialog, kIdOkButton);
    QCOMPARE(applied.size(), std::size_t{1});
    QCOMPARE(dialog.ObjectResult().rect, (Rect{10, -8192, 110, -8142}));
  }

  // A new object is given Rect{} and type 0, yet the dialog proposes type 1 and the rect 0, 0,
  // 100, 80. It has no Apply button, and its type list is enabled.
  void aNewObjectProposesItsRectangleAndAsksForAVectorFile() {
    TOInspector dialog(nullptr, command_dialog::kNewObject,
                       ObjectProperties{{"Object3", in::kVisibleBit, 0}, 0, Rect{}, ""}, true);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("New object"));
    QCOMPARE(Find<QPushButton>(dialog, kIdApplyButton), nullptr);
    QVERIFY(Find<QComboBox>(dialog, in::kTypeListId)->isEnabled());
    QCOMPARE(dialog.ObjectResult().rect, (Rect{0, 0, 100, 80}));
    QCOMPARE(dialog.ObjectResult().type, 1);

    auto* types = Find<QComboBox>(dialog, in::kTypeListId);
    types->setFocus();
    // End selects the last entry of the type list.
    QTest::keyClick(types, Qt::Key_End);
    QCOMPARE(types->currentText(), QStringLiteral("Vectorized Object"));
    // No answer is queued, so the file request comes back cancelled. The dialog then stays open
    // and its result stays Rejected.
    testing::ScriptedFileDialogs files;
    Click(dialog, kIdOkButton);  // the file dialog cancelled
    QCOMPARE(files.requests.size(), std::size_t{1});
    QCOMPARE(files.requests[0].title, std::string("Import Vectors"));
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), int{QDialog::Rejected});

    // One answer with the chosen path is queued. The next OK takes it, accepts the dialog and
    // stores the path as the symbol file.
    files.answers.push_back(FileDialogAnswer{{"/tmp/logo.ai"}, 1});
    Click(dialog, kIdOkButton);
    QCOMPARE(dialog.result(), int{QDialog::Accepted});
    QCOMPARE(dialog.ObjectResult().type, object_type::kVectorSymbol);
    QCOMPARE(dialog.ObjectResult().symbol_file, std::string("/tmp/logo.ai"));
  }

  // The three cases cover continue without the box, cancel with the box and continue with the box.
  // Proceed is true only for Continue. Stop_asking follows the box whichever button closes the
  // dialog.
  void theWarningAnswersByItsButtonAndReportsItsBox() {
    EditorDialogs dialogs;
    struct Case {
      bool tick;
      int button;
      TreeChangeAnswer expected;
    };
    for (const Case& c :
         {Case{false, ct::kContinueId, {true, false}}, Case{true, kIdCancelButton, {false, true}},
          Case{true, ct::kContinueId, {true, true}}}) {
      // The handler must be armed before ConfirmTreeChange, because that call blocks in the modal
      // loop. The poll timer fires inside that loop, once the dialog is the active modal widget.
      testing::WhenShown<ChangeTreeAskDialog>(this, [c](ChangeTreeAskDialog& dialog) {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Warning!"));
        if (c.tick) {
          Click(dialog, ct::kDoNotShowBoxId);
        }
        Click(dialog, c.button);
      });
      const TreeChangeAnswer answer = dialogs.ConfirmTreeChange(nullptr);
      QCOMPARE(answer.proceed, c.expected.proceed);
      QCOMPARE(answer.stop_asking, c.expected.stop_asking);
    }
  }

  // EditObject returns the edited properties on OK. EditGroup returns nothing on Cancel.
  void theInstalledInspectorsAnswerOkAndCancel() {
    EditorDialogs dialogs;
    testing::WhenShown<TOInspector>(this, [](TOInspector& dialog) {
      QCOMPARE(dialog.windowTitle(), QStringLiteral("Object Properties"));
      Type(dialog, in::kWidthEditId, "40");
      Click(dialog, kIdOkButton);
    });
    const std::optional<ObjectProperties> object = dialogs.EditObject(
        nullptr, command_dialog::kObjectProperties, Rectangle(in::kVisibleBit), [](const auto&) {});
    QVERIFY(object.has_value());
    // Width 40 from left 10 moves the right edge to 50. Left, top and bottom stay as they were.
    QCOMPARE(object->rect, (Rect{10, 20, 50, 70}));

    testing::WhenShown<TGInspector>(this,
                                    [](TGInspector& dialog) { Click(dialog, kIdCancelButton); });
    QVERIFY(!dialogs.EditGroup(nullptr, ItemProperties{"G", 1, 0}).has_value());
  }

  // The font dialog is run with Cancel first and then OK. If the order were reversed, the Cancel
  // pass would start from the already changed height and its check against −16 would fail.
  void theFontParagraphAndTextFileDialogsAreTheShells() {
    testing::RecordingUiHooks ui;
    testing::FakeFontCatalog catalog;
    EditorDialogs dialogs;
    DefaultTextFont font;
    SetFaceName(font.font, "Alpha Sans");
    font.font.lfHeight = -16;
    for (const int button : {kIdCancelButton, kIdOkButton}) {
      testing::WhenShown<SelectFontExDialog>(this, [button](SelectFontExDialog& dialog) {
        Type(dialog, font_dialog::kSizeId, "13");
        Click(dialog, button);
      });
      QCOMPARE(dialogs.ChooseFont(nullptr, font, U"Sample"), button == kIdOkButton);
      // Cancel leaves the font as it was, although the dialog edits as it goes.
      QCOMPARE(font.font.lfHeight, button == kIdOkButton ? -17 : -16);
    }

    // The paragraph dialog writes the typed spacing, 100 → 150, back into the format on OK.
    ParagraphFormat format;
    format.line_spacing = 100;
    testing::WhenShown<ParagraphDialog>(this, [](ParagraphDialog& dialog) {
      Type(dialog, paragraph_dialog::kLineSpacingId, "150");
      Click(dialog, kIdOkButton);
    });
    QVERIFY(dialogs.EditParagraph(nullptr, format));
    QCOMPARE(format.line_spacing, 150);

    // The two answers serve the next two requests in order. The third request finds none and
    // returns no choice. An answer whose second value is 2 comes back plain, and one whose second
    // value is 1 does not.
    testing::ScriptedFileDialogs files;
    files.answers.push_back(FileDialogAnswer{{"/tmp/notes.txt"}, 2});
    files.answers.push_back(FileDialogAnswer{{"/tmp/story.rtf"}, 1});
    const std::optional<TextFileChoice> exported = dialogs.ChooseTextFile(nullptr, true);
    QVERIFY(exported.has_value());
    QCOMPARE(exported->path, std::string("/tmp/notes.txt"));
    QVERIFY(exported->plain);
    QCOMPARE(files.requests[0].title, std::string("Export Text As"));
    QCOMPARE(files.requests[0].mode, FileDialogRequest::Mode::kSave);
    const std::optional<TextFileChoice> imported = dialogs.ChooseTextFile(nullptr, false);
    QVERIFY(imported.has_value());
    QVERIFY(!imported->plain);
    QCOMPARE(files.requests[1].title, std::string("Import Text"));
    QVERIFY(!dialogs.ChooseTextFile(nullptr, false).has_value());  // cancelled

    // Without the effect editors installed, the list stays.
    const GObjectRef shape = TGObject::Create(object_type::kRectangle, 0, 0, 10, 10);
    EffectListRef list = EffectListRef::Share(shape->GetEffectList());
    const TLNEffectList* before = list.get();
    // With no effect editors installed, the call returns false and leaves the shared list pointer
    // untouched.
    QVERIFY(!dialogs.EditShapeEffects(nullptr, *shape, 0, list));
    QCOMPARE(list.get(), before);
  }
};

}  // namespace captrix

// QTEST_MAIN creates the QApplication that the widgets need and runs the slots. The .moc include
// supplies the meta-object code for this Q_OBJECT class, which is declared inside a .cpp file.
QTEST_MAIN(captrix::InspectorDialogsTest)
#include "inspector_dialogs_test.moc"
