// Searches a help collection as the program's help window does, and says
// whether a word is found: the check of an installed help.
//
//   help_search_check COLLECTION WORD
//
// Exits 0 when the search finds pages holding WORD, 1 when it finds none or
// the search tab tells of an index it could not write, 2 on bad arguments
// or a collection the help cannot read.
#include <QApplication>
#include <QHelpSearchEngine>
#include <QSignalSpy>
#include <cstdio>

#include "shell/help/help_window.h"
#include "shell/help/qt_help_service.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const QStringList args = QApplication::arguments();
  if (args.size() != 3) {
    std::fprintf(stderr, "usage: help_search_check COLLECTION WORD\n");
    return 2;
  }
  const QString collection = captrix::UserHelpCollection(args[1]);
  if (collection.isEmpty()) {
    std::fprintf(stderr, "help_search_check: %s is no help collection\n", qPrintable(args[1]));
    return 2;
  }
  captrix::HelpWindow window(collection);
  if (!window.IsReadable()) {
    std::fprintf(stderr, "help_search_check: %s cannot be read\n", qPrintable(collection));
    return 2;
  }
  // The window starts indexing as it reads the collection; a search before
  // the index is complete may find nothing.
  auto* search = window.findChild<QHelpSearchEngine*>();
  QSignalSpy indexed(search, &QHelpSearchEngine::indexingFinished);
  if (!indexed.wait(60000)) {
    std::fprintf(stderr, "help_search_check: the search index was not made within a minute\n");
    return 1;
  }
  QSignalSpy searched(search, &QHelpSearchEngine::searchingFinished);
  search->search(args[2]);
  const int found = searched.wait(30000) ? search->searchResultCount() : 0;
  if (const QString problem = window.SearchProblem(); !problem.isEmpty()) {
    std::fprintf(stderr, "help_search_check: %s\n", qPrintable(problem));
    return 1;
  }
  std::printf("%d pages hold \"%s\"\n", found, qPrintable(args[2]));
  return found > 0 ? 0 : 1;
}
