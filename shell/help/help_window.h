#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QUrl>
#include <cstdint>
#include <string_view>

#include "engine/support/setting.h"
#include "shell/help/focus_hand_over.h"

class QHelpEngine;
class QLabel;
class QMargins;
class QLineEdit;
class QSplitter;
class QTabWidget;
class QTextBrowser;
class QWindow;

namespace captrix {

// The help window's size as the person last made it, frame excluded: the
// size it opens with at the next start where there is room.
inline constexpr Setting<std::uint32_t> kHelpWindowWidth{"HELP_WINDOW", "Width", 900};
inline constexpr Setting<std::uint32_t> kHelpWindowHeight{"HELP_WINDOW", "Height", 650};

// The help window: a help collection read with Qt's help engine, its
// contents, index and full-text search beside the page shown. A window too
// narrow for both side by side folds the page in among them, as the first
// tab, so that the page gets the whole room. It stands for the system's
// help program, so a modal dialog that asks for help does not block it.
// User-interface thread only.
class HelpWindow final : public QMainWindow {
 public:
  // The tabs beside the page, in their order.
  enum Tab { kContentsTab, kIndexTab, kSearchTab };

  // Reads `collection`; the search index is kept in its folder, which
  // should be writable: the search tab says so when it is not, naming
  // `index_home` (the user's folder where the collection and its index
  // belong), or the collection's folder when that is empty.
  explicit HelpWindow(const QString& collection, const QString& index_home = QString());
  ~HelpWindow() override;

  // False when the collection could not be read or holds no pages.
  bool IsReadable() const { return readable_; }

  // The contents page, with the contents beside it.
  void ShowContents();
  // The index beside the contents page (whatever page was shown before),
  // ready for typing.
  void ShowIndex();
  // The topic of context id `id`; false (and the contents shown) when the
  // collection has none.
  bool ShowContext(unsigned id);
  // The page `page` of the program's help.
  void ShowPage(std::string_view page);

  // Shows the window beside `explained`, the window help was asked from
  // (PlaceHelp), or where it stands when that is null or this window. It
  // stays above the explained window (the main window too), and usable
  // beside it when that is a modal dialog or one of its tool windows,
  // while that window is up, then above the window that owns it; above no
  // other: a dialog that opens or takes the focus comes above it.
  void Present(const QWidget* explained);

  QUrl CurrentPage() const;
  // What the search tab says of an index that could not be written; empty
  // while there is none to say.
  QString SearchProblem() const;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // The least width of the window's inside that holds the tabs (260) beside
  // a page (300); a narrower window folds the page in among the tabs.
  static constexpr int kHelpSideBySideWidth = 560;

  // Its pages and tabs (help_window.cpp).
  QWidget* MakeIndexTab();
  QWidget* MakeSearchTab();
  void Open(const QUrl& url);
  void UpdateTitle();
  // Tells in the search tab when indexing wrote no index.
  void CheckSearchIndex();
  QUrl PageUrl(std::string_view page) const;
  // The tabs beside the page, or the page folded in among them in a window
  // too narrow for both side by side.
  void ArrangeFor(int width);
  bool Folded() const;
  // Shows `tab`, the page or one of the tabs, as the one asked for: among
  // the tabs, or where the page is folded in.
  void ShowTab(QWidget* tab);

  // Where the program puts it (help_window_place.cpp).
  void PlaceBeside(const QWidget& explained);
  // Makes the window no smaller than the least size help is placed at,
  // with `frame` around it, so that the person cannot make it smaller
  // either.
  void HoldLeastSize(const QMargins& frame);
  // A size the program did not give the window, neither maximised nor
  // full-screen, is the person's: kept for the next placements and in the
  // settings.
  void KeepPersonsSize();

  // Placed again as the windows around it settle (help_window_follow.cpp).
  // Placed again beside the window it explains when that one, taking its
  // place, comes over the help where the program put it.
  void KeepClearOfTheExplainedWindow();
  // Placed again, where the program put it, clear of a tool window or an
  // effect's dialog that took the focus (`focused`) over it.
  void KeepClearOfAToolWindow(const QWindow& focused);
  // Placed again, with the frame the window manager has settled, when the
  // window just shown and framed does not lie wholly on the screen where
  // the X server has it.
  void CheckOnScreen();

  // What it stays above (help_window_stacking.cpp).
  // The window shown that takes over from `closed` as the one the help
  // stays above: the nearest window that owns it, else the main window.
  QWidget* WindowAfter(const QWidget& closed) const;
  // The modal dialog that is up, if any.
  QWidget* ModalDialog() const;
  // Makes the window transient for `wanted`'s, which keeps it above that
  // window and, were that one modal, usable beside it, until that window
  // hides (null: for none); for none, too, where `wanted` is owned by the
  // help.
  void BeTransientFor(QWidget* wanted);
  // Tells the window manager the window the help is transient for, if
  // any: once shown, as showing it tells the window manager Qt's own view,
  // which leaves a main window's transient ones out.
  void TellTheWindowManagerItsOwner();
  // Keeps the window above all others while the window it is transient
  // for is the modal dialog up and has the focus, and no longer.
  void KeepAboveTheModalDialog();
  // A dialog that took the focus is raised above the help, which stays
  // above only the window it is transient for; a tool window that took it
  // over the help has the help, where the program put it, move clear.
  void FocusMovedTo(QWindow* focused);

  // First: event() reads them, and the children made below send events.
  // The window the help was last presented beside, if any.
  QPointer<const QWidget> explained_;
  // Placed with a frame that stood in for its own, not yet known.
  bool placed_unframed_ = false;
  // Set while the program places the window, whose arrangement the
  // placement chooses.
  bool placing_ = false;
  // The size the window keeps where there is room: its own, or the one
  // the person gave it (in this run or before). Made smaller only to fit
  // beside a window, never for good.
  QSize wanted_size_;
  // The size the program last gave it: any other was the person's.
  QSize placed_size_;
  // The outer rectangle the program last gave it: where it stands until
  // the person moves it.
  QRect placed_rect_;
  // Set while the page moves between the tabs and the splitter.
  bool arranging_ = false;
  // The window the help is transient for, watched until it hides.
  QPointer<QWidget> transient_for_;
  // The focus of a closed explained window, on its way to the window that
  // took over: the window manager may hand it to the help, which passes it
  // on.
  FocusHandOver hand_over_{*this};
  // How often more the window, once shown, is placed again to lie on the
  // screen.
  int place_checks_ = 0;
  QString index_home_;
  QHelpEngine* engine_;      // a child of this window
  QSplitter* splitter_;      // the central widget
  QTabWidget* tabs_;         // a child of the splitter
  QLineEdit* index_filter_;  // a child of the index tab
  QTextBrowser* browser_;    // a child of the splitter, or of the tabs when folded
  QWidget* index_tab_;       // a child of the tabs
  // The page or the tab shown last, shown again when the page folds in
  // among the tabs.
  QWidget* shown_tab_;
  // The tab shown last beside the page, shown again when the page leaves
  // the tabs.
  QWidget* side_tab_;
  QLabel* search_problem_;  // a child of the search tab
  bool readable_ = false;
};

// The folder beside `collection` where Qt's help keeps its search index.
QString SearchIndexFolder(const QString& collection);

// The title of the help window when it shows no titled page.
inline constexpr const char* kHelpWindowTitle = "Captrix Help";

}  // namespace captrix
