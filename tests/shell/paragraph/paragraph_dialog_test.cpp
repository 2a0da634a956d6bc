// The paragraph dialog offscreen: what it shows of a paragraph and what it
// writes back on OK or Cancel.
#include "shell/paragraph/paragraph_dialog.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "document/commands/command_dialog_ids.h"
#include "engine/support/resource_strings.h"
#include "resources/string_table.h"
#include "shell/numeric_edits/integer_edit.h"
#include "shell/paragraph/paragraph_fields.h"
#include "tests/shell/support/help_recording_application.h"
#include "tests/support/recording_ui_hooks.h"

namespace captrix {
namespace {

namespace pd = paragraph_dialog;

// The first-line indent of 50 is 30 past the left indent of 20, so the dialog's offset field shows
// 30.
ParagraphFormat Paragraph() {
  ParagraphFormat format;
  format.alignment = text_align::kCentre;
  format.left_indent = 20;
  format.first_indent = 50;
  format.right_indent = 4;
  format.space_before = 2;
  format.space_after = 3;
  format.line_spacing = 120;
  return format;
}

// Control returns a base widget. The cast assumes the id names an integer edit and dereferences
// the result without a check.
TIntEdit& Edit(ParagraphDialog& dialog, int id) {
  return *dynamic_cast<TIntEdit*>(dialog.Control(id));
}

// Replaces the text of edit `id` as the user does: select all, type.
void Type(ParagraphDialog& dialog, int id, const char* text) {
  TIntEdit& edit = Edit(dialog, id);
  QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(&edit, text);
}

// click runs the button's handler before it returns, so the dialog's result can be checked on the
// very next line.
void Press(ParagraphDialog& dialog, int id) {
  qobject_cast<QPushButton*>(dialog.Control(id))->click();
}

}  // namespace

class ParagraphDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // Installed once for all cases, so the alignment combo's item texts come from the string table.
  void initTestCase() { InstallStringTable(&resources::FindString); }
  // Each case gets a fresh recorder; the help case passes it to the recording application.
  void init() { ui_ = std::make_unique<testing::RecordingUiHooks>(); }
  void cleanup() { ui_.reset(); }

  void showsTheFirstLineAsAnOffsetAndKeepsItOnANewLeftIndent() {
    ParagraphFormat paragraph = Paragraph();
    ParagraphDialog dialog(nullptr, &paragraph);
    dialog.show();
    QCOMPARE(Edit(dialog, pd::kFirstLineOffsetId).Text(), QStringLiteral("30"));
    auto* alignment = qobject_cast<QComboBox*>(dialog.Control(pd::kAlignmentId));
    QCOMPARE(alignment->count(), 4);
    QCOMPARE(alignment->itemText(3), QStringLiteral("Justify"));
    QCOMPARE(alignment->currentText(), QStringLiteral("Center"));

    // Moving the left indent from 20 to 10 keeps the shown offset of 30, so OK writes a first
    // indent of 10 + 30 = 40. The right indent, left untouched, stays 4.
    Type(dialog, pd::kLeftIndentId, "10");
    alignment->setCurrentIndex(text_align::kRight);
    Press(dialog, kIdOkButton);
    QCOMPARE(dialog.result(), int{QDialog::Accepted});
    QCOMPARE(paragraph.left_indent, 10);
    QCOMPARE(paragraph.first_indent, 40);
    QCOMPARE(paragraph.alignment, text_align::kRight);
    QCOMPARE(paragraph.right_indent, 4);
  }

  // On OK, line spacing is clamped to 10..999 and space before is held at -999 or more. Each
  // dialog sits in its own scope, so it is gone before the paragraph is checked.
  void lineSpacingIsHeldToItsRange() {
    ParagraphFormat paragraph = Paragraph();
    {
      ParagraphDialog dialog(nullptr, &paragraph);
      dialog.show();
      Type(dialog, pd::kLineSpacingId, "5");
      Press(dialog, kIdOkButton);
    }
    QCOMPARE(paragraph.line_spacing, 10);
    {
      ParagraphDialog dialog(nullptr, &paragraph);
      dialog.show();
      Type(dialog, pd::kLineSpacingId, "1500");
      Type(dialog, pd::kSpaceBeforeId, "-5000");
      Press(dialog, kIdOkButton);
    }
    QCOMPARE(paragraph.line_spacing, 999);
    QCOMPARE(paragraph.space_before, -999);
  }

  // Cancel drops the typed indent and spacing and the alignment change; the whole format still
  // equals a fresh sample.
  void cancelLeavesTheParagraphUntouched() {
    ParagraphFormat paragraph = Paragraph();
    ParagraphDialog dialog(nullptr, &paragraph);
    dialog.show();
    Type(dialog, pd::kLeftIndentId, "7");
    Type(dialog, pd::kLineSpacingId, "300");
    qobject_cast<QComboBox*>(dialog.Control(pd::kAlignmentId))->setCurrentIndex(0);
    Press(dialog, kIdCancelButton);
    QCOMPARE(dialog.result(), int{QDialog::Rejected});
    QCOMPARE(paragraph, Paragraph());
  }

  // Help records exactly one request, carrying the paragraph dialog's id, and writes nothing to
  // the paragraph.
  void helpOpensTheParagraphTopic() {
    testing::HelpRecordingApplication application(ui_.get());
    ParagraphFormat paragraph = Paragraph();
    ParagraphDialog dialog(nullptr, &paragraph);
    dialog.show();
    Press(dialog, kIdHelpButton);
    QCOMPARE(application.Help().requests.size(), std::size_t{1});
    QCOMPARE(application.Help().requests.front().second, unsigned{command_dialog::kParagraph});
    QCOMPARE(paragraph, Paragraph());
  }

 private:
  std::unique_ptr<testing::RecordingUiHooks> ui_;
};

}  // namespace captrix

// QTEST_MAIN creates the application the widgets need and runs each private slot, with init before
// and cleanup after every one.
QTEST_MAIN(captrix::ParagraphDialogTest)
#include "paragraph_dialog_test.moc"
