// Every context id the program has opens a topic of the built help
// collection: the commands of the catalogue, the context menus and the
// toolbars, and the template ids of the dialogs, tool windows, effect
// dialogs and option pages. Every topic tells what it is about in words of
// its own, and no page links to a page the collection lacks.
#include "help/topics/help_topics.h"

#include <gtest/gtest.h>

#include <QHelpEngineCore>
#include <QHelpLink>
#include <QRegularExpression>
#include <QString>
#include <QUrl>
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/program/captrix_program.h"
#include "editor/dialogs/align/alignment_word.h"
#include "editor/menus/node_menus.h"
#include "editor/menus/region_menu.h"
#include "editor/objtree/object_box.h"
#include "effect_ui/chooser/select_effect_dialog.h"
#include "effect_ui/effect_dialogs/effect_dialog_builder.h"
#include "effect_ui/effect_dialogs/effect_dialog_table.h"
#include "engine/effects/effect_kind_registry.h"
#include "help/topics/command_texts.h"
#include "help/topics/dialog_texts.h"
#include "resources/command_ids.h"
#include "shell/commands/command_catalogue.h"
#include "shell/commands/command_menu.h"
#include "shell/help/help_topic_ids.h"
#include "shell/options/option_values.h"
#include "shell/support/qt_text.h"
#include "shell/tool_windows/tool_window_registry.h"
#include "shell/toolbars/toolbar_gadgets.h"

namespace captrix {
namespace {

const QString kCollection = QStringLiteral(CAPTRIX_HELP_COLLECTION);

void AddMenuIds(const std::vector<CommandMenuItem>& items, std::set<int>& ids) {
  for (const CommandMenuItem& item : items) {
    if (item.id != 0) {
      ids.insert(item.id);
    }
    AddMenuIds(item.items, ids);
  }
}

class HelpTopicsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(engine_.setupData()) << kCollection.toStdString(); }

  // The page the context id opens; empty when none.
  std::string TopicOf(int id) const {
    const QList<QHelpLink> links = engine_.documentsForIdentifier(
        QString::fromStdString(HelpContextIdentifier(static_cast<unsigned>(id))));
    return links.isEmpty() ? std::string() : links.front().url.fileName().toStdString();
  }
  // The title of the page the context id opens.
  QString TitleOf(int id) const {
    const QList<QHelpLink> links = engine_.documentsForIdentifier(
        QString::fromStdString(HelpContextIdentifier(static_cast<unsigned>(id))));
    return links.isEmpty() ? QString() : links.front().title;
  }

  // The address the collection's pages stand under, up to their file names.
  static QString PagesUrl() {
    return QStringLiteral("qthelp://%1/%2/")
        .arg(ToQString(kHelpNamespace), ToQString(kHelpVirtualFolder));
  }

  QHelpEngineCore engine_{kCollection};
};

TEST_F(HelpTopicsTest, EveryCommandOfTheMenusToolbarsAndKeysOpensItsTopic) {
  const CaptrixProgram program;
  std::set<int> ids;
  for (const CommandInfo& info : CommandCatalogue()) {
    ids.insert(info.id);
  }
  for (const ToolWindowRow& row : RegisteredToolWindows()) {
    ids.insert(row.command);
  }
  ASSERT_TRUE(ids.contains(cmd::kTextureWindow));
  for (const AcceleratorRow& row : AcceleratorTable()) {
    ids.insert(row.command);
  }
  for (const std::vector<TGadgetDescr>& toolbar :
       {MainToolsGadgets(BoardButtons{true, true}), ObjectsGadgets()}) {
    for (const TGadgetDescr& gadget : toolbar) {
      if (gadget.kind == GadgetKind::kButton) {
        ids.insert(gadget.command);
      }
    }
  }
  AddMenuIds(ObjectNodeMenuItems(), ids);
  AddMenuIds(GroupNodeMenuItems(), ids);
  AddMenuIds(TextEditingMenuItems(), ids);
  AddMenuIds(RegionWindowMenuItems(), ids);
  // The Objects tree's own: an open group's New submenu and the menu at
  // the end of a right-button drag.
  AddMenuIds(OpenGroupMenuItems(), ids);
  AddMenuIds(TreeDragMenuItems(), ids);
  for (const int id : {cmd::kNewObject, cmd::kNewGroup, cmd::kCancelDrag}) {
    EXPECT_TRUE(ids.contains(id)) << id;
  }
  ASSERT_FALSE(ids.empty());
  for (const int id : ids) {
    EXPECT_EQ(TopicOf(id), "command_" + std::to_string(id) + ".html") << "command " << id;
  }
}

TEST_F(HelpTopicsTest, EveryDialogTemplateOpensItsTopic) {
  std::set<int> ids;
  for (const DialogTopic& topic : DialogTopics()) {
    EXPECT_TRUE(ids.insert(topic.id).second) << "two rows of template " << topic.id;
    EXPECT_EQ(TopicOf(topic.id), "dialog_" + std::to_string(topic.id) + ".html")
        << "dialog " << topic.id;
    EXPECT_EQ(TitleOf(topic.id).toStdString(), topic.caption);
  }
  // The effect dialogs come from their own table: each kind's Help opens
  // a page titled by that kind.
  std::set<std::string> kinds;
  for (const EffectDialogRow& row : EffectDialogRows()) {
    EXPECT_EQ(TopicOf(row.HelpId()), "dialog_" + std::to_string(row.HelpId()) + ".html")
        << "effect dialog " << row.HelpId();
    const EffectKindRow* kind = FindEffectKind(row.kind);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(TitleOf(row.HelpId()).toStdString(), kind->name);
    EXPECT_TRUE(kinds.insert(TitleOf(row.HelpId()).toStdString()).second) << kind->name;
  }
}

TEST_F(HelpTopicsTest, TheTopicsNameWhatTheyAreAbout) {
  // A few known ones by name: the Undo command, the alignment dialog, the
  // General page.
  EXPECT_EQ(TitleOf(cmd::kUndo), QStringLiteral("Undo"));
  EXPECT_EQ(TitleOf(align_dialog::kTemplateId), QStringLiteral("Alignment"));
  EXPECT_EQ(TitleOf(general_page::kTemplateId), QStringLiteral("General"));
  // A command's page holds its hint and its keys.
  const QList<QHelpLink> undo =
      engine_.documentsForIdentifier(QString::fromStdString(HelpContextIdentifier(cmd::kUndo)));
  ASSERT_FALSE(undo.isEmpty());
  const QString page = QString::fromUtf8(engine_.fileData(undo.front().url));
  EXPECT_TRUE(page.contains(QStringLiteral("<title>Undo</title>")));
  EXPECT_TRUE(page.contains(QStringLiteral("Ctrl+Z")));
  // An id that is no command and no dialog has no topic.
  EXPECT_EQ(TopicOf(1), "");
}

TEST_F(HelpTopicsTest, TheToolWindowsCommandsOpenTopicsOfTheirOwn) {
  struct Topic {
    int id;
    const char* title;
    const char* words;
  };
  const Topic topics[] = {
      {cmd::kColorWindow, "Color window", "edits the colour and opacity of the effect colour box"},
      {cmd::kLightingWindow, "Lighting window", "edits the light of the 3D colour and bevel"},
      {cmd::kObjectsTree, "Objects tree", "Windows menu or the Objects toolbar."},
      {cmd::kFlatGradientWindow, "4-Point gradient window", "edits the four corner colours"},
      {cmd::kLinearGradientWindow, "Linear gradient window", "radial, horizontal and vertical"},
      {cmd::kTextureWindow, "Texture window", "chooses the image and placement"},
  };
  for (const Topic& topic : topics) {
    EXPECT_EQ(TitleOf(topic.id).toStdString(), topic.title);
    const QList<QHelpLink> links =
        engine_.documentsForIdentifier(QString::fromStdString(HelpContextIdentifier(topic.id)));
    ASSERT_FALSE(links.isEmpty()) << topic.title;
    EXPECT_TRUE(QString::fromUtf8(engine_.fileData(links.front().url))
                    .contains(QString::fromLatin1(topic.words)))
        << topic.title;
  }
}

// The words of a text, for telling whether it says something.
std::size_t WordCount(const std::string& text) {
  std::size_t words = 0;
  bool in_word = false;
  for (const char c : text) {
    const bool letter = c != ' ' && c != '\n';
    words += letter && !in_word ? 1 : 0;
    in_word = letter;
  }
  return words;
}

std::size_t SentenceCount(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '.'));
}

TEST(HelpTexts, EveryCommandTellsWhatItDoesAndHowToUseIt) {
  const CaptrixProgram program;
  std::set<int> ids;
  for (const CommandTopic& topic : CommandTopics()) {
    ids.insert(topic.id);
    // A tool window's row carries its text.
    EXPECT_TRUE(FindCommandText(topic.id) != nullptr || IsToolWindowRegistered(topic.id))
        << "command " << topic.id << " has no text";
    EXPECT_GE(WordCount(topic.text), 20u) << topic.title;
    EXPECT_GE(SentenceCount(topic.text), 2u) << topic.title;
    EXPECT_FALSE(topic.title.empty()) << topic.id;
    EXPECT_EQ(topic.title.find("Command "), std::string::npos) << topic.title;
  }
  // No text is kept for a command the help does not have, nor for a tool
  // window's.
  for (const CommandText& text : CommandTexts()) {
    EXPECT_TRUE(ids.contains(text.id)) << "text of command " << text.id << " is left over";
    EXPECT_FALSE(IsToolWindowRegistered(text.id)) << "text of command " << text.id << " twice";
  }
  for (const ToolWindowRow& row : RegisteredToolWindows()) {
    EXPECT_TRUE(ids.contains(row.command)) << "tool window " << row.command << " has no topic";
  }
}

// The crawl export raises the strip to the objects' bounds: text below
// the region's bottom makes it taller rather than being cut off, and the
// page says so.
TEST(HelpTexts, TheCrawlExportSaysTheStripGrowsToItsObjects) {
  const CommandText* crawl = FindCommandText(cmd::kExportCrawlImage);
  ASSERT_NE(crawl, nullptr);
  const std::string text = crawl->text;
  EXPECT_EQ(text.find("cut off"), std::string::npos) << text;
  EXPECT_NE(text.find("it grows to take them whole"), std::string::npos) << text;
  EXPECT_NE(text.find("make the strip taller"), std::string::npos) << text;
}

TEST(HelpTexts, EveryDialogTellsWhatItIsForAndWhatEachControlDoes) {
  for (const DialogTopic& topic : DialogTopics()) {
    EXPECT_GE(WordCount(topic.text), 25u) << topic.caption;
    EXPECT_GE(SentenceCount(topic.text), 2u) << topic.caption;
    for (const ControlTopic& control : topic.controls) {
      EXPECT_GE(WordCount(control.text), 2u) << topic.caption << ": " << control.words;
    }
  }
  // Every control a dialog's row describes is one the dialog declares.
  for (const DialogText& dialog : DialogTexts()) {
    const std::vector<std::string_view> words = dialog.words();
    for (const ControlText& control : dialog.controls) {
      EXPECT_NE(std::find(words.begin(), words.end(), control.words), words.end())
          << dialog.caption << " describes \"" << control.words << "\", which it lacks";
    }
  }
  // The effect dialogs: every kind is described, every control described is
  // one some kind's dialog has.
  std::set<std::string_view> effect_words;
  for (const EffectDialogRow& row : EffectDialogRows()) {
    for (const std::string_view word : EffectDialogControlTexts(row)) {
      effect_words.insert(word);
    }
    const auto& kinds = EffectKindTexts();
    EXPECT_NE(std::find_if(kinds.begin(), kinds.end(),
                           [&row](const EffectKindText& text) { return text.kind == row.kind; }),
              kinds.end())
        << "effect kind " << row.kind << " has no text";
  }
  for (const ControlText& control : EffectControlTexts()) {
    EXPECT_TRUE(effect_words.contains(control.words)) << control.words << " is left over";
  }
}

TEST(HelpTexts, MnemonicMarksAreNotShown) {
  EXPECT_EQ(WithoutMnemonics("move &Up"), "move Up");
  EXPECT_EQ(WithoutMnemonics("V&ertical To&p"), "Vertical Top");
  EXPECT_EQ(WithoutMnemonics("Salt && &Pepper"), "Salt & Pepper");
  EXPECT_EQ(WithoutMnemonics("&"), "");
}

TEST_F(HelpTopicsTest, NoPageShowsAnInternalNumberOrLinksNowhere) {
  const QString base = PagesUrl();
  const QList<QUrl> files =
      engine_.files(ToQString(kHelpNamespace), QString(), QStringLiteral("html"));
  ASSERT_GE(files.size(), 180);
  std::set<QString> names;
  for (const QUrl& file : files) {
    names.insert(file.fileName());
  }
  // The context ids of the topics, which a page's words never show.
  const CaptrixProgram program;
  std::set<QString> ids;
  for (const CommandTopic& topic : CommandTopics()) {
    ids.insert(QString::number(topic.id));
  }
  for (const DialogTopic& topic : DialogTopics()) {
    ids.insert(QString::number(topic.id));
  }
  const QRegularExpression link(QStringLiteral("href=\"([^\"#]*)"));
  const QRegularExpression tag(QStringLiteral("<[^>]*>"));
  const QRegularExpression number(QStringLiteral("\\b\\d+\\b"));
  for (const QUrl& file : files) {
    const QString page = QString::fromUtf8(engine_.fileData(file));
    for (auto found = link.globalMatch(page); found.hasNext();) {
      const QString target = found.next().captured(1);
      if (target.isEmpty() || target.contains(QStringLiteral("://"))) {
        continue;
      }
      EXPECT_TRUE(names.contains(target))
          << file.fileName().toStdString() << " links to " << target.toStdString();
    }
    QString words = page;
    words.remove(tag);
    for (auto found = number.globalMatch(words); found.hasNext();) {
      const QString shown = found.next().captured(0);
      EXPECT_FALSE(ids.contains(shown))
          << file.fileName().toStdString() << " shows the number " << shown.toStdString();
    }
    EXPECT_FALSE(engine_.fileData(QUrl(base + file.fileName())).isEmpty());
  }
}

// A field's caption ends in a colon of its own: the list of a dialog's
// controls shows one colon after it, not two.
TEST_F(HelpTopicsTest, NoPageNamesAControlWithTwoColons) {
  const QRegularExpression tag(QStringLiteral("<[^>]*>"));
  std::size_t pages = 0;
  for (const QUrl& file :
       engine_.files(ToQString(kHelpNamespace), QString(), QStringLiteral("html"))) {
    QString words = QString::fromUtf8(engine_.fileData(file));
    words.remove(tag);
    EXPECT_FALSE(words.contains(QStringLiteral("::"))) << file.fileName().toStdString();
    ++pages;
  }
  EXPECT_GE(pages, std::size_t{180});
}

// F1 in a styles collection window opens the page on collections.
TEST_F(HelpTopicsTest, TheCollectionWindowHasATopicOfItsOwn) {
  EXPECT_EQ(TopicOf(static_cast<int>(kStylesCollectionTopic)), "styles_collections.html");
}

// Where a page counts the kinds of effect, the count is the program's: the
// effects page, written by hand, and the Select Effect dialog's page.
TEST_F(HelpTopicsTest, ThePagesCountTheKindsOfEffectAsTheProgramHasThem) {
  const QString count = QString::number(EffectKindCount()) + QStringLiteral(" kinds");
  const QString select_effect =
      QStringLiteral("dialog_%1.html").arg(SelectEffectDialog::kTemplateId);
  for (const QString& page : {QStringLiteral("effects.html"), select_effect}) {
    const QString text = QString::fromUtf8(engine_.fileData(QUrl(PagesUrl() + page)));
    EXPECT_EQ(text.count(count), page == select_effect ? 1 : 2) << page.toStdString();
  }
  for (const QUrl& file :
       engine_.files(ToQString(kHelpNamespace), QString(), QStringLiteral("html"))) {
    const QString text = QString::fromUtf8(engine_.fileData(file));
    EXPECT_FALSE(text.contains(QStringLiteral("twenty"), Qt::CaseInsensitive) ||
                 text.contains(QStringLiteral("{effect kinds}")))
        << file.fileName().toStdString();
  }
  EXPECT_EQ(FillHandPage("{effect kinds} and {effect kinds}."),
            std::to_string(EffectKindCount()) + " and " + std::to_string(EffectKindCount()) + ".");
}

TEST_F(HelpTopicsTest, TheHandWrittenPagesAndTheContentsAreThere) {
  const QString base = PagesUrl();
  for (const char* page :
       {"index.html", "using_help.html", "main_window.html", "region_window.html",
        "making_a_title.html", "effects.html", "colours_and_tools.html", "styles_collections.html",
        "batch_files.html", "board.html", "commands.html", "dialogs.html"}) {
    EXPECT_FALSE(engine_.fileData(QUrl(base + QString::fromLatin1(page))).isEmpty()) << page;
  }
}

}  // namespace
}  // namespace captrix
