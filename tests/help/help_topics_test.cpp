// Every context id the program has opens a topic of the built help
// collection: the commands of the catalogue, the context menus and the
// toolbars, and the template ids of the dialogs, tool windows, effect
// dialogs and option pages.
#include "help/topics/help_topics.h"

#include <gtest/gtest.h>

#include <QHelpEngineCore>
#include <QHelpLink>
#include <QString>
#include <set>
#include <string>
#include <vector>

#include "editor/menus/node_menus.h"
#include "editor/menus/region_menu.h"
#include "effect_ui/effect_dialogs/effect_dialog_table.h"
#include "shell/commands/command_catalogue.h"
#include "shell/commands/command_menu.h"
#include "shell/help/help_topic_ids.h"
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

  QHelpEngineCore engine_{kCollection};
};

TEST_F(HelpTopicsTest, EveryCommandOfTheMenusToolbarsAndKeysOpensItsTopic) {
  std::set<int> ids;
  for (const CommandInfo& info : CommandCatalogue()) {
    ids.insert(info.id);
  }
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
  // The effect dialogs come from their own table.
  for (const EffectDialogRow& row : EffectDialogRows()) {
    EXPECT_EQ(TopicOf(row.resource_id), "dialog_" + std::to_string(row.resource_id) + ".html")
        << "effect dialog " << row.resource_id;
  }
}

TEST_F(HelpTopicsTest, TheTopicsNameWhatTheyAreAbout) {
  // A few known ones by name: the Undo command, the alignment dialog, the
  // General page.
  EXPECT_EQ(TitleOf(1141), QStringLiteral("Undo"));
  EXPECT_EQ(TitleOf(6500), QStringLiteral("Alignment"));
  EXPECT_EQ(TitleOf(8000), QStringLiteral("General"));
  // A command's page holds its hint and its keys.
  const QList<QHelpLink> undo =
      engine_.documentsForIdentifier(QString::fromStdString(HelpContextIdentifier(1141)));
  ASSERT_FALSE(undo.isEmpty());
  const QString page = QString::fromUtf8(engine_.fileData(undo.front().url));
  EXPECT_TRUE(page.contains(QStringLiteral("<title>Undo</title>")));
  EXPECT_TRUE(page.contains(QStringLiteral("Ctrl+Z")));
  // An id that is no command and no dialog has no topic.
  EXPECT_EQ(TopicOf(1), "");
}

TEST_F(HelpTopicsTest, TheHandWrittenPagesAndTheContentsAreThere) {
  const QString base =
      QStringLiteral("qthelp://%1/%2/")
          .arg(QString::fromLatin1(kHelpNamespace.data(),
                                   static_cast<qsizetype>(kHelpNamespace.size())),
               QString::fromLatin1(kHelpVirtualFolder.data(),
                                   static_cast<qsizetype>(kHelpVirtualFolder.size())));
  for (const char* page :
       {"index.html", "using_help.html", "main_window.html", "region_window.html",
        "making_a_title.html", "effects.html", "colours_and_tools.html", "styles_collections.html",
        "batch_files.html", "board.html", "commands.html", "dialogs.html"}) {
    EXPECT_FALSE(engine_.fileData(QUrl(base + QString::fromLatin1(page))).isEmpty()) << page;
  }
}

}  // namespace
}  // namespace captrix
