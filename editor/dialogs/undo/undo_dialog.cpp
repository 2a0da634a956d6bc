#include "editor/dialogs/undo/undo_dialog.h"

#include <QVBoxLayout>

#include "document/undo/undo_action_text.h"
#include "document/undo/undo_store.h"
#include "engine/support/resource_strings.h"
#include "resources/string_ids.h"
#include "shell/widgets/undo_list_box.h"

namespace captrix {
namespace {

namespace ud = undo_dialog;

// The redo list reaches down to slot 1; the undo list up to its limit.
constexpr int kNoLimit = -1;

QString Caption(int id) {
  return QString::fromStdString(LoadResString(id));
}

}  // namespace

TUndoDialog::TUndoDialog(QWidget* parent, const QString& caption, int* position, int limit,
                         int step)
    : TEDialog(parent, ud::kTemplateId),
      position_(position),
      limit_(limit),
      step_(step),
      list_(new UndoListBox(this, ud::kListId)) {  // owned by this dialog
  setWindowTitle(caption);
  auto* layout = new QVBoxLayout(this);  // owned by this dialog
  layout->addWidget(list_);
  layout->addWidget(MakeButtonBox());
  // A double click on a line chooses it and presses OK.
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
}

void TUndoDialog::SetupWindow() {
  list_->clear();
  // Undo lists the older slots; redo starts at the current slot, whose
  // entry is the action the first redo makes again.
  const int first = step_ > 0 ? *position_ + 1 : *position_;
  for (int index = first; step_ > 0 ? index < limit_ : index > 0; index += step_) {
    const std::optional<std::string> text = ItemText(index);
    if (!text) {
      break;
    }
    list_->addItem(QString::fromStdString(*text));
  }
  if (list_->count() > 0) {
    list_->setCurrentRow(0);
  }
}

bool TUndoDialog::CanClose() {
  const int line = list_->SelectedIndex();
  if (line < 0) {
    return false;
  }
  *position_ += (line + 1) * step_;
  return true;
}

TMUndoDialog::TMUndoDialog(QWidget* parent, const TUndo& store, int undo_level, int* position)
    : TUndoDialog(parent, Caption(ids::kMultipleUndoCaption), position, undo_level, 1),
      store_(store) {}

std::optional<std::string> TMUndoDialog::ItemText(int index) const {
  const TUndoScript* entry = store_.Slot(index);
  if (entry == nullptr) {
    return std::nullopt;
  }
  return UndoActionText(entry->Kind());
}

TMRedoDialog::TMRedoDialog(QWidget* parent, const TUndo& store, int* position)
    : TUndoDialog(parent, Caption(ids::kMultipleRedoCaption), position, kNoLimit, -1),
      store_(store) {}

std::optional<std::string> TMRedoDialog::ItemText(int index) const {
  const TUndoScript* entry = store_.Slot(index);
  if (entry == nullptr || entry->Kind() == undo_kind::kRedoToFirst) {
    return std::nullopt;
  }
  return UndoActionText(entry->Kind());
}

}  // namespace captrix
