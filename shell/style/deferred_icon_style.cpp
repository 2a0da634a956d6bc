/*
 * Wraps a base style so that its standard icons are fetched only when first used. standardIcon
 * hands back a QIcon whose engine keeps the base style, the icon kind, a copy of the option and a
 * watched widget pointer. The engine's first call asks the base style for the real icon and caches
 * it. That call and every later one are forwarded to the cached icon.
 */
#include "shell/style/deferred_icon_style.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <QWidget>
#include <optional>
#include <utility>

namespace captrix {
namespace {

// An icon that asks the style for the standard icon when it is first used
// and forwards everything to it.
class DeferredIconEngine final : public QIconEngine {
 public:
  DeferredIconEngine(QPointer<QStyle> style, QStyle::StandardPixmap standard_icon,
                     std::optional<QStyleOption> option, QPointer<QWidget> widget)
      : style_(std::move(style)),
        standard_icon_(standard_icon),
        option_(std::move(option)),
        widget_(std::move(widget)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().actualSize(size, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    return Icon().pixmap(size, scale, mode, state);
  }
  void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override {
    Icon().addPixmap(pixmap, mode, state);
  }
  void addFile(const QString& file_name, const QSize& size, QIcon::Mode mode,
               QIcon::State state) override {
    Icon().addFile(file_name, size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Icon().availableSizes(mode, state);
  }
  QString iconName() override { return Icon().name(); }
  // Asking whether the icon is null fetches it too, as every forwarding method here does.
  bool isNull() override { return Icon().isNull(); }
  QString key() const override { return QStringLiteral("captrix.deferred"); }
  // A clone copies the cached icon if it has already been fetched; otherwise the clone fetches its
  // own on first use.
  QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

 private:
  QIcon& Icon() {
    // Fetched once. A style destroyed since reads as null through QPointer and yields a null
    // QIcon, which is cached like any other.
    if (!icon_) {
      icon_ = style_ ? style_->standardIcon(standard_icon_, option_ ? &*option_ : nullptr,
                                            widget_.data())
                     : QIcon();
    }
    return *icon_;
  }

  QPointer<QStyle> style_;
  QStyle::StandardPixmap standard_icon_;
  std::optional<QStyleOption> option_;
  QPointer<QWidget> widget_;  // watched only, never changed
  std::optional<QIcon> icon_;
};

}  // namespace

DeferredIconStyle::DeferredIconStyle(QStyle* base) : QProxyStyle(base) {}

QIcon DeferredIconStyle::standardIcon(StandardPixmap standard_icon, const QStyleOption* option,
                                      const QWidget* widget) const {
  // The option lives only for the call, so its common part is kept: the
  // styles' standard icons read no more of it than the direction.
  std::optional<QStyleOption> kept;
  if (option != nullptr) {
    kept.emplace(*option);
  }
  // The engine is given baseStyle() rather than this style, since asking this proxy would only
  // return another deferred icon instead of the real one.
  return QIcon(new DeferredIconEngine(QPointer<QStyle>(baseStyle()), standard_icon, std::move(kept),
                                      QPointer<QWidget>(const_cast<QWidget*>(widget))));
}

}  // namespace captrix
