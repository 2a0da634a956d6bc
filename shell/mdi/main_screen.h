#pragma once

#include <QBasicTimer>
#include <QIcon>
#include <QImage>
#include <QMdiArea>
#include <QSize>
#include <functional>
#include <optional>
#include <string>

#include "engine/support/setting.h"
#include "shell/commands/command_table.h"
#include "shell/mdi/document_kinds.h"
#include "shell/mdi/screen_geometry.h"
#include "shell/mdi/targa_background.h"

class QMdiSubWindow;

namespace captrix {

class TRecentFiles;
struct ApplicationSettings;

inline constexpr Setting<std::uint32_t> kScreenWSetting{"SCREEN", "ScreenW", 768};
inline constexpr Setting<std::uint32_t> kScreenHSetting{"SCREEN", "ScreenH", 576};
// A colour reference: 255 is pure red.
inline constexpr Setting<std::uint32_t> kScreenColorSetting{"SCREEN", "Color", 255};

// The deferred start-up step (kWmDeferredStartup): posted with 0 when the
// client is set up; the files come 34 posted passes later, after the frame
// is laid out.
inline constexpr int kDeferredStartupPasses = 33;

// The answers of the start dialog.
struct StartDialogAnswer {
  int choice = 0;  // 0 new region, 1 open region, 2 open template, 3 open session, 4 exit
  bool do_not_show_again = false;
};

// What the MDI client hands to parts of the program built apart from it.
struct MainScreenHooks {
  // The start dialog; none on Cancel. Unset: no start dialog.
  std::function<std::optional<StartDialogAnswer>(QWidget* parent)> run_start_dialog;
  // Runs a batch file and answers the number of failed jobs. Unset: the
  // client runs it in its own windows.
  std::function<int(const std::string& path)> run_batch_file;
  // Builds the toolbars and restores the tool windows at start-up.
  std::function<void()> build_toolbars_and_tool_windows;
  // Posts a command to the main window.
  std::function<void(int id)> post_command;
  // The screen size dialog on the current size: the new size, or none on
  // Cancel. Unset: "Set screen sizes" is disabled.
  std::function<std::optional<QSize>(QWidget* parent, QSize current)> run_screen_size_dialog;
  // True once the program is ending: the start's files and its start
  // dialog wait no more. Unset: never.
  std::function<bool()> ending;
};

// The MDI client of the main window: creates and opens the document
// windows, owns the video screen (size, colour, background image, safe
// areas) and runs the deferred start-up step. User-interface thread only.
class TMainScreen final : public QMdiArea, public CommandTarget {
 public:
  // Reads "SCREEN" and posts the first deferred start-up step.
  TMainScreen(DocumentKinds kinds, ApplicationSettings& settings, TRecentFiles* recent_files,
              MainScreenHooks hooks, QWidget* parent = nullptr);
  // Writes "SCREEN" back.
  ~TMainScreen() override;

  // Opens `path` by its extension (DocumentFamilyOf): as a region, a
  // styles collection or a session (the desktop hands session files to the
  // program like the other two); anything else is ignored.
  void OpenDocumentFile(const std::string& path);
  // Opens a file named at start, on this start's command line or a second
  // start's, as OpenDocumentFile does; a file it cannot open is reported,
  // with its name and why.
  void OpenStartupFile(const std::string& path);
  // Whether OpenDocumentFile opens `path`, by its extension.
  static bool IsDocumentFile(const std::string& path);
  // Whether the program is ending (MainScreenHooks::ending): what is still
  // to open is left.
  bool Ending() const;
  // How an opened document's MDI child comes into the area: shown and
  // made active, or hidden, for work no one watches (a batch run's
  // templates and collections), which spares laying each out on the screen.
  enum class Showing { kShown, kHidden };
  // The document's MDI child, or null after an error was shown. A file
  // open already in a shown window is not read again: that window comes
  // to the front, so that two windows never save over each other's file.
  // A hidden open always reads the file into a window of its own.
  QMdiSubWindow* OpenRegionFile(const std::string& path, bool fit,
                                Showing showing = Showing::kShown);
  QMdiSubWindow* OpenCollectionFile(const std::string& path, Showing showing = Showing::kShown);
  // Closes every document window, or none: each is asked in turn (its
  // save question), and only when every one agreed do they all close. A
  // cancelled question or a failed save keeps all of them open, with their
  // edits. True when they closed.
  bool CloseAllDocuments();
  // Lines the minimised document windows up along the bottom edge, left
  // to right, in rows upwards.
  void ArrangeIcons();
  // Runs the jobs of a batch file, sets the program's exit status from
  // them and closes the main window; the number of failed jobs.
  int RunBatchFile(const std::string& path);

  // Makes `child` the active document window, restored when minimised,
  // with the keyboard.
  void BringToFront(QMdiSubWindow& child);
  // The document windows, in the MDI client's creation order.
  std::vector<DocumentWindow*> Documents(std::optional<DocumentType> type = std::nullopt) const;

  const ScreenGeometry& Geometry() const { return geometry_; }
  const ScreenBackgroundImage& Background() const { return background_; }
  // Changes the screen size and recomputes its rectangles.
  void SetScreenSize(int width, int height);

  // The commands, callable directly.
  void CmNewRegion();
  void CmOpenRegions(bool as_copies);
  void CmNewCollection();
  void CmOpenCollections();
  void CmScreenBackgroundImage();
  void CmScreenSizes();
  // Chooses the screen colour in the colour window; on OK drops the
  // background image.
  void CmScreenColor();
  // Loads the screen background from a Targa file: 0 or the `Errors` code
  // (already shown).
  int LoadScreenBackground(const std::string& path);

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Draws the video screen behind the document windows.
  void paintEvent(QPaintEvent* event) override;
  // Starts the batch file of the command line.
  void timerEvent(QTimerEvent* event) override;

 private:
  void DeferredStartup(std::uintptr_t step);
  // Opens the command line's files; a name that cannot open is reported
  // with its reason. When nothing opened, the start dialog runs.
  void OpenStartupFiles();
  // Reads `path` into a new region window: the new MDI child, or null
  // after an error was shown.
  QMdiSubWindow* ReadRegionFile(const std::string& path, bool fit, Showing showing);
  // The shown MDI child whose document has the file `path` (by any name
  // of that file), made active and shown whole; null when none has.
  QMdiSubWindow* BringOpenFileToFront(const std::string& path);
  void RunStartDialog();
  // The caption of a report about a file named at start: its kind's open
  // caption, a region's for a name of no kind.
  std::string StartupCaption(const std::string& path) const;
  // Adds a created document window as an MDI child, shown and focused (or
  // hidden), and fits it (DocumentWindow::FitAfterOpening).
  QMdiSubWindow* AddDocument(std::unique_ptr<DocumentWindow> window, bool fit,
                             Showing showing = Showing::kShown);
  // Each document window makes its caption anew (RenewCaption).
  void RenewCaptions();
  // The icon of the MDI children of `type`, made once.
  const QIcon& DocumentIcon(DocumentType type);
  // Reads `path` into `window` (null when no such document can be made);
  // 0 or the error shown. `fit` becomes true for an older file.
  int ReadDocumentFile(DocumentKind* kind, DocumentWindow* window, const std::string& path,
                       int caption_id, bool& fit);

  DocumentKinds kinds_;
  ApplicationSettings& settings_;
  TRecentFiles* recent_files_;
  MainScreenHooks hooks_;
  int screen_w_;
  int screen_h_;
  std::uint32_t color_;
  int region_counter_ = 0;
  int collection_counter_ = 0;
  ScreenGeometry geometry_;
  ScreenBackgroundImage background_;
  QIcon region_icon_;
  QIcon collection_icon_;
  // The background as drawn, made again when the pixels change.
  QImage drawn_background_;
  const std::uint32_t* drawn_pixels_ = nullptr;
  // The batch file of the command line, run when batch_start_ fires.
  std::string batch_path_;
  QBasicTimer batch_start_;
  bool renewing_captions_ = false;
};

// The one MDI client, null while there is none.
TMainScreen* MainScreen();

}  // namespace captrix
