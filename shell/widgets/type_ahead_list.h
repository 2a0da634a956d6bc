#pragma once

#include <QElapsedTimer>
#include <QListWidget>
#include <QString>
#include <cstdint>

namespace captrix {

// A list whose letters typed one after another pick the entry they begin
// (ignoring case), as every list does, and whose keys join into one search
// by the times they were typed rather than the times the list read them: a
// list whose every change of entry takes a while (the font dialog's faces
// redraw its preview) reads keys typed in a burst late, one by one, and
// would take each for a search of its own. One letter typed again and
// again steps through the entries it begins. User-interface thread only.
class TypeAheadList final : public QListWidget {
 public:
  explicit TypeAheadList(QWidget* parent) : QListWidget(parent) {}

  void keyboardSearch(const QString& search) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Whether the key being read follows the last one typed closely enough
  // to join its search.
  bool JoinsTheLastKey() const;

  QString typed_;
  std::uint64_t key_time_ = 0;       // the window system's time of the key read
  std::uint64_t last_key_time_ = 0;  // and of the last key searched for
  QElapsedTimer since_last_key_;     // for keys that come without a time
};

}  // namespace captrix
