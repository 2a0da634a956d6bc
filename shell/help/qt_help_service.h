#pragma once

#include <QString>
#include <memory>
#include <string>

#include "shell/help/help_service.h"

namespace captrix {

class HelpWindow;

// Help on Qt's help system: the help file is a help collection, opened in
// the help window at its contents, its index, the help on help or the
// topic of a context id. A missing or unreadable file tells the user that
// help is not installed, as before. User-interface thread only.
class QtHelpService final : public HelpService {
 public:
  QtHelpService();
  ~QtHelpService() override;
  QtHelpService(const QtHelpService&) = delete;
  QtHelpService& operator=(const QtHelpService&) = delete;

  bool Show(const std::string& help_file, HelpRequest request, unsigned context_id,
            const QWidget* explained) override;

  // The help window, null while help is not open.
  HelpWindow* Window() const { return window_.get(); }

 private:
  MissingHelpService missing_;
  std::unique_ptr<HelpWindow> window_;
  std::string window_file_;
};

// The collection the help window reads for the installed collection
// `installed`: one in the user's cache folder that registers the installed
// documentation, made again whenever the installed collection is newer, so
// that the search index can be written beside it; the installed file
// itself when none can be made there; empty when `installed` is not a
// readable collection.
QString UserHelpCollection(const QString& installed);

// The folder in the user's cache where UserHelpCollection keeps its copy
// of `installed` and the search index.
QString UserHelpFolder(const QString& installed);

}  // namespace captrix
