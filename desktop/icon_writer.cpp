// Writes the icon theme's images of the program and of its file types,
// drawn from the program's own icons and enlarged pixel by pixel, so that
// they stay as crisp as the 16-pixel originals.
//
// Usage: captrix_icon_writer FOLDER SIZES ICON...
//   SIZES  sizes in pixels, multiples of 16, separated by commas ("16,32")
//   ICON   ID=CONTEXT/NAME: the program's icon ID written as
//          FOLDER/hicolor/<size>x<size>/CONTEXT/NAME.png for every size
// Exits non-zero, naming the argument, when an icon is unknown or an image
// cannot be written.

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdio>

#include "resources/window_icons.h"
#include "shell/support/window_icon.h"

namespace {

int Fail(const QString& text) {
  std::fprintf(stderr, "captrix_icon_writer: %s\n", qPrintable(text));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    return Fail(QStringLiteral("usage: captrix_icon_writer FOLDER SIZES ID=CONTEXT/NAME..."));
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  QList<int> sizes;
  for (const QString& text : QString::fromLocal8Bit(argv[2]).split(QLatin1Char(','))) {
    bool number = false;
    const int size = text.toInt(&number);
    if (!number || size <= 0 || size % captrix::resources::kWindowIconSize != 0) {
      return Fail(QStringLiteral("not a multiple of %1: %2")
                      .arg(captrix::resources::kWindowIconSize)
                      .arg(text));
    }
    sizes.append(size);
  }
  for (int arg = 3; arg < argc; ++arg) {
    const QString icon = QString::fromLocal8Bit(argv[arg]);
    const qsizetype equals = icon.indexOf(QLatin1Char('='));
    bool number = false;
    const int id = icon.left(equals).toInt(&number);
    const QImage image = number ? captrix::WindowIconImage(id) : QImage();
    if (equals < 0 || image.isNull()) {
      return Fail(QStringLiteral("no such icon: %1").arg(icon));
    }
    const QString name = icon.mid(equals + 1);
    for (const int size : sizes) {
      const QString path =
          QStringLiteral("%1/hicolor/%2x%2/%3.png").arg(folder).arg(size).arg(name);
      if (!QDir().mkpath(QFileInfo(path).path()) ||
          !image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation)
               .save(path, "PNG")) {
        return Fail(QStringLiteral("cannot write %1").arg(path));
      }
    }
  }
  return 0;
}
