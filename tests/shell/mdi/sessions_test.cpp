// Sessions offscreen inside the main window: the file a saved session
// writes, a session folder moved elsewhere, an unknown record, and the
// question before opening over open documents.
#include "shell/mdi/sessions.h"

#include <QMdiSubWindow>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <memory>

#include "document/files/session/session_file.h"
#include "engine/core/class_records.h"
#include "engine/support/resource_strings.h"
#include "resources/command_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/application/captrix_app.h"
#include "shell/commands/command_actions.h"
#include "shell/frame/main_frame.h"
#include "shell/mdi/main_screen.h"
#include "tests/shell/support/fake_documents.h"
#include "tests/shell/support/scripted_file_dialogs.h"
#include "tests/support/application_fixture.h"
#include "tests/support/file_contents.h"
#include "tests/support/recording_ui_hooks.h"

namespace captrix {
namespace {

namespace fs = std::filesystem;

std::string Record(std::uint32_t tag, const std::string& text) {
  std::string bytes;
  const auto length = static_cast<std::uint32_t>(text.size() + 1);
  for (std::uint32_t value : {tag, length}) {
    for (int shift = 0; shift < 32; shift += 8) {
      bytes += static_cast<char>((value >> shift) & 0xFF);
    }
  }
  return bytes + text + '\0';
}

}  // namespace

class SessionsTest : public QObject, private testing::ApplicationFixture {
  Q_OBJECT

 public:
  SessionsTest() : ApplicationFixture("CaptrixSessionTest") {}

 private slots:
  void initTestCase() {
    RegisterClassRecords();
    InstallStringTable(&resources::FindString);
  }

  void init() {
    QVERIFY(BeginApplication());
    regions_ = std::make_unique<testing::FakeDocumentKind>(DocumentType::kRegion);
    collections_ = std::make_unique<testing::FakeDocumentKind>(DocumentType::kCollection);
    ShellServices services;
    services.documents = {regions_.get(), collections_.get()};
    StartApplication(std::move(services));
  }

  void cleanup() {
    EndApplication();
    collections_.reset();
    regions_.reset();
  }

  void aSavedSessionRecordsPathsInsideItsFolderRelatively() {
    const std::string titles = Path("Titles");
    const std::string elsewhere = Path("Elsewhere");
    fs::create_directories(titles + "/styles");
    fs::create_directories(elsewhere);
    QVERIFY(testing::WriteFakeDocumentFile(titles + "/a.rgn"));
    QVERIFY(testing::WriteFakeDocumentFile(elsewhere + "/b.rgn"));
    QVERIFY(testing::WriteFakeDocumentFile(titles + "/styles/c.efc"));
    QVERIFY(Client().OpenCollectionFile(titles + "/styles/c.efc") != nullptr);
    QVERIFY(Client().OpenRegionFile(titles + "/a.rgn", true) != nullptr);
    QVERIFY(Client().OpenRegionFile(elsewhere + "/b.rgn", true) != nullptr);
    // A new region that still has no file is left out of the session.
    regions_->answers.push_back(NewRegionAnswer{"Region1", 64, 32});
    Client().CmNewRegion();

    const std::string session = titles + "/s.cpx";
    QVERIFY(SaveSession(Client(), session));
    QCOMPARE(testing::FileText(session), Record(kSessionRegionTag, "a.rgn") +
                                             Record(kSessionRegionTag, elsewhere + "/b.rgn") +
                                             Record(kSessionCollectionTag, "styles/c.efc"));
    for (DocumentWindow* document : Client().Documents()) {
      QCOMPARE(static_cast<testing::FakeDocumentWindow*>(document)->saves, 1);
    }
  }

  void aMovedSessionFolderStillFindsItsRegion() {
    const std::string before = Path("Before");
    fs::create_directories(before);
    QVERIFY(testing::WriteFakeDocumentFile(before + "/a.rgn"));
    QVERIFY(Client().OpenRegionFile(before + "/a.rgn", true) != nullptr);
    QVERIFY(SaveSession(Client(), before + "/s.cpx"));
    CloseAll();

    const std::string after = Path("After");
    fs::rename(before, after);
    regions_->read.clear();
    OpenSession(Client(), after + "/s.cpx", 0);
    QCOMPARE(regions_->read, std::vector<std::string>{after + "/a.rgn"});
    QCOMPARE(Client().Documents().size(), std::size_t{1});
    QVERIFY(ui_->message_boxes.empty());
  }

  void anUnknownRecordBetweenTwoRegionsStillOpensBoth() {
    QVERIFY(testing::WriteFakeDocumentFile(Path("a.rgn")));
    QVERIFY(testing::WriteFakeDocumentFile(Path("b.rgn")));
    std::ofstream(Path("s.cpx"), std::ios::binary) << Record(kSessionRegionTag, "a.rgn") +
                                                          Record(4242, "not a document") +
                                                          Record(kSessionRegionTag, "b.rgn");
    OpenSession(Client(), Path("s.cpx"), 0);
    QCOMPARE(regions_->read, (std::vector<std::string>{Path("a.rgn"), Path("b.rgn")}));
  }

  // The desktop opens a session file with the program as it does a region:
  // on the command line, handed to the running window or dropped.
  void aSessionFileHandedToTheProgramOpensItsDocuments() {
    QVERIFY(testing::WriteFakeDocumentFile(Path("a.rgn")));
    QVERIFY(testing::WriteFakeDocumentFile(Path("c.efc")));
    std::ofstream(Path("Titles.CPX"), std::ios::binary)
        << Record(kSessionRegionTag, "a.rgn") + Record(kSessionCollectionTag, "c.efc");
    app_->EvHandOffFile(Path("Titles.CPX"));
    QCOMPARE(regions_->read, std::vector<std::string>{Path("a.rgn")});
    QCOMPARE(collections_->read, std::vector<std::string>{Path("c.efc")});
    QCOMPARE(Client().Documents().size(), std::size_t{2});
    QVERIFY(ui_->message_boxes.empty());
  }

  void cancelInTheCloseQuestionOpensNothingAndKeepsTheDocuments() {
    QVERIFY(testing::WriteFakeDocumentFile(Path("a.rgn")));
    QVERIFY(testing::WriteFakeDocumentFile(Path("b.rgn")));
    QVERIFY(Client().OpenRegionFile(Path("a.rgn"), true) != nullptr);
    std::ofstream(Path("s.cpx"), std::ios::binary) << Record(kSessionRegionTag, "b.rgn");
    regions_->read.clear();
    ui_->answer = mb::kIdCancel;
    OpenSession(Client(), Path("s.cpx"), 0);
    QCOMPARE(ui_->message_boxes.size(), std::size_t{1});
    QCOMPARE(ui_->message_boxes[0].text, LoadResString(ids::kCloseAllBeforeSession));
    QVERIFY(regions_->read.empty());
    QCoreApplication::processEvents();
    QCOMPARE(Client().Documents().size(), std::size_t{1});

    // No keeps them and opens the session beside them.
    ui_->answer = mb::kIdNo;
    OpenSession(Client(), Path("s.cpx"), 0);
    QCoreApplication::processEvents();
    QCOMPARE(Client().Documents().size(), std::size_t{2});
  }

  // Yes closes every document, or none: one that stays open (its own
  // question cancelled) keeps the others open too, and nothing of the new
  // session opens beside them.
  void aDocumentKeptOpenKeepsTheOldSessionWhole() {
    QVERIFY(testing::WriteFakeDocumentFile(Path("a.rgn")));
    QVERIFY(testing::WriteFakeDocumentFile(Path("b.rgn")));
    QVERIFY(testing::WriteFakeDocumentFile(Path("c.rgn")));
    QVERIFY(Client().OpenRegionFile(Path("a.rgn"), true) != nullptr);
    QVERIFY(Client().OpenRegionFile(Path("b.rgn"), true) != nullptr);
    std::ofstream(Path("s.cpx"), std::ios::binary) << Record(kSessionRegionTag, "c.rgn");
    const std::vector<DocumentWindow*> open = Client().Documents();
    auto& first = static_cast<testing::FakeDocumentWindow&>(*open[0]);
    auto& second = static_cast<testing::FakeDocumentWindow&>(*open[1]);
    second.can_close = false;
    regions_->read.clear();
    ui_->answer = mb::kIdYes;
    OpenSession(Client(), Path("s.cpx"), 0);
    QCoreApplication::processEvents();
    QCOMPARE(first.close_questions, 1);
    QCOMPARE(second.close_questions, 1);
    QCOMPARE(Client().Documents(), open);
    QVERIFY(regions_->read.empty());

    // Once every one agrees, each closes without a second question.
    second.can_close = true;
    int questions = 0;
    first.questions_asked = &questions;
    second.questions_asked = &questions;
    OpenSession(Client(), Path("s.cpx"), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(questions, 2);
    QCOMPARE(regions_->read, std::vector<std::string>{Path("c.rgn")});
    QCOMPARE(Client().Documents().size(), std::size_t{1});
  }

  void saveAndCloseSessionAreEnabledOnlyWithDocuments() {
    Frame().Actions().UpdateStates();
    QVERIFY(!Frame().Actions().Action(cmd::kSaveSession)->isEnabled());
    QVERIFY(!Frame().Actions().Action(cmd::kCloseSession)->isEnabled());
    QVERIFY(testing::WriteFakeDocumentFile(Path("a.rgn")));
    QVERIFY(Client().OpenRegionFile(Path("a.rgn"), true) != nullptr);
    Frame().Actions().UpdateStates();
    QVERIFY(Frame().Actions().Action(cmd::kSaveSession)->isEnabled());
    QVERIFY(Frame().Actions().Action(cmd::kCloseSession)->isEnabled());
  }

  void aSessionThatCannotBeWrittenIsReported() {
    QVERIFY(testing::WriteFakeDocumentFile(Path("a.rgn")));
    QVERIFY(Client().OpenRegionFile(Path("a.rgn"), true) != nullptr);
    QVERIFY(!SaveSession(Client(), Path("missing/s.cpx")));
    QCOMPARE(ui_->message_boxes.size(), std::size_t{1});
    QCOMPARE(ui_->message_boxes[0].caption, std::string("Save Session"));
  }

 private:
  void CloseAll() {
    Client().CloseAllDocuments();
    QTRY_VERIFY(Client().subWindowList().isEmpty());
  }

  std::unique_ptr<testing::FakeDocumentKind> regions_;
  std::unique_ptr<testing::FakeDocumentKind> collections_;
};

}  // namespace captrix

QTEST_MAIN(captrix::SessionsTest)
#include "sessions_test.moc"
