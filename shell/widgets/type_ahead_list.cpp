#include "shell/widgets/type_ahead_list.h"

#include <QApplication>
#include <QKeyEvent>

namespace captrix {

void TypeAheadList::keyPressEvent(QKeyEvent* event) {
  key_time_ = event->timestamp();
  QListWidget::keyPressEvent(event);  // letters come back through keyboardSearch
}

bool TypeAheadList::JoinsTheLastKey() const {
  if (typed_.isEmpty()) {
    return false;
  }
  const auto interval = static_cast<std::uint64_t>(QApplication::keyboardInputInterval());
  if (key_time_ != 0 && last_key_time_ != 0) {
    return key_time_ >= last_key_time_ && key_time_ - last_key_time_ <= interval;
  }
  return since_last_key_.isValid() &&
         static_cast<std::uint64_t>(since_last_key_.elapsed()) <= interval;
}

void TypeAheadList::keyboardSearch(const QString& search) {
  if (search.isEmpty()) {
    typed_.clear();
    return;
  }
  const bool joined = JoinsTheLastKey();
  typed_ = joined ? typed_ + search : search;
  last_key_time_ = key_time_;
  key_time_ = 0;  // a search asked for by code, not by a key, has no time
  since_last_key_.start();

  // A search begins after the current entry, so that a new letter moves on;
  // a longer one keeps the current entry while it still matches.
  const QString first_letter = typed_.left(1);
  const bool one_letter_again =
      typed_.size() > 1 && typed_.count(first_letter, Qt::CaseInsensitive) == typed_.size();
  const QString wanted = one_letter_again ? first_letter : typed_;
  const bool skip_current = !joined || one_letter_again;
  const int rows = count();
  const int current = currentRow();
  const int start = current < 0 ? 0 : current + (skip_current ? 1 : 0);
  for (int step = 0; step < rows; ++step) {
    const int row = (start + step) % rows;
    if (item(row)->text().startsWith(wanted, Qt::CaseInsensitive)) {
      setCurrentRow(row);
      return;
    }
  }
}

}  // namespace captrix
