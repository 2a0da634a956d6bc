#pragma once

#include <QTabWidget>
#include <QTextBrowser>

#include "shell/help/help_window.h"

namespace captrix::testing {

// The title of the tab the help window shows beside its page: "Contents",
// "Index" or "Search".
inline QString ShownHelpTab(const HelpWindow& window) {
  const auto* tabs = window.findChild<QTabWidget*>();
  return tabs != nullptr ? tabs->tabText(tabs->currentIndex()) : QString();
}

// The text of the page the help window shows.
inline QString ShownHelpText(const HelpWindow& window) {
  const auto* page = window.findChild<QTextBrowser*>();
  return page != nullptr ? page->toPlainText() : QString();
}

}  // namespace captrix::testing
