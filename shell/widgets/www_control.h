#pragma once

#include <QString>
#include <QWidget>

namespace captrix {

// A caption that looks and acts like a web link: blue text on the button
// face, a hand cursor, and a left click that asks the desktop to open the
// text (a web address or any document the desktop knows; anything else
// does nothing). User-interface thread only.
class TEwwwControl final : public QWidget {
 public:
  TEwwwControl(QWidget* parent, int id, const QString& text);

  int Id() const { return id_; }
  const QString& Text() const { return text_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  int id_;
  QString text_;
};

}  // namespace captrix
