// The Qt save dialog as the program sets it up, offscreen: the filter's
// extension is added inside the dialog, so replacing a file is asked about.
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <fstream>

#include "shell/dialogs/file_dialog_service.h"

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
