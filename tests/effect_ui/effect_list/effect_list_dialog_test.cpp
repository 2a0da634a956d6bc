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

#include "document/manager/object_manager.h"
#include "document/rtf/rtf_clipboard_format.h"
#include "document/text/page_object.h"
#include "document/tree/graphic_object_node.h"
#include "editor/canvas/region_window.h"
#include "editor/dialogs/install/editor_dialogs.h"
#include "editor/scrolling/region_scroll_window.h"
#include "effect_ui/chooser/effect_grid.h"
#include "effect_ui/chooser/effect_select_control.h"
#include "effect_ui/chooser/select_effect_dialog.h"
#include "effect_ui/effect_list/effect_list_editors.h"
#include "effect_ui/previews/effect_list_example.h"
#include "engine/core/class_records.h"
#include "engine/effects/effect_kind.h"
#include "engine/effects/effect_kind_registry.h"
#include "engine/effects/effect_tables.h"
#include "engine/masks/font.h"
#include "engine/support/resource_strings.h"
#include "platform/fonts/code_page.h"
#include "resources/command_ids.h"
#include "resources/string_table.h"
#include "shell/commands/command_router.h"
#include "shell/fonts/font_dialog.h"
#include "shell/numeric_edits/char_edit.h"
#include "shell/widgets/list_box_keys.h"
#include "tests/editor/dialogs/dialog_test_driver.h"
#include "tests/support/fake_effect_dialogs.h"
#include "tests/support/fixed_advance_font.h"
#include "tests/support/focused_text_box.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/recording_clipboard.h"
#include "tests/support/recording_ui_hooks.h"
#include "tests/support/script_samples.h"

namespace captrix {
namespace {

// A title as a word processor hands it over: RTF of two paragraphs, the
// first `first` (UTF-8) in a font of character set `charset`, the second
// `second` in a Western font, each written as its font's code-page bytes.
std::string TwoScriptTitle(int charset, const std::string& first, const std::string& second) {
  const auto escaped = [](const std::string& bytes) {
    std::string text;
    for (const char byte : bytes) {
      text += QStringLiteral("\\'%1")
                  .arg(static_cast<unsigned char>(byte), 2, 16, QLatin1Char('0'))
                  .toStdString();
    }
    return text;
  };
  return "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset" + std::to_string(charset) +
         " Fixed;}{\\f1\\fcharset0 Fixed;}}\\f0\\fs24 " +
         escaped(Utf8ToCodePage(CodePageOfCharset(static_cast<std::uint8_t>(charset)), first)) +
         "\\par\\f1 " + escaped(Utf8ToCodePage(1252, second)) + "}";
}

// A region window with one focused text box into which `rtf` was pasted
// from the clipboard, the caret left at its end; the region's commands go
// to the real dialogs of the region's objects and effect lists.
class PastedTitle {
 public:
  explicit PastedTitle(const std::string& rtf)
      : host_(TTreeRegionWindow::CreateInHost("T", 400, 80)),
        node_(&testing::AddFocusedTextBox(Canvas(), Rect{10, 10, 390, 70})) {
    clipboard_.data[RichTextFormat(clipboard_)].assign(rtf.begin(), rtf.end());
    Run(cmd::kPasteText);
  }

  TTreeRegionWindow& Canvas() const { return *host_->RegionCanvas(); }
  const TPageObject& Box() const { return *node_->Box(); }
  // A command of the region, routed as the main window routes it.
  void Run(int id) const {
    CommandRouter([this] { return std::vector<const CommandTarget*>{&Canvas()}; }).Dispatch(id);
  }
  void Key(Qt::Key key) const { QTest::keyClick(&Canvas(), key); }
  // Selects as `selection` says: "forwards" the whole text, "backwards"
  // from the end up to the first paragraph's start, else the second
  // paragraph, with Shift held in `ui` the caret keys select from the
  // caret at the text's end.
  void Select(const QString& selection, testing::RecordingUiHooks& ui) const {
    ui.held_keys.insert(vk::kShift);
    if (selection == QStringLiteral("forwards")) {
      Run(cmd::kSelectAll);
    } else if (selection == QStringLiteral("backwards")) {
      Key(Qt::Key_Up);
      Key(Qt::Key_Home);
    } else {
      Key(Qt::Key_Home);
    }
    ui.held_keys.clear();
  }

 private:
  testing::RecordingClipboard clipboard_;
  std::unique_ptr<TRScrollWindow> host_;
  TTreePageObject* node_ = nullptr;
};

}  // namespace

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
    // Four columns, and a row more than the kinds fill: empty space lies
    // below the last kind, whatever the kinds table holds.
    constexpr int kColumns = 4;
    const int filled = (EffectKindCount() + kColumns - 1) / kColumns * kEffectCellSize;
    grid.setFixedSize(kColumns * kEffectCellSize + 2 * grid.frameWidth(), filled + kEffectCellSize);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(grid.Layout(), (EffectGridLayout{kColumns, kColumns * kEffectCellSize, filled}));
    QCOMPARE(grid.Selected(), 0);
    QCOMPARE(grid.TipAt(QPoint(70, 10)), QString::fromLatin1(EffectKindName(1)));
    QCOMPARE(grid.TipAt(QPoint(10, filled + 10)), QString());
    // A click selects; a double click below the last kind accepts it.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(130, 70));
    QCOMPARE(grid.Selected(), 6);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, QPoint(30, filled + 30));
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
  // The Effects List of selected text shows the selection's own letters in
  // the font they are written in, the font of the run the selection
  // starts in, whichever way it was selected and whatever code page that
  // font has: a Cyrillic (or Greek, Japanese ...) paragraph before a
  // Western one, selected whole forwards (the caret in the Western one) or
  // backwards, shows its letters; the Western paragraph alone shows its.
  void theSampleIsTheSelectionsLettersInTheirOwnFont_data() {
    QTest::addColumn<int>("charset");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("sample");
    QTest::addColumn<int>("code_page");
    const QString western = QString::fromUtf8("Tïtle 2026");
    for (const testing::ScriptSample& script : testing::kOtherScriptSamples) {
      const int code_page = CodePageOfCharset(static_cast<std::uint8_t>(script.charset));
      const QString letters = QString::fromUtf8(script.letters);
      QTest::addRow("%d forwards", code_page)
          << int{script.charset} << letters << QStringLiteral("forwards") << letters << code_page;
      QTest::addRow("%d backwards", code_page)
          << int{script.charset} << letters << QStringLiteral("backwards") << letters << code_page;
    }
    QTest::newRow("Western alone")
        << 204 << QString::fromUtf8("ТИТР") << QStringLiteral("second") << western << 1252;
  }
  void theSampleIsTheSelectionsLettersInTheirOwnFont() {
    QFETCH(int, charset);
    QFETCH(QString, first);
    QFETCH(QString, selection);
    QFETCH(QString, sample);
    QFETCH(int, code_page);
    testing::MemorySettingsStore store;
    testing::FixedAdvanceFonts fonts;
    testing::RecordingUiHooks ui;
    const EditorDialogs dialogs;
    const EffectListEditors editors;
    const PastedTitle title(TwoScriptTitle(charset, first.toStdString(), "Tïtle 2026"));
    QCOMPARE(title.Box().Page().Paragraphs().Count(), std::size_t{2});
    title.Select(selection, ui);
    QVERIFY(title.Box().anchor != title.Box().end);
    QCOMPARE(title.Box().GetSelection().backwards, selection != QStringLiteral("forwards"));
    QString shown;
    int shown_code_page = 0;
    WhenShown<EffectListDialogF>(this, [&shown, &shown_code_page](EffectListDialogF& dialog) {
      shown = Find<QLineEdit>(dialog, eld::kSample)->text();
      shown_code_page = static_cast<TEffectListExampleF*>(dialog.Example())->CodePage();
      static_cast<QDialog&>(dialog).reject();
    });
    title.Run(cmd::kEffectsList);
    QCOMPARE(shown, sample);
    QCOMPARE(shown_code_page, code_page);
  }

  // The Font dialog of the same selections: its sample field shows the
  // letters of the run the selection starts in, as its preview draws them.
  void theFontDialogsSampleIsTheSelectionsLetters_data() {
    theSampleIsTheSelectionsLettersInTheirOwnFont_data();
  }
  void theFontDialogsSampleIsTheSelectionsLetters() {
    QFETCH(int, charset);
    QFETCH(QString, first);
    QFETCH(QString, selection);
    QFETCH(QString, sample);
    testing::MemorySettingsStore store;
    testing::FixedAdvanceFonts fonts;
    testing::RecordingUiHooks ui;
    const EditorDialogs dialogs;
    const PastedTitle title(TwoScriptTitle(charset, first.toStdString(), "Tïtle 2026"));
    title.Select(selection, ui);
    QString shown;
    WhenShown<SelectFontExDialog>(this, [&shown](SelectFontExDialog& dialog) {
      shown = qobject_cast<QLineEdit*>(dialog.Control(font_dialog::kSampleId))->text();
      static_cast<QDialog&>(dialog).reject();
    });
    title.Run(cmd::kFont);
    QCOMPARE(shown, sample);
  }

  // Each sample field shows the letters of the text it samples, in their
  // own script: with nothing selected (the caret at the end, in the
  // Western paragraph) the Font dialog samples the font it edits, the
  // caret's, and the Effects List the text's first run; with all selected
  // both sample the first run. A symbol font's letters show as its codes
  // drawn in its face, as the region draws them.
  void theSampleFieldsShowTheLettersThatAreThere_data() {
    QTest::addColumn<int>("charset");
    QTest::addColumn<QString>("first");         // the first paragraph, UTF-8
    QTest::addColumn<QString>("sample");        // its run, as a sample field shows it
    QTest::addColumn<QString>("caret_sample");  // the Font dialog's with the caret at the end
    const QString western = QString::fromUtf8("T\u00EFtle 2026");
    QTest::newRow("Western") << 0 << QString::fromUtf8("\u00C7\u00E9\u00FC")
                             << QString::fromUtf8("\u00C7\u00E9\u00FC T\u00EFtle 2026")
                             << QString::fromUtf8("\u00C7\u00E9\u00FC T\u00EFtle 2026");
    QTest::newRow("Central European") << 238 << QString::fromUtf8("\u0141\u00F3\u017A")
                                      << QString::fromUtf8("\u0141\u00F3\u017A") << western;
    QTest::newRow("Cyrillic") << 204 << QString::fromUtf8("\u0416\u0429\u042F")
                              << QString::fromUtf8("\u0416\u0429\u042F") << western;
    QTest::newRow("Greek") << 161 << QString::fromUtf8("\u03A9\u03A3\u0394")
                           << QString::fromUtf8("\u03A9\u03A3\u0394") << western;
    QTest::newRow("Turkish") << 162 << QString::fromUtf8("\u011E\u015E\u0130")
                             << QString::fromUtf8("\u011E\u015E\u0130") << western;
    QTest::newRow("symbol") << 2 << QString::fromUtf8("\uF061\uF062\uF067") << QStringLiteral("abg")
                            << western;
  }
  void theSampleFieldsShowTheLettersThatAreThere() {
    QFETCH(int, charset);
    QFETCH(QString, first);
    QFETCH(QString, sample);
    QFETCH(QString, caret_sample);
    testing::MemorySettingsStore store;
    testing::FixedAdvanceFonts fonts;
    testing::RecordingUiHooks ui;
    const EditorDialogs dialogs;
    const EffectListEditors editors;
    const PastedTitle title(TwoScriptTitle(charset, first.toStdString(), "T\u00EFtle 2026"));
    // A field's text, and whether it is drawn in `face` rather than in its
    // usual font.
    struct Field {
      QString text;
      bool in_face = false;
    };
    const auto read = [](QWidget* edit, const QString& face) {
      auto* field = qobject_cast<QLineEdit*>(edit);
      return field != nullptr ? Field{field->text(), field->font().families().contains(face)}
                              : Field{};
    };
    const auto font_field = [this, &title, &read] {
      Field shown;
      WhenShown<SelectFontExDialog>(this, [&shown, &read](SelectFontExDialog& dialog) {
        // The face the dialog shows, the text's or the one it gave way to.
        const QListWidgetItem* face =
            qobject_cast<QListWidget*>(dialog.Control(font_dialog::kFaceListId))->currentItem();
        shown = read(dialog.Control(font_dialog::kSampleId),
                     face != nullptr ? face->text() : QStringLiteral("Fixed"));
        static_cast<QDialog&>(dialog).reject();
      });
      title.Run(cmd::kFont);
      return shown;
    };
    const auto effects_field = [this, &title, &read] {
      Field shown;
      WhenShown<EffectListDialogF>(this, [&shown, &read](EffectListDialogF& dialog) {
        shown = read(Find<QLineEdit>(dialog, eld::kSample), QStringLiteral("Fixed"));
        static_cast<QDialog&>(dialog).reject();
      });
      title.Run(cmd::kEffectsList);
      return shown;
    };
    QVERIFY(title.Box().anchor == title.Box().end);
    QCOMPARE(font_field().text, caret_sample);
    QCOMPARE(effects_field().text, sample);

    title.Run(cmd::kSelectAll);
    const Field font = font_field();
    const Field effects = effects_field();
    QCOMPARE(font.text, sample);
    QCOMPARE(effects.text, sample);
    const bool symbol = charset == kSymbolCharset;
    QCOMPARE(font.in_face, symbol);
    QCOMPARE(effects.in_face, symbol);
  }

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
