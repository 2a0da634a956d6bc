#pragma once

#include <QWidget>

class QPainter;

namespace captrix {

// A picture control of an effect dialog that shows one parameter group of
// the effect and works as a two-state switch, linked to the group's tool
// window or not. A click toggles the state, a double click sets it; either
// repaints the box at once and then tells the dialog by a sent WM_USER+98
// (the box's id, 0 for a click or 1 for a double click). Derived boxes draw
// the content; the frame over it shows the state, sunken when linked.
// User-interface thread only.
class ParameterBox : public QWidget {
 public:
  ParameterBox(QWidget* parent, int id);

  int Id() const { return id_; }
  bool Linked() const { return linked_; }
  // Stores `linked` and, when it changed, tells the dialog (id, 0); the box
  // is repainted at once either way.
  void SetLinked(bool linked);

 protected:
  // Draws the box's content into `area` (the whole client area).
  virtual void PaintContent(QPainter& painter, const QRect& area) = 0;

  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  // Sets the state without running the press handler, which the default
  // would call and so toggle twice.
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void Notify(int lparam);

  int id_;
  bool linked_ = false;
};

}  // namespace captrix
