// The new-region, background image and undo list dialogs offscreen, driven
// with mouse and key events.
#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>
#include <array>
#include <memory>

#include "document/files/images/image_filters.h"
#include "document/undo/undo_action_text.h"
#include "document/undo/undo_store.h"
#include "editor/dialogs/background/load_background_dialog.h"
#include "editor/dialogs/install/editor_dialogs.h"
#include "editor/dialogs/new_region/new_region_dialog.h"
#include "editor/dialogs/new_region/new_region_units.h"
#include "editor/dialogs/undo/undo_dialog.h"
#include "engine/support/resource_strings.h"
#include "platform/services/image_importer.h"
#include "resources/string_table.h"
#include "shell/dialogs/file_data.h"
#include "shell/images/image_import_component.h"
#include "shell/numeric_edits/float_edit.h"
#include "shell/widgets/control_colors.h"
#include "shell/widgets/undo_list_box.h"
#include "tests/editor/dialogs/dialog_test_driver.h"
#include "tests/shell/support/scripted_file_dialogs.h"
#include "tests/support/undo_level_scope.h"

namespace captrix {
namespace {

namespace bd = background_dialog;
namespace nd = new_region_dialog;
using testing::Click;
using testing::Find;

// Fails an assertion unless the dialog has a float edit with this id.
TFloatEdit& FloatEditOf(QWidget& dialog, int id) {
  auto* edit = Find<TFloatEdit>(dialog, id);
  Q_ASSERT(edit != nullptr);
  return *edit;
}

// Replaces the text of float edit `id` as the user does.
void TypeFloat(QWidget& dialog, int id, const char* text) {
  // Select-all followed by typing replaces the whole text, as a user would. The events are then
  // processed so that the edit's notices reach the dialog before it is read.
  TFloatEdit& edit = FloatEditOf(dialog, id);
  QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(&edit, text);
  QCoreApplication::processEvents();
}

// Chooses `unit` (a LengthUnit or ResolutionUnit, in list order) in unit
// list `id` with the keys.
template <typename Unit>
void ChooseUnit(QWidget& dialog, int id, Unit unit) {
  // The unit's enum value is used as its list index, so the lists must be in enum order. Stepping
  // with Up and Down moves one entry per key, as a user does, so the dialog sees each change.
  const int index = static_cast<int>(unit);
  auto* list = Find<QComboBox>(dialog, id);
  Q_ASSERT(list != nullptr);
  while (list->currentIndex() < index) {
    QTest::keyClick(list, Qt::Key_Down);
  }
  while (list->currentIndex() > index) {
    QTest::keyClick(list, Qt::Key_Up);
  }
  QCoreApplication::processEvents();
}

// Saves the dialog's picture as `name`.png in the folder
// CAPTRIX_DIALOG_SHOTS names, to look at; nothing without it.
void SaveShot(QWidget& dialog, const char* name) {
  // Pictures are saved only when the variable is set and not empty, so ordinary runs write no
  // files.
  if (const QByteArray folder = qgetenv("CAPTRIX_DIALOG_SHOTS"); !folder.isEmpty()) {
    dialog.grab().save(QString::fromLocal8Bit(folder) + "/" + name + ".png");
  }
}

// Assumes a button with this id exists.
bool Checked(QWidget& dialog, int id) {
  return Find<QAbstractButton>(dialog, id)->isChecked();
}

// Slots 0..6 of an undo store, each with its own action.
constexpr std::array<std::int32_t, 7> kSlotKinds = {
    undo_kind::kGroup,     undo_kind::kUngroup,       undo_kind::kPasteObjects,
    undo_kind::kApplyFont, undo_kind::kAlignSelected, undo_kind::kResizeSelected,
    undo_kind::kNewGroup,
};

// Gives the undo store a script made from nothing but the kind, which is enough for the list
// dialogs to name each slot.
class KindStore final : public TUndo {
 protected:
  std::unique_ptr<TUndoScript> MakeScript(std::int32_t kind) override {
    return std::make_unique<TUndoScript>(kind);
  }
};

// A store holding kSlotKinds in slots 0..6, at `position`.
std::unique_ptr<KindStore> FilledStore(int position) {
  // Slots are saved from 6 down to 1 and then slot 0 with false. The list tests rely on
  // kSlotKinds[n] then belonging to slot n. SetIndex comes last, after all saves.
  auto store = std::make_unique<KindStore>();
  for (int slot = 6; slot >= 1; --slot) {
    store->Save(kSlotKinds[static_cast<std::size_t>(slot)], true);
  }
  store->Save(kSlotKinds[0], false);
  store->SetIndex(position);
  return store;
}

// Collects the list's texts from top row to bottom.
QStringList Lines(const TUndoDialog& dialog) {
  QStringList lines;
  for (int row = 0; row < dialog.List().count(); ++row) {
    lines << dialog.List().item(row)->text();
  }
  return lines;
}

// Gives the expected line texts for the slots, in the order they are given.
QStringList TextsOfSlots(std::initializer_list<int> indexes) {
  QStringList texts;
  for (const int slot : indexes) {
    texts << QString::fromStdString(UndoActionText(kSlotKinds[static_cast<std::size_t>(slot)]));
  }
  return texts;
}

}  // namespace

class RegionDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { InstallStringTable(&resources::FindString); }

  // --- New region ----------------------------------------------------------------------

  void newRegionShowsSidesInEachUnitAndBack() {
    // 640 × 480 at 72 dpi with both sides in pixels. The resolution edit starts disabled, and each
    // side's unit-value edit starts hidden.
    TNewRegionDialog dialog(nullptr, "Region3", 640, 480, 72.0F);
    dialog.show();
    QCOMPARE(Find<QLineEdit>(dialog, nd::kNameId)->text(), QStringLiteral("Region3"));
    QCOMPARE(Find<QComboBox>(dialog, nd::kWidthUnitId)->currentText(), QStringLiteral("pixels"));
    QCOMPARE(Find<QComboBox>(dialog, nd::kResolutionUnitId)->currentText(),
             QStringLiteral("pixels/inch"));
    QVERIFY(!FloatEditOf(dialog, nd::kResolutionId).isEnabled());
    QVERIFY(!FloatEditOf(dialog, nd::kWidthUnitValueId).isVisible());

    ChooseUnit(dialog, nd::kWidthUnitId, LengthUnit::kInches);
    // 640 / 72 = 8.8889 inches, shown to three decimals. The inch edit then replaces the pixel
    // edit.
    QCOMPARE(FloatEditOf(dialog, nd::kWidthUnitValueId).Text(), QStringLiteral("8.889"));
    QVERIFY(FloatEditOf(dialog, nd::kWidthUnitValueId).isVisible());
    QVERIFY(!testing::EditOf(dialog, nd::kWidthPixelsId).isVisible());
    ChooseUnit(dialog, nd::kWidthUnitId, LengthUnit::kPixels);
    // Returning to pixels shows 640 again, and Width still answers 640.
    QCOMPARE(testing::EditOf(dialog, nd::kWidthPixelsId).Text(), QStringLiteral("640"));
    QCOMPARE(dialog.Width(), 640);

    ChooseUnit(dialog, nd::kHeightUnitId, LengthUnit::kCentimetres);
    // 480 / 72 × 2.54 = 16.933 cm. Typing 2.54 cm makes one inch, 72 px at 72 dpi.
    QCOMPARE(FloatEditOf(dialog, nd::kHeightUnitValueId).Text(), QStringLiteral("16.933"));
    TypeFloat(dialog, nd::kHeightUnitValueId, "2.54");
    QCOMPARE(dialog.Height(), 72);

    // The resolution in pixels per centimetre changes no size.
    ChooseUnit(dialog, nd::kResolutionUnitId, ResolutionUnit::kPerCentimetre);
    // 72 / 2.54 = 28.346. Only the shown resolution changes. The sides and the per-inch resolution
    // stay as they were.
    QCOMPARE(FloatEditOf(dialog, nd::kResolutionId).Text(), QStringLiteral("28.346"));
    QCOMPARE(dialog.Width(), 640);
    QCOMPARE(dialog.Height(), 72);
    QCOMPARE(dialog.Resolution(), 72.0F);
    SaveShot(dialog, "new_region");
    Click(dialog, kIdOkButton);
    QCOMPARE(dialog.result(), int{QDialog::Accepted});
    QCOMPARE(dialog.Height(), 72);
  }

  // The reads before OK are unheld, so the width is 0. OK holds both sides: the width is raised to
  // kMinSide, and 8000 in × 72 = 576000 px is lowered to kMaxSide.
  void newRegionHoldsTinyAndHugeSidesOnOk() {
    TNewRegionDialog dialog(nullptr, "Region1", 640, 480, 72.0F);
    dialog.show();
    ChooseUnit(dialog, nd::kWidthUnitId, LengthUnit::kInches);
    // Read as the edit's least value, 4/1500 inch: no pixels at all.
    TypeFloat(dialog, nd::kWidthUnitValueId, "0.001");
    QCOMPARE(dialog.Width(), 0);
    ChooseUnit(dialog, nd::kHeightUnitId, LengthUnit::kInches);
    TypeFloat(dialog, nd::kHeightUnitValueId, "8000");
    Click(dialog, kIdOkButton);
    QCOMPARE(dialog.result(), int{QDialog::Accepted});
    QCOMPARE(dialog.Width(), nd::kMinSide);
    QCOMPARE(dialog.Height(), nd::kMaxSide);
  }

  // Of the 300 typed characters, 259 are kept. GetName(n) returns at most n − 1 characters: 5
  // gives four, 0 gives none.
  void newRegionKeepsTheTypedNameCut() {
    TNewRegionDialog dialog(nullptr, "Region1", 640, 480, 72.0F);
    dialog.show();
    auto* name = Find<QLineEdit>(dialog, nd::kNameId);
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, QString(300, QLatin1Char('n')));
    QCOMPARE(dialog.GetName().size(), std::size_t{259});
    QCOMPARE(dialog.GetName(5), std::string("nnnn"));
    QCOMPARE(dialog.GetName(0), std::string());
  }

  // --- Background image ----------------------------------------------------------------

  void backgroundChecksAndEnablesFromTheWord() {
    {
      // Word 0x33000000 checks place-at and the third radio of each row, since nibble 3 is offset
      // 2. Fit adds 5 to Placement but keeps the nibbles, while GetPlacement answers 5 alone. The
      // placement radios then become disabled.
      TLoadBackgroundDialog dialog(nullptr, "sky.tga", 0x33000000);
      dialog.show();
      QVERIFY(Checked(dialog, bd::kPlaceAt));
      QVERIFY(Checked(dialog, bd::kFirstHorizontal + 2));
      QVERIFY(Checked(dialog, bd::kFirstVertical + 2));
      QVERIFY(Find<QAbstractButton>(dialog, bd::kFirstHorizontal)->isEnabled());
      Click(dialog, bd::kFitRegion);
      QCOMPARE(dialog.Placement(), 0x33000005u);
      QCOMPARE(dialog.GetPlacement(), 5u);
      QVERIFY(!Find<QAbstractButton>(dialog, bd::kFirstHorizontal)->isEnabled());
    }
    {
      // An empty word checks no-background and disables the placement radios. Place-at sets
      // 0x11000000 and checks and enables the first radio of each row. The fifth across and fourth
      // down then make 0x54000000.
      TLoadBackgroundDialog dialog(nullptr, "", 0);
      dialog.show();
      QVERIFY(Checked(dialog, bd::kNoBackground));
      QVERIFY(!Find<QAbstractButton>(dialog, bd::kFirstVertical)->isEnabled());
      SaveShot(dialog, "background_none");
      Click(dialog, bd::kPlaceAt);
      QCOMPARE(dialog.Placement(), 0x11000000u);
      SaveShot(dialog, "background_place");
      QVERIFY(Checked(dialog, bd::kFirstHorizontal));
      QVERIFY(Checked(dialog, bd::kFirstVertical));
      QVERIFY(Find<QAbstractButton>(dialog, bd::kFirstVertical)->isEnabled());
      Click(dialog, bd::kFirstHorizontal + 4);
      Click(dialog, bd::kFirstVertical + 3);
      Click(dialog, kIdOkButton);
      QCOMPARE(dialog.GetPlacement(), 0x54000000u);
    }
  }

  // No-background answers placement 0, but the file name is still returned.
  void noBackgroundKeepsTheNameAndAnswersNoPlacement() {
    TLoadBackgroundDialog dialog(nullptr, "sky.tga", 0x21000000);
    dialog.show();
    Click(dialog, bd::kNoBackground);
    Click(dialog, kIdOkButton);
    QCOMPARE(dialog.result(), int{QDialog::Accepted});
    QCOMPARE(dialog.GetPlacement(), 0u);
    QCOMPARE(dialog.GetFileName(), std::string("sky.tga"));
  }

  // An image importer is installed so that GetImportFilterString has a value. Browse must offer
  // the same filters as that string and propose the old name without its extension. The chosen
  // path fills the name edit. The importer is removed again at the end.
  void browseOffersTheImportersImagesAndTakesTheChoice() {
    const auto importer = std::make_shared<ImageImportComponent>();
    InstallImageImporter(importer);
    testing::ScriptedFileDialogs files;
    files.answers.push_back(FileDialogAnswer{{"/images/sky.bmp"}, 1});
    TLoadBackgroundDialog dialog(nullptr, "old.tga", 0x11000000);
    dialog.show();
    Click(dialog, bd::kBrowseId);
    QCOMPARE(files.requests.size(), std::size_t{1});
    const FileDialogRequest& asked = files.requests[0];
    QCOMPARE(asked.title, std::string("Load Background Image"));
    QCOMPARE(asked.proposed_name, std::string("old"));
    const std::optional<std::string> images = GetImportFilterString();
    QVERIFY(images.has_value());
    const std::vector<FileFilter> offered = ParseFilterText(*images);
    QCOMPARE(asked.filters.size(), offered.size());
    QCOMPARE(asked.filters[0].patterns, offered[0].patterns);
    QCOMPARE(Find<QLineEdit>(dialog, bd::kNameId)->text(), QStringLiteral("/images/sky.bmp"));
    QCOMPARE(dialog.GetFileName(), std::string("/images/sky.bmp"));
    // A cancelled browse keeps the name.
    Click(dialog, bd::kBrowseId);
    QCOMPARE(dialog.GetFileName(), std::string("/images/sky.bmp"));
    InstallImageImporter(nullptr);
  }

  // --- Undo and redo lists -------------------------------------------------------------

  void undoListShowsTheOlderStatesAndStepsByTheLineChosen() {
    const testing::UndoLevelScope level(16);
    const std::unique_ptr<KindStore> store = FilledStore(3);
    int position = 3;
    // At position 3 the undo list shows slots 4 to 6 and selects the first line. Choosing the
    // second line, slot 5, and pressing OK sets position to 5.
    TMUndoDialog dialog(nullptr, *store, 16, &position);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Multiple Undo"));
    QCOMPARE(Lines(dialog), TextsOfSlots({4, 5, 6}));
    QCOMPARE(dialog.List().SelectedIndex(), 0);
    dialog.List().setCurrentRow(1);
    Click(dialog, kIdOkButton);
    QCOMPARE(dialog.result(), int{QDialog::Accepted});
    QCOMPARE(position, 5);
  }

  void undoListStopsAtTheUndoLevel() {
    const testing::UndoLevelScope level(16);
    const std::unique_ptr<KindStore> store = FilledStore(0);
    int position = 0;
    // With the level argument at 3, the list from position 0 stops after two lines, slots 1 and 2.
    TMUndoDialog dialog(nullptr, *store, 3, &position);
    dialog.show();
    QCOMPARE(Lines(dialog), TextsOfSlots({1, 2}));
  }

  void redoListShowsTheNewerStatesAndEndsAtTheFirstUndosState() {
    const testing::UndoLevelScope level(16);
    {
      const std::unique_ptr<KindStore> store = FilledStore(3);
      int position = 3;
      // The redo list shows older slots newest first: 3, 2, 1. Choosing the line of slot 3 sets
      // position to 2, one below it.
      TMRedoDialog dialog(nullptr, *store, &position);
      dialog.show();
      // The list must be laid out before its line rectangles are read and clicked.
      QVERIFY(QTest::qWaitForWindowExposed(&dialog));
      QCOMPARE(dialog.windowTitle(), QStringLiteral("Multiple Redo"));
      QCOMPARE(Lines(dialog), TextsOfSlots({3, 2, 1}));
      // A double click on the first line presses OK.
      const QRect line = dialog.List().visualItemRect(dialog.List().item(0));
      // The single click selects the line first, as a user's double click begins with one.
      QTest::mouseClick(dialog.List().viewport(), Qt::LeftButton, {}, line.center());
      QTest::mouseDClick(dialog.List().viewport(), Qt::LeftButton, {}, line.center());
      QCOMPARE(dialog.result(), int{QDialog::Accepted});
      QCOMPARE(position, 2);
    }
    {
      // kRedoToFirst marks the slot the redo list may not reach, so from position 2 only kGroup's
      // line is listed.
      auto store = std::make_unique<KindStore>();
      for (const std::int32_t kind : {undo_kind::kGroup, undo_kind::kRedoToFirst}) {
        store->Save(kind, true);
      }
      store->Save(undo_kind::kUngroup, false);
      store->SetIndex(2);
      int position = 2;
      TMRedoDialog dialog(nullptr, *store, &position);
      dialog.show();
      // Slot 1 keeps the state before the first undo: the list ends there.
      QCOMPARE(Lines(dialog),
               QStringList{QString::fromStdString(UndoActionText(undo_kind::kGroup))});
    }
  }

  // With no line selected, OK leaves the dialog open and position at 3.
  void okWithoutAChosenLineStaysOpen() {
    const testing::UndoLevelScope level(16);
    const std::unique_ptr<KindStore> store = FilledStore(3);
    int position = 3;
    TMUndoDialog dialog(nullptr, *store, 16, &position);
    dialog.show();
    dialog.List().clearSelection();
    Click(dialog, kIdOkButton);
    QVERIFY(dialog.isVisible());
    QCOMPARE(position, 3);
  }

  // Creating EditorDialogs installs it as the undo-list dialog factory. Each handler is armed
  // before the modal call that shows its dialog: BackgroundImage for the first, Execute for the
  // two list dialogs.
  void theInstalledDialogsAreTheseDialogs() {
    EditorDialogs dialogs;
    QCOMPARE(InstalledUndoListDialogFactory(), static_cast<UndoListDialogFactory*>(&dialogs));
    testing::WhenShown<TLoadBackgroundDialog>(this, [](TLoadBackgroundDialog& dialog) {
      Click(dialog, bd::kFitRegion);
      Click(dialog, kIdOkButton);
    });
    const std::optional<BackgroundChoice> background =
        dialogs.BackgroundImage(nullptr, "sky.tga", 0x12000000);
    QVERIFY(background.has_value());
    QCOMPARE(background->file_name, std::string("sky.tga"));
    // Fit drops the placement nibbles, so the answer is 5 while the name is kept.
    QCOMPARE(background->placement, 5u);

    const testing::UndoLevelScope level(16);
    const std::unique_ptr<KindStore> store = FilledStore(0);
    int position = 0;
    const std::unique_ptr<UndoListDialog> undo =
        dialogs.MakeMultiUndoDialog(nullptr, *store, 16, position);
    testing::WhenShown<TMUndoDialog>(this, [](TMUndoDialog& dialog) {
      dialog.List().setCurrentRow(2);
      Click(dialog, kIdOkButton);
    });
    // Execute returns the id of the closing button. The third line from position 0 is slot 3, so
    // position becomes 3.
    QCOMPARE(undo->Execute(), kIdOkButton);
    QCOMPARE(position, 3);
    const std::unique_ptr<UndoListDialog> redo =
        dialogs.MakeMultiRedoDialog(nullptr, *store, position);
    testing::WhenShown<TMRedoDialog>(this, [](TMRedoDialog& dialog) {
      // Redo from position 3 lists slots 3, 2 and 1. Cancel leaves position at 3.
      QCOMPARE(dialog.List().count(), 3);
      Click(dialog, kIdCancelButton);
    });
    QCOMPARE(redo->Execute(), kIdCancelButton);
    QCOMPARE(position, 3);
  }

  // UndoItemHighlighted is true for every index up to and including the selected one. The viewport
  // is then grabbed, and a pixel 3 left of each line's right edge must match the highlight colour
  // only for rows 0 to 2.
  void theListPaintsEveryLineUpToTheChosenOneAsChosen() {
    for (const auto& [selected, index, highlighted] :
         {std::tuple{2, 0, true}, std::tuple{2, 2, true}, std::tuple{2, 3, false},
          std::tuple{0, 1, false}}) {
      QCOMPARE(UndoItemHighlighted(selected, index), highlighted);
    }
    const testing::UndoLevelScope level(16);
    const std::unique_ptr<KindStore> store = FilledStore(0);
    int position = 0;
    TMUndoDialog dialog(nullptr, *store, 16, &position);
    dialog.resize(300, 240);
    dialog.show();
    // The list must be exposed and painted before grabbing its viewport gives real colours.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.List().setCurrentRow(2);
    const QImage shot = dialog.List().viewport()->grab().toImage();
    const QColor chosen = SharedControlColors().highlight;
    for (int row = 0; row < dialog.List().count(); ++row) {
      const QRect line = dialog.List().visualItemRect(dialog.List().item(row));
      // Right of the text, inside the line's frame.
      const QColor fill = shot.pixelColor(line.right() - 3, line.center().y());
      QCOMPARE(fill == chosen, row <= 2);
    }
    SaveShot(dialog, "undo_list");
  }
};

}  // namespace captrix

// QTEST_MAIN creates the QApplication that the widgets need and runs the slots. The .moc include
// supplies the meta-object code for this Q_OBJECT class, which is declared inside a .cpp file.
QTEST_MAIN(captrix::RegionDialogsTest)
#include "region_dialogs_test.moc"
