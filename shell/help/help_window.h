#pragma once

#include <QMainWindow>
#include <QString>
#include <QUrl>
#include <string_view>

class QHelpEngine;
class QLineEdit;
class QTabWidget;
class QTextBrowser;

namespace captrix {

// The help window: a help collection read with Qt's help engine, its
// contents, index and full-text search beside the page shown. It stands
// for the system's help program, so a modal dialog that asks for help does
// not block it. User-interface thread only.
class HelpWindow final : public QMainWindow {
 public:
  // The tabs beside the page, in their order.
  enum Tab { kContentsTab, kIndexTab, kSearchTab };

  // Reads `collection`; the search index is kept in its folder, which
  // should be writable (searching finds nothing otherwise).
  explicit HelpWindow(const QString& collection);
  ~HelpWindow() override;

  // False when the collection could not be read or holds no pages.
  bool IsReadable() const { return readable_; }

  // The contents page, with the contents beside it.
  void ShowContents();
  // The index beside the contents page, ready for typing.
  void ShowIndex();
  // The topic of context id `id`; false (and the contents shown) when the
  // collection has none.
  bool ShowContext(unsigned id);
  // The page `page` of the program's help.
  void ShowPage(std::string_view page);

  // Shows the window above the others, and above the modal dialog that is
  // open, if any, without being blocked by it.
  void Present();

  QUrl CurrentPage() const;

 private:
  QWidget* MakeIndexTab();
  QWidget* MakeSearchTab();
  void Open(const QUrl& url);
  void UpdateTitle();
  QUrl PageUrl(std::string_view page) const;

  QHelpEngine* engine_;      // a child of this window
  QTabWidget* tabs_;         // a child of this window
  QLineEdit* index_filter_;  // a child of the index tab
  QTextBrowser* browser_;    // a child of this window
  bool readable_ = false;
};

// The title of the help window when it shows no titled page.
inline constexpr const char* kHelpWindowTitle = "Captrix Help";

}  // namespace captrix
