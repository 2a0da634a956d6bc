/*
 * Lays out two titled group boxes of radio buttons side by side and lists their texts in the same
 * order. Each ColumnChoice goes to the first or second column by first_column, and within a column
 * the buttons keep the order of the choices vector. Build registers each button with the dialog
 * under its id and wires its click to the given callback.
 */
#include "editor/dialogs/choice_columns/choice_columns.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>
#include <utility>

#include "shell/dialog_base/e_dialog.h"

namespace captrix {

ChoiceColumns::ChoiceColumns(const char* first_title, const char* second_title,
                             std::vector<ColumnChoice> choices)
    : titles_{first_title, second_title}, choices_(std::move(choices)) {}

std::vector<std::string_view> ChoiceColumns::Texts() const {
  std::vector<std::string_view> texts;
  // The first column's title and choices come before the second's, matching the left-to-right
  // order Build gives them.
  for (const bool first : {true, false}) {
    texts.emplace_back(titles_[first ? 0 : 1]);
    for (const ColumnChoice& choice : choices_) {
      if (choice.first_column == first) {
        texts.emplace_back(choice.text);
      }
    }
  }
  return texts;
}

std::array<BuiltColumn, 2> ChoiceColumns::Build(TEDialog& dialog, QBoxLayout& layout,
                                                const std::function<void(int)>& choose) const {
  auto* row = new QHBoxLayout;  // owned by `layout`
  layout.addLayout(row);
  std::array<BuiltColumn, 2> columns{};
  // Both group boxes are made before any button, so choices of either column may come in any order
  // in choices_.
  for (std::size_t i = 0; i < columns.size(); ++i) {
    auto* group = new QGroupBox(QString::fromLatin1(titles_[i]), &dialog);  // owned by `dialog`
    columns[i] = BuiltColumn{group, new QVBoxLayout(group)};  // the lines owned by the group
  }
  for (const BuiltColumn& column : columns) {
    row->addWidget(column.group);
  }
  for (const ColumnChoice& choice : choices_) {
    const BuiltColumn& column = columns[choice.first_column ? 0 : 1];
    auto* button =
        new QRadioButton(QString::fromLatin1(choice.text), column.group);  // owned by its group
    column.lines->addWidget(button);
    dialog.AddControl(choice.id, button);
    const int id = choice.id;
    // The lambda holds its own copy of `choose`, so it stays valid after the caller's function is
    // gone; with `dialog` as context, Qt drops the connection when the dialog is destroyed.
    QObject::connect(button, &QRadioButton::clicked, &dialog, [choose, id] { choose(id); });
  }
  return columns;
}

}  // namespace captrix
