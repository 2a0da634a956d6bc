/*
 * Draws and tracks the undo dialogs' list. A delegate paints each row from the list's current
 * selection, not from the row's own selected state, so every row from the first through the
 * selected one shows in the highlight colours. The list keeps single selection. It repaints its
 * whole viewport whenever the selection changes, because a new selection changes the look of rows
 * other than the two that Qt would redraw.
 */
#include "shell/widgets/undo_list_box.h"

#include <QPainter>
#include <QStyledItemDelegate>

#include "shell/dialog_base/control_notices.h"
#include "shell/widgets/control_colors.h"

namespace captrix {
namespace {

// Space between an item's left edge and its text.
constexpr int kTextIndent = 3;

class UndoItemDelegate final : public QStyledItemDelegate {
 public:
  explicit UndoItemDelegate(UndoListBox* list) : QStyledItemDelegate(list), list_(list) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const ControlColors& colors = SharedControlColors();
    // The list's selection is read again on each paint, so with row 2 selected, rows 0 to 2 are
    // highlighted and row 3 is not.
    const bool highlighted = UndoItemHighlighted(list_->SelectedIndex(), index.row());
    const QColor& text = highlighted ? colors.highlight_text : colors.window_text;
    const QColor& fill = highlighted ? colors.highlight : colors.window;
    const QRect item = option.rect;
    painter->save();
    // Framed one pixel wider to the left, right and bottom, so that the
    // frames of neighbouring items overlap.
    painter->setPen(QPen(text, 1));
    painter->setBrush(fill);
    painter->drawRect(QRect(item.left() - 1, item.top(), item.width() + 1, item.height()));
    painter->setPen(text);
    // The text rectangle is moved in by kTextIndent and narrowed by the same amount, so the text
    // still ends at the item's right edge.
    const QRect text_rect(item.left() + kTextIndent, item.top(), item.width() - kTextIndent,
                          item.height());
    painter->drawText(text_rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
  }

 private:
  UndoListBox* list_;
};

}  // namespace

bool UndoItemHighlighted(int selected, int index) {
  return static_cast<unsigned>(selected) >= static_cast<unsigned>(index);
}

UndoListBox::UndoListBox(QWidget* parent, int id) : QListWidget(parent), id_(id) {
  setItemDelegate(new UndoItemDelegate(this));  // a child of this list
  setSelectionMode(QAbstractItemView::SingleSelection);
  connect(this, &QListWidget::itemSelectionChanged, this, [this] { viewport()->update(); });
  RegisterControl(this, id);
}

int UndoListBox::SelectedIndex() const {
  const QModelIndexList selected = selectionModel()->selectedIndexes();
  // In single selection the list holds at most one selected index, and that index's row is
  // returned.
  return selected.isEmpty() ? -1 : selected.front().row();
}

}  // namespace captrix
