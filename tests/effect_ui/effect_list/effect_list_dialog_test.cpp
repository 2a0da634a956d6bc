// The effect list dialog and the effect chooser as windows, offscreen,
// driven with the mouse and the keys.
#include "effect_ui/effect_list/effect_list_dialog.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "effect_ui/chooser/effect_select_control.h"
#include "effect_ui/chooser/select_effect_dialog.h"
#include "effect_ui/effect_list/effect_list_editors.h"
#include "effect_ui/previews/effect_list_example.h"
#include "engine/core/class_records.h"
#include "engine/effects/effect_kind.h"
#include "engine/effects/effect_tables.h"
#include "engine/masks/font.h"
#include "engine/support/resource_strings.h"
#include "platform/fonts/code_page.h"
#include "resources/string_table.h"
#include "shell/numeric_edits/char_edit.h"
#include "shell/widgets/list_box_keys.h"
#include "tests/editor/dialogs/dialog_test_driver.h"
#include "tests/support/fake_effect_dialogs.h"
#include "tests/support/fixed_advance_font.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/recording_ui_hooks.h"

namespace captrix {

namespace eld = effect_list_dialog;
using testing::Click;
using testing::Find;
using testing::WhenShown;

class EffectListDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    RegisterClassRecords();
    InstallStringTable(&resources::FindString);
    InitEffectTables();
  }

  void theChooserKeepsItsSelectionOnEmptySpace() {
    std::uint32_t kind = 12345;
    SelectEffectDialog dialog(nullptr, &kind);
    TEffectSelectControl& grid = dialog.Grid();
    grid.setFixedSize(4 * 64 + 2 * grid.frameWidth(), 6 * 64);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(grid.Layout(), (EffectGridLayout{4, 256, 320}));
    QCOMPARE(grid.Selected(), 0);
    QCOMPARE(grid.TipAt(QPoint(70, 10)), QString::fromLatin1(EffectKindName(1)));
    QCOMPARE(grid.TipAt(QPoint(10, 330)), QString());
    // A click selects; a double click below the last kind accepts it.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(130, 70));
    QCOMPARE(grid.Selected(), 6);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, QPoint(30, 350));
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int{QDialog::Accepted});
    QCOMPARE(kind, EffectKindCode(6));
    if (const QByteArray shot = qgetenv("CAPTRIX_CHOOSER_SHOT"); !shot.isEmpty()) {
      dialog.grab().save(QString::fromLocal8Bit(shot));
    }
  }

  void aNarrowChooserShowsOneColumnAndCancelKeepsTheKind() {
    std::uint32_t kind = 77;
    SelectEffectDialog dialog(nullptr, &kind);
    dialog.Grid().setFixedSize(50, 200);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.Grid().Layout().columns, 1);
    dialog.reject();
    QCOMPARE(kind, std::uint32_t{77});
  }

  void effectsAreAddedRenamedAndPublishedOnOk() {
    testing::MemorySettingsStore store;
    testing::FixedAdvanceFonts fonts;
    testing::RecordingUiHooks ui;
    const FontRef font = TLFont::Acquire(testing::FixedAdvanceFonts::Request(), 0, 100, 100);
    EffectListRef slot = TLNEffectList::AcquireEmpty();
    const TLNEffectList* before = slot.get();
    EffectListDialogF dialog(nullptr, *font, &slot, 0x00FFFFFF, "Sample");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* list = Find<QListWidget>(dialog, eld::kList);
    QCOMPARE(list->count(), 0);
    for (const int id : {list_box_command::kMoveUp, list_box_command::kMoveDown,
                         list_box_command::kRemove, list_box_command::kEdit}) {
      QVERIFY2(!Find<QPushButton>(dialog, id)->isEnabled(), qPrintable(QString::number(id)));
    }
    QCOMPARE(Find<QLineEdit>(dialog, eld::kSample)->text(), QStringLiteral("Sample"));

    // Add above: the chooser's second kind, by a double click.
    WhenShown<SelectEffectDialog>(this, [](SelectEffectDialog& chooser) {
      QTest::mouseDClick(chooser.Grid().viewport(), Qt::LeftButton, {}, QPoint(70, 10));
    });
    Click(dialog, list_box_command::kAddAbove);
    QTRY_COMPARE(list->count(), 1);
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(GetEffectKind(dialog.Editor().EffectAt(0)), EffectKindCode(1));
    QVERIFY(Find<QPushButton>(dialog, list_box_command::kRemove)->isEnabled());

    // Add below: the chooser's first kind, with OK.
    WhenShown<SelectEffectDialog>(
        this, [](SelectEffectDialog& chooser) { static_cast<QDialog&>(chooser).accept(); });
    Click(dialog, list_box_command::kAddBelow);
    QTRY_COMPARE(list->count(), 2);
    QCOMPARE(list->currentRow(), 1);
    QCOMPARE(GetEffectKind(dialog.Editor().EffectAt(1)), EffectKindCode(0));

    // Renamed by typing; the line follows.
    auto* name = Find<QLineEdit>(dialog, eld::kName);
    name->setFocus();
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, "Lining");
    QCOMPARE(list->item(1)->text(), QStringLiteral("A Lining"));

    // Up past the top beeps; up from line 1 moves it.
    list->setCurrentRow(0);
    Click(dialog, list_box_command::kMoveUp);
    QCOMPARE(ui.beeps.size(), std::size_t{1});
    list->setCurrentRow(1);
    Click(dialog, list_box_command::kMoveUp);
    QCOMPARE(list->item(0)->text(), QStringLiteral("A Lining"));

    // Without effect dialogs, Edit opens none and says so.
    Click(dialog, list_box_command::kEdit);
    QCOMPARE(ui.beeps.size(), std::size_t{2});

    if (const QByteArray shot = qgetenv("CAPTRIX_EFFECT_LIST_SHOT"); !shot.isEmpty()) {
      dialog.grab().save(QString::fromLocal8Bit(shot));
    }
    static_cast<QDialog&>(dialog).accept();  // as OK does
    QVERIFY(slot.get() != before);
    QCOMPARE(slot->Effects().Count(), std::size_t{2});
    QCOMPARE(std::string(slot->Effects().First()->Name()), std::string("Lining"));
  }

  // The sample typed reaches the preview in the code page of the preview's
  // font, whatever the program's own code page; what the code page cannot
  // hold becomes "?". The edit shows the sample the preview holds.
  void theSampleIsWrittenInItsFontsCodePage_data() {
    QTest::addColumn<int>("charset");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("codes");
    QTest::addColumn<QByteArray>("first_codes");
    QTest::newRow("Cyrillic") << 204 << QString::fromUtf8("Gg\u0424\u0444")
                              << QByteArray("Gg\xD4\xF4") << QByteArray("AaGg\xD4\xF4\xDF\xFF");
    QTest::newRow("Western") << 0 << QString::fromUtf8("\u00C9\u00E9\u0424")
                             << QByteArray("\xC9\xE9?") << QByteArray("AaGg????");
    QTest::newRow("Greek") << 161 << QString::fromUtf8("\u03A9\u03C9") << QByteArray("\xD9\xF9")
                           << QByteArray("AaGg????");
  }
  void theSampleIsWrittenInItsFontsCodePage() {
    QFETCH(int, charset);
    QFETCH(QString, typed);
    QFETCH(QByteArray, codes);
    QFETCH(QByteArray, first_codes);
    testing::MemorySettingsStore store;
    testing::FixedAdvanceFonts fonts;
    testing::RecordingUiHooks ui;
    LOGFONTA request = testing::FixedAdvanceFonts::Request();
    request.lfCharSet = static_cast<std::uint8_t>(charset);
    const FontRef font = TLFont::Acquire(request, 0, 100, 100);
    EffectListRef slot = TLNEffectList::AcquireEmpty();
    EffectListDialogF dialog(nullptr, *font, &slot, 0x00FFFFFF, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* preview = dynamic_cast<TEffectListExampleF*>(
        dialog.findChild<QWidget*>(QString::number(TEffectListExample::kId)));
    QVERIFY(preview != nullptr);
    auto* sample = Find<QLineEdit>(dialog, eld::kSample);
    // The program's own sample, as the font's code page holds it.
    QCOMPARE(QByteArray::fromStdString(preview->GetText()), first_codes);
    QCOMPARE(sample->text(),
             QString::fromStdString(CodePageToUtf8(preview->CodePage(), preview->GetText())));
    sample->setFocus();
    QTest::keyClick(sample, Qt::Key_A, Qt::ControlModifier);
    // Typed as a keyboard of that script sends its letters.
    for (const QChar letter : typed) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(letter));
      QCoreApplication::sendEvent(sample, &press);
    }
    QCOMPARE(sample->text(), typed);
    QCOMPARE(QByteArray::fromStdString(preview->GetText()), codes);
  }

  // An emptied Priority field stands for the lowest letter its range
  // allows: the effect takes it at once.
  void anEmptiedPriorityGivesTheLowestLetterOfTheRange() {
    testing::MemorySettingsStore store;
    testing::FixedAdvanceFonts fonts;
    testing::RecordingUiHooks ui;
    const FontRef font = TLFont::Acquire(testing::FixedAdvanceFonts::Request(), 0, 100, 100);
    EffectChain chain;
    for (const std::int32_t pass : {1, 3}) {
      std::unique_ptr<TLBaseEffect> effect = CreateEffectByKind(EffectKindCode(0));
      effect->SetPassNumber(pass);
      chain.InsertAfter(std::move(effect), nullptr);  // at the end
    }
    EffectListRef slot = TLNEffectList::Intern(std::move(chain));
    EffectListDialogF dialog(nullptr, *font, &slot, 0x00FFFFFF, "Sample");
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* list = Find<QListWidget>(dialog, eld::kList);
    list->setFocus();
    list->setCurrentRow(1);
    auto* priority = Find<TCharEdit>(dialog, eld::kPriority);
    QCOMPARE(priority->Text(), QStringLiteral("D"));
    priority->setFocus();
    QTest::keyClick(priority, Qt::Key_Backspace);
    QCOMPARE(priority->Text(), QString());
    QTRY_COMPARE(dialog.Editor().EffectAt(1)->PassNumber(), 1);
    QVERIFY(list->item(1)->text().startsWith(QStringLiteral("B ")));
    // Leaving the field writes the letter it stands for.
    list->setFocus();
    QCOMPARE(priority->Text(), QStringLiteral("B"));
  }

  void cancelClosesTheEffectDialogsAndKeepsTheList() {
    testing::MemorySettingsStore store;
    testing::RecordingUiHooks ui;
    testing::FakeEffectDialogFactory dialogs;
    const GObjectRef shape = TGObject::Create(object_type::kOval, 0, 0, 40, 30);
    EffectListRef slot;
    {
      EffectChain chain;
      chain.InsertAfter(CreateEffectByKind(effect_kind::kOutline), nullptr);
      slot = MakeRef<TLNEffectList>(std::move(chain));
    }
    const TLNEffectList* before = slot.get();
    auto dialog = std::make_unique<EffectListDialogO>(nullptr, *shape, &slot, 0xFF000000);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QVERIFY(!Find<QLineEdit>(*dialog, eld::kSample)->isEnabled());
    // A double click on the line opens the effect's dialog, repainting the
    // preview.
    auto* list = Find<QListWidget>(*dialog, eld::kList);
    const QRect line = list->visualItemRect(list->item(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, line.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, line.center());
    QCOMPARE(dialogs.requests.size(), std::size_t{1});
    QCOMPARE(dialogs.requests[0].cascade_index, 0);
    QVERIFY(dialogs.requests[0].preview != nullptr);
    static_cast<QDialog*>(dialog.get())->reject();  // as Cancel does
    QCOMPARE(dialogs.events.back(), std::string("drop"));
    QVERIFY(std::find(dialogs.events.begin(), dialogs.events.end(), "close") !=
            dialogs.events.end());
    dialog.reset();
    QCOMPARE(slot.get(), before);
    QCOMPARE(slot->ReferenceCount(), 1);
  }

  void theInstalledEditorsRunTheDialogs() {
    testing::MemorySettingsStore store;
    const EffectListEditors editors;
    QCOMPARE(InstalledStyleEditors(),
             static_cast<StyleEditors*>(const_cast<EffectListEditors*>(&editors)));
    const GObjectRef shape = TGObject::Create(object_type::kRectangle, 0, 0, 40, 30);
    EffectListRef slot = TLNEffectList::AcquireEmpty();
    const TLNEffectList* before = slot.get();
    WhenShown<EffectListDialogO>(
        this, [](EffectListDialogO& shown) { static_cast<QDialog&>(shown).reject(); });
    QVERIFY(!InstalledStyleEditors()->EditShapeEffects(nullptr, slot, 0, *shape));
    QCOMPARE(slot.get(), before);
  }
};

}  // namespace captrix

QTEST_MAIN(captrix::EffectListDialogTest)
#include "effect_list_dialog_test.moc"
