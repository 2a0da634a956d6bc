// Sessions offscreen inside the main window: the file a saved session
// writes, a session folder moved elsewhere, an unknown record, the
// question before opening over open documents, and each file open in one
// window however it is opened again.
#include "shell/mdi/sessions.h"

#include <QMdiSubWindow>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <functional>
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

// Builds one session record as the tests expect it on disk. The tag comes first, then the length,
// each as four bytes lowest first, then the text and a closing NUL that the length counts.
// Record(tag, "a.rgn") is 8 header bytes holding length 6, followed by 6 bytes.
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
  // Class records and the string table are installed once for the whole run. LoadResString in the
  // close-question test depends on that table.
  void initTestCase() {
    RegisterClassRecords();
    InstallStringTable(&resources::FindString);
  }

  // The fake document kinds must exist before StartApplication, which is handed raw pointers to
  // them. Their `read` lists record each file the application reads.
  void init() {
    QVERIFY(BeginApplication());
    regions_ = std::make_unique<testing::FakeDocumentKind>(DocumentType::kRegion);
    collections_ = std::make_unique<testing::FakeDocumentKind>(DocumentType::kCollection);
    ShellServices services;
    services.documents = {regions_.get(), collections_.get()};
    StartApplication(std::move(services));
  }

  // The application is ended before the fakes are destroyed, so it never holds pointers to freed
  // kinds.
  void cleanup() {
    EndApplication();
    collections_.reset();
    regions_.reset();
  }

  // Paths inside the session file's folder are stored relative to it and all others in full, as
  // the expected bytes show. Region records come before the collection record even though the
  // collection was opened first.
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
    // Saving the session also saved each open document once, the new unnamed region included.
    for (DocumentWindow* document : Client().Documents()) {
      QCOMPARE(static_cast<testing::FakeDocumentWindow*>(document)->saves, 1);
    }
  }

  // Because a.rgn was recorded relative to the session's folder, renaming the folder still finds
  // it beside the session file, with no message shown.
  void aMovedSessionFolderStillFindsItsRegion() {
    const std::string before = Path("Before");
    fs::create_directories(before);
    QVERIFY(testing::WriteFakeDocumentFile(before + "/a.rgn"));
    QVERIFY(Client().OpenRegionFile(before + "/a.rgn", true) != nullptr);
    QVERIFY(SaveSession(Client(), before + "/s.cpx"));
    CloseAll();

    const std::string after = Path("After");
    fs::rename(before, after);
    // Reads made while setting up are cleared, so only the session's own reads are compared.
    regions_->read.clear();
    OpenSession(Client(), after + "/s.cpx", 0);
    QCOMPARE(regions_->read, std::vector<std::string>{after + "/a.rgn"});
    QCOMPARE(Client().Documents().size(), std::size_t{1});
    QVERIFY(ui_->message_boxes.empty());
  }

  // A record with an unknown tag sits between two region records. Both regions are still read, in
  // file order.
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
    // The upper-case .CPX name is still taken as a session, and its region and collection each go
    // to their own document kind.
    app_->EvHandOffFile(Path("Titles.CPX"));
    QCOMPARE(regions_->read, std::vector<std::string>{Path("a.rgn")});
    QCOMPARE(collections_->read, std::vector<std::string>{Path("c.efc")});
    QCOMPARE(Client().Documents().size(), std::size_t{2});
    QVERIFY(ui_->message_boxes.empty());
  }

  // The close-all question is answered from ui_->answer. Cancel asks once, reads nothing and keeps
  // a.rgn open. Events are processed before counting so that any deferred close would show.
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
    // No keeps a.rgn open and reads b.rgn beside it, giving two documents.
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
    // The second document refuses to close. So although Yes was answered, both documents are asked
    // once, neither closes and c.rgn is never read.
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
    // With both agreeing, the shared counter reaches exactly two, one question per document.
    // Posting the deferred deletes removes the closed windows before the documents are counted.
    OpenSession(Client(), Path("s.cpx"), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(questions, 2);
    QCOMPARE(regions_->read, std::vector<std::string>{Path("c.rgn")});
    QCOMPARE(Client().Documents().size(), std::size_t{1});
  }

  // A file already open is not read into a second window, however it is
  // opened again or spelled: its window comes to the front. A session opens
  // each of its files once; only "Open region as copy" makes a second
  // window.
  void aFileOpenAlreadyComesToTheFrontInsteadOfASecondWindow() {
    fs::create_directories(Path("sub"));
    QVERIFY(testing::WriteFakeDocumentFile(Path("a.rgn")));
    QVERIFY(testing::WriteFakeDocumentFile(Path("b.rgn")));
    QVERIFY(testing::WriteFakeDocumentFile(Path("c.efc")));
    fs::create_symlink(Path("c.efc"), Path("link.efc"));
    // The session names a.rgn and c.efc twice each, once plainly and once through another spelling
    // or the link.
    std::ofstream(Path("twice.cpx"), std::ios::binary)
        << Record(kSessionRegionTag, "a.rgn") + Record(kSessionCollectionTag, "c.efc") +
               Record(kSessionRegionTag, "sub/../a.rgn") +
               Record(kSessionCollectionTag, "link.efc");
    enum class Front { kRegion, kCollection, kNewWindow };
    struct Case {
      const char* how;
      bool open_before;  // a.rgn, c.efc, then b.rgn
      std::function<void()> open_again;
      std::size_t reads;
      std::size_t windows;
      Front front;
    };
    // Each case gives the reads and windows expected afterwards. With a.rgn, c.efc and b.rgn open
    // there are 3 windows. Reopening by another spelling reads 0 and stays at 3, a copy reads 1
    // and makes 4, and the twice-listing session on an empty client reads 2 and makes 2.
    const Case cases[] = {
        {"File > Open Region, another spelling", true,
         [this] {
           dialogs_->answers.push_back(FileDialogAnswer{{Path("sub/../a.rgn")}, 1});
           Client().CmOpenRegions(false);
         },
         0, 3, Front::kRegion},
        {"File > Open Styles Collection, a link", true,
         [this] {
           dialogs_->answers.push_back(FileDialogAnswer{{Path("link.efc")}, 1});
           Client().CmOpenCollections();
         },
         0, 3, Front::kCollection},
        {"handed over by a second start", true, [this] { app_->EvHandOffFile(Path("a.rgn")); }, 0,
         3, Front::kRegion},
        {"a session, No at its question", true,
         [this] {
           ui_->answer = mb::kIdNo;
           OpenSession(Client(), Path("twice.cpx"), 0);
         },
         0, 3, Front::kCollection},
        {"a session listing each file twice", false,
         [this] { OpenSession(Client(), Path("twice.cpx"), 0); }, 2, 2, Front::kCollection},
        {"Open region as copy", true,
         [this] {
           dialogs_->answers.push_back(FileDialogAnswer{{Path("a.rgn")}, 1});
           Client().CmOpenRegions(true);
         },
         1, 4, Front::kNewWindow},
    };
    // Every case starts from an empty client, so windows left by the previous case never count.
    for (const Case& c : cases) {
      CloseAll();
      QMdiSubWindow* region = nullptr;
      QMdiSubWindow* collection = nullptr;
      if (c.open_before) {
        region = Client().OpenRegionFile(Path("a.rgn"), true);
        collection = Client().OpenCollectionFile(Path("c.efc"));
        QVERIFY(region != nullptr && collection != nullptr);
        QVERIFY(Client().OpenRegionFile(Path("b.rgn"), true) != nullptr);
      }
      regions_->read.clear();
      collections_->read.clear();
      c.open_again();
      QCoreApplication::processEvents();
      QVERIFY2(regions_->read.size() + collections_->read.size() == c.reads, c.how);
      QVERIFY2(static_cast<std::size_t>(Client().subWindowList().size()) == c.windows, c.how);
      QMdiSubWindow* front = Client().currentSubWindow();
      QVERIFY2(front != nullptr, c.how);
      if (c.front == Front::kRegion) {
        QVERIFY2(front == region, c.how);
      } else if (c.front == Front::kCollection) {
        // When nothing was open before there is no collection window to compare, so the front
        // window is judged by its document type. The session's last record, link.efc, leaves the
        // collection in front.
        QVERIFY2(collection == nullptr ? dynamic_cast<DocumentWindow*>(front->widget())->Type() ==
                                             DocumentType::kCollection
                                       : front == collection,
                 c.how);
      } else {
        // The copy must come to the front as a new window, neither of those opened before.
        QVERIFY2(front != region && front != collection, c.how);
      }
    }
  }

  void saveAndCloseSessionAreEnabledOnlyWithDocuments() {
    // Each check comes right after UpdateStates recomputes the enabled states.
    Frame().Actions().UpdateStates();
    QVERIFY(!Frame().Actions().Action(cmd::kSaveSession)->isEnabled());
    QVERIFY(!Frame().Actions().Action(cmd::kCloseSession)->isEnabled());
    QVERIFY(testing::WriteFakeDocumentFile(Path("a.rgn")));
    QVERIFY(Client().OpenRegionFile(Path("a.rgn"), true) != nullptr);
    Frame().Actions().UpdateStates();
    QVERIFY(Frame().Actions().Action(cmd::kSaveSession)->isEnabled());
    QVERIFY(Frame().Actions().Action(cmd::kCloseSession)->isEnabled());
  }

  // A document that was not saved (its name cancelled, or its writing
  // failed and was reported) stops the session: the documents after it are
  // not saved, the session file stays as it was, and the person is told.
  void aDocumentNotSavedStopsTheSessionBeforeItIsWritten() {
    for (const char* name : {"a.rgn", "b.rgn", "c.efc"}) {
      QVERIFY(testing::WriteFakeDocumentFile(Path(name)));
    }
    QVERIFY(Client().OpenRegionFile(Path("a.rgn"), true) != nullptr);
    QVERIFY(Client().OpenRegionFile(Path("b.rgn"), true) != nullptr);
    QVERIFY(Client().OpenCollectionFile(Path("c.efc")) != nullptr);
    const std::vector<DocumentWindow*> open = Client().Documents();
    auto& first = static_cast<testing::FakeDocumentWindow&>(*open[0]);
    auto& second = static_cast<testing::FakeDocumentWindow&>(*open[1]);
    auto& styles = static_cast<testing::FakeDocumentWindow&>(*open[2]);
    // The first document's save fails, so saving stops there. The second document and the
    // collection are never saved, and the earlier session bytes stay unchanged.
    first.saved = false;
    const std::string earlier = Record(kSessionRegionTag, "earlier.rgn");
    std::ofstream(Path("s.cpx"), std::ios::binary) << earlier;

    QVERIFY(!SaveSession(Client(), Path("s.cpx")));
    QCOMPARE(first.saves, 1);
    QCOMPARE(second.saves, 0);
    QCOMPARE(styles.saves, 0);
    QCOMPARE(testing::FileText(Path("s.cpx")), earlier);
    QCOMPARE(ui_->message_boxes.size(), std::size_t{1});
    QCOMPARE(ui_->message_boxes[0].caption, std::string("Save Session"));
    QCOMPARE(ui_->message_boxes[0].text,
             "The session file " + Path("s.cpx") +
                 " was not written: a document of the session was not saved.");
  }

  void aSessionThatCannotBeWrittenIsReported() {
    QVERIFY(testing::WriteFakeDocumentFile(Path("a.rgn")));
    QVERIFY(Client().OpenRegionFile(Path("a.rgn"), true) != nullptr);
    // The folder `missing` does not exist, so the session file cannot be written, and one message
    // box with the Save Session caption reports it.
    QVERIFY(!SaveSession(Client(), Path("missing/s.cpx")));
    QCOMPARE(ui_->message_boxes.size(), std::size_t{1});
    QCOMPARE(ui_->message_boxes[0].caption, std::string("Save Session"));
  }

 private:
  // Closing is not immediate, so QTRY_VERIFY keeps processing events until every subwindow is
  // gone.
  void CloseAll() {
    Client().CloseAllDocuments();
    QTRY_VERIFY(Client().subWindowList().isEmpty());
  }

  // Fake kinds for regions and collections. Their `answers` script new documents and their `read`
  // lists record each file the application reads.
  std::unique_ptr<testing::FakeDocumentKind> regions_;
  std::unique_ptr<testing::FakeDocumentKind> collections_;
};

}  // namespace captrix

QTEST_MAIN(captrix::SessionsTest)
#include "sessions_test.moc"
