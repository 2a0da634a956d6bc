// The Qt save dialog as the program sets it up, offscreen: the filter's
// extension is added inside the dialog, so replacing a file is asked about;
// a name is taken as typed, and a name refused keeps the dialog open. The
// open dialog adds the extension too, so that it finds the file it proposes
// by its name without its extension. Delete in the file list moves to the
// trash.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <fstream>
#include <string>
#include <vector>

#include "engine/support/messages.h"
#include "shell/dialogs/checked_save_dialog.h"
#include "shell/dialogs/file_dialog_service.h"
#include "tests/support/recording_ui_hooks.h"

namespace captrix {

class SaveDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void theSuffixFollowsTheFilterShown() {
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    ConfigureFileDialog(dialog, RegionSaveRequest());
    QCOMPARE(dialog.defaultSuffix(), QStringLiteral("rgn"));
    const QString all_files = dialog.nameFilters().at(1);
    dialog.selectNameFilter(all_files);
    Q_EMIT dialog.filterSelected(all_files);
    QCOMPARE(dialog.defaultSuffix(), QString());
  }

  void theFilterSuffixIsTheFirstPatternsExtension() {
    QCOMPARE(FilterSuffix({"Region Files (*.rgn)", {"*.rgn"}}), std::string("rgn"));
    QCOMPARE(FilterSuffix({"Images", {"*.tga", "*.bmp"}}), std::string("tga"));
    QCOMPARE(FilterSuffix({"All Files (*.*)", {"*.*"}}), std::string());
    QCOMPARE(FilterSuffix({"Bare", {"*"}}), std::string());
    QCOMPARE(FilterSuffix({"None", {}}), std::string());
  }

  void aNameTypedWithoutExtensionAsksBeforeReplacingTheFile() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    std::ofstream(folder.filePath(QStringLiteral("title.rgn")).toStdString()) << "old";
    FileDialogRequest request = RegionSaveRequest();
    request.folder = folder.path().toStdString();
    request.proposed_name = "title";
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    ConfigureFileDialog(dialog, request);
    QString question;
    QTimer::singleShot(0, this, [&question] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box != nullptr) {
        question = box->text();
        box->button(QMessageBox::No)->click();
      }
    });
    dialog.open();
    static_cast<QDialog&>(dialog).accept();  // as its Save button does
    QVERIFY2(question.contains(QStringLiteral("title.rgn")), qPrintable(question));
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
  }

  // A name typed with double quotes (and other letters a file name may
  // hold) is saved as typed, in the folder shown, with the filter's
  // extension; another name is read as the dialog reads it.
  void aNameIsTakenAsTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen");  // in the folder
    QTest::newRow("double quotes")
        << QString::fromUtf8("Мой 'титул' \"x\" é") << QString::fromUtf8("Мой 'титул' \"x\" é.rgn");
    QTest::newRow("quotes around the name")
        << QStringLiteral("\"quoted\"") << QStringLiteral("\"quoted\".rgn");
    QTest::newRow("quotes and an extension")
        << QStringLiteral("a\"b.rgn") << QStringLiteral("a\"b.rgn");
    QTest::newRow("no quotes") << QStringLiteral("plain") << QStringLiteral("plain.rgn");
  }

  void aNameIsTakenAsTyped() {
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    FileDialogRequest request = RegionSaveRequest();
    request.folder = folder.path().toStdString();
    CheckedSaveDialog dialog(request);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.open();
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(field != nullptr);
    field->setText(typed);
    dialog.accept();  // as its Save button does
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.ChosenFile(), QDir(folder.path()).filePath(chosen));
  }

  // A name the request refuses is answered with the reason, and the dialog
  // stays open for another name, which it takes.
  void aRefusedNameKeepsTheDialogOpen_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("plain") << QStringLiteral("held");
    QTest::newRow("with double quotes") << QStringLiteral("\"held\"");
  }

  void aRefusedNameKeepsTheDialogOpen() {
    QFETCH(QString, typed);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString held = QDir(folder.path()).filePath(typed + ".rgn");
    std::ofstream(held.toStdString()) << "held";
    FileDialogRequest request = RegionSaveRequest();
    request.folder = folder.path().toStdString();
    std::vector<std::string> asked;
    request.refusal = [&asked, held](const std::string& path) {
      asked.push_back(path);
      return path == held.toStdString() ? std::string("Another window holds it.") : std::string();
    };
    testing::RecordingUiHooks ui;
    CheckedSaveDialog dialog(request);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.open();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // Typed, as a person does, into the name field, which has the focus.
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(field != nullptr);
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    field->setText(typed);
    dialog.accept();
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(ui.message_boxes.size(), std::size_t{1});
    QCOMPARE(ui.message_boxes[0].text, std::string("Another window holds it."));
    QCOMPARE(ui.message_boxes[0].caption, std::string("Save Region As"));
    QVERIFY(dialog.ChosenFile().isEmpty());

    field->setText(QStringLiteral("free"));
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.ChosenFile(), QDir(folder.path()).filePath("free.rgn"));
    QCOMPARE(asked.size(), std::size_t{2});
  }

  // The open dialog proposes the last name without its extension (as the
  // text files' dialog does after an export): accepted as proposed, it opens
  // the file with the extension of the filter shown. Under all files, a
  // name is taken as it stands.
  void anOpenDialogFindsTheFileItProposesWithoutItsExtension_data() {
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("opened");
    QTest::newRow("text") << 2 << QStringLiteral("export") << QStringLiteral("export.txt");
    QTest::newRow("RTF") << 1 << QStringLiteral("export") << QStringLiteral("export.rtf");
    QTest::newRow("all files") << 3 << QStringLiteral("README") << QStringLiteral("README");
    QTest::newRow("an extension given")
        << 2 << QStringLiteral("export.rtf") << QStringLiteral("export.rtf");
  }

  void anOpenDialogFindsTheFileItProposesWithoutItsExtension() {
    QFETCH(int, filter);
    QFETCH(QString, proposed);
    QFETCH(QString, opened);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    for (const char* name : {"export.txt", "export.rtf", "README"}) {
      std::ofstream(folder.filePath(QString::fromLatin1(name)).toStdString()) << "text";
    }
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::kOpen;
    request.title = "Import Text";
    request.folder = folder.path().toStdString();
    request.proposed_name = proposed.toStdString();
    request.filters =
        ParseFilterText("Rich Text Format (*.rtf)|*.rtf|Text (*.txt)|*.txt|All Files (*.*)|*.*|");
    request.filter_index = filter;
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    ConfigureFileDialog(dialog, request);
    bool asked = false;
    QTimer::singleShot(0, this, [&asked] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        asked = true;  // "File not found"
        box->close();
      }
    });
    dialog.open();
    static_cast<QDialog&>(dialog).accept();  // as its Open button does
    QVERIFY(!asked);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.selectedFiles(), QStringList{QDir(folder.path()).filePath(opened)});
  }

  // Delete on a folder selected in the file list, by key or by the
  // context menu's action, in an open or a save dialog, asks, then moves
  // the folder with all it holds to the trash (the freedesktop.org one, a
  // copy of its files and a note of where they were); No keeps it.
  // Checked on disk.
  void deleteInAFileDialogMovesToTheTrash_data() {
    QTest::addColumn<bool>("save");
    QTest::addColumn<bool>("by_key");  // else the context menu's action
    QTest::addColumn<int>("answer");
    QTest::newRow("open, Delete, Yes") << false << true << int(mb::kIdYes);
    QTest::newRow("save, Delete, Yes") << true << true << int(mb::kIdYes);
    QTest::newRow("save, the menu's action, Yes") << true << false << int(mb::kIdYes);
    QTest::newRow("open, Delete, No") << false << true << int(mb::kIdNo);
  }

  void deleteInAFileDialogMovesToTheTrash() {
    QFETCH(bool, save);
    QFETCH(bool, by_key);
    QFETCH(int, answer);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QDir root(folder.path());
    QVERIFY(root.mkpath(QStringLiteral("shown/work")));
    std::ofstream(root.filePath(QStringLiteral("shown/work/title.rgn")).toStdString()) << "work";
    // The trash on the same disk as the files, as the desktop's own is.
    const QByteArray data_home = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", root.filePath(QStringLiteral("data")).toUtf8());
    FileDialogRequest request = RegionSaveRequest();
    request.mode = save ? FileDialogRequest::Mode::kSave : FileDialogRequest::Mode::kOpen;
    request.folder = root.filePath(QStringLiteral("shown")).toStdString();
    testing::RecordingUiHooks ui;
    ui.answers.push_back(answer);
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    ConfigureFileDialog(dialog, request);
    dialog.open();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* list = dialog.findChild<QAbstractItemView*>(QStringLiteral("listView"));
    auto* model = dialog.findChild<QFileSystemModel*>();
    QVERIFY(list != nullptr && model != nullptr);
    const QString work = root.filePath(QStringLiteral("shown/work"));
    QTRY_VERIFY(model->index(work).isValid());
    // A box of Qt's own (its delete asks so) is answered Yes, as a person
    // clearing a name would.
    QTimer answer_qt;
    QObject::connect(&answer_qt, &QTimer::timeout, [] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        if (QAbstractButton* yes = box->button(QMessageBox::Yes)) {
          yes->click();
        }
      }
    });
    answer_qt.start(20);
    list->setFocus();
    list->selectionModel()->setCurrentIndex(
        model->index(work), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (by_key) {
      QTest::keyClick(list, Qt::Key_Delete);
    } else {
      auto* action = dialog.findChild<QAction*>(QStringLiteral("qt_delete_action"));
      QVERIFY(action != nullptr);
      action->setEnabled(true);  // as the context menu does over a folder one may change
      QCOMPARE(action->text(), QStringLiteral("Move to &Trash"));
      action->trigger();
    }
    qputenv("XDG_DATA_HOME", data_home);
    QCOMPARE(ui.message_boxes.size(), std::size_t{1});
    QVERIFY2(
        ui.message_boxes[0].text.starts_with("Move '" + work.toStdString() + "' to the trash?"),
        ui.message_boxes[0].text.c_str());
    const QString trashed = root.filePath(QStringLiteral("data/Trash/files/work/title.rgn"));
    if (answer == mb::kIdYes) {
      QVERIFY(!QFileInfo::exists(work));
      QVERIFY(QFileInfo::exists(trashed));
      QFile info(root.filePath(QStringLiteral("data/Trash/info/work.trashinfo")));
      QVERIFY(info.open(QIODevice::ReadOnly));
      QVERIFY(info.readAll().contains("Path=" + QFile::encodeName(work)));
    } else {
      QVERIFY(QFileInfo::exists(work + QStringLiteral("/title.rgn")));
      QVERIFY(!QFileInfo::exists(trashed));
    }
    QVERIFY(dialog.isVisible());
  }

 private:
  static FileDialogRequest RegionSaveRequest() {
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::kSave;
    request.title = "Save Region As";
    request.filters = {{"Region Files (*.rgn)", {"*.rgn"}}, {"All Files (*.*)", {"*.*"}}};
    request.default_extension = "rgn";
    return request;
  }
};

}  // namespace captrix

QTEST_MAIN(captrix::SaveDialogTest)
#include "save_dialog_test.moc"
