/*
 * Opens the program's help in a HelpWindow that reads a per-user copy of the installed collection,
 * so Qt's help engine can write its search index beside that copy. Show builds the window on first
 * use or when the help file changes, and falls back to missing_ when no collection can be made or
 * read. It then turns the request into a page and presents the window beside the asking widget.
 */
#include "shell/help/qt_help_service.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QHelpEngineCore>
#include <QStandardPaths>

#include "shell/help/help_topic_ids.h"
#include "shell/help/help_window.h"

namespace captrix {

QString UserHelpFolder(const QString& installed) {
  // One folder for each installed collection, named after where it lies.
  const QByteArray place = QCryptographicHash::hash(
      QFileInfo(installed).absoluteFilePath().toUtf8(), QCryptographicHash::Sha1);
  // The cache location plus the first 16 hex digits of the SHA-1 of the absolute path, so each
  // install place gets its own folder.
  return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
         QStringLiteral("/help/") + QString::fromLatin1(place.toHex().left(16));
}

QString UserHelpCollection(const QString& installed) {
  const QFileInfo source(installed);
  if (!source.isFile()) {
    return {};
  }
  const QString folder = UserHelpFolder(installed);
  const QString copy = QDir(folder).filePath(source.fileName());
  // A copy at least as new as the installed file is reused; a missing or older one is built again.
  if (const QFileInfo made(copy); made.isFile() && made.lastModified() >= source.lastModified()) {
    return copy;
  }
  // The old copy goes with the search index the help engine kept beside it.
  QFile::remove(copy);
  QDir(SearchIndexFolder(copy)).removeRecursively();
  QHelpEngineCore engine(source.absoluteFilePath());
  if (!engine.setupData()) {
    return {};
  }
  // A collection of the user's own that registers the installed
  // documentation where it lies.
  QHelpEngineCore user(copy);
  user.setReadOnly(false);
  // Once the folder, the setup or any registration fails, made stays false and the later steps are
  // skipped.
  bool made = QDir().mkpath(folder) && user.setupData();
  for (const QString& name : engine.registeredDocumentations()) {
    made = made && user.registerDocumentation(engine.documentationFileName(name));
  }
  if (!made) {
    QFile::remove(copy);
    // The copy is removed, and the installed collection is read in place instead.
    return source.absoluteFilePath();
  }
  return copy;
}

QtHelpService::QtHelpService() = default;

QtHelpService::~QtHelpService() = default;

bool QtHelpService::Show(const std::string& help_file, HelpRequest request, unsigned context_id,
                         const QWidget* explained) {
  if (request == HelpRequest::kQuit) {
    window_.reset();
    window_file_.clear();
    return true;
  }
  // A window is made only for the first request or a different help file, and any old one is
  // destroyed first.
  if (window_ == nullptr || window_file_ != help_file) {
    window_.reset();
    const QString installed = QString::fromStdString(help_file);
    const QString collection = UserHelpCollection(installed);
    if (collection.isEmpty()) {
      return missing_.Show(help_file, request, context_id, explained);
    }
    auto window = std::make_unique<HelpWindow>(collection, UserHelpFolder(installed));
    if (!window->IsReadable()) {
      return missing_.Show(help_file, request, context_id, explained);
    }
    window_ = std::move(window);
    window_file_ = help_file;
  }
  switch (request) {
    case HelpRequest::kContext:
      window_->ShowContext(context_id);
      break;
    case HelpRequest::kIndex:
      window_->ShowIndex();
      break;
    case HelpRequest::kHelpOnHelp:
      window_->ShowPage(kHelpOnHelpPage);
      break;
    case HelpRequest::kContents:
    // kQuit has already returned above, so it never reaches this case.
    case HelpRequest::kQuit:
      window_->ShowContents();
      break;
  }
  window_->Present(explained);
  return true;
}

}  // namespace captrix
