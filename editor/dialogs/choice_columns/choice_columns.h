#pragma once

#include <array>
#include <functional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

class QBoxLayout;
class QGroupBox;
class QVBoxLayout;

namespace captrix {

class TEDialog;

// One radio button of two columns of choices: its control, its text and
// whether it stands in the first column.
struct ColumnChoice {
  int id;
  const char* text;
  bool first_column;
};

// A column as built: its titled group and the lines it stacks its buttons
// in, for controls a dialog adds below them.
struct BuiltColumn {
  QGroupBox* group;    // owned by the dialog
  QVBoxLayout* lines;  // owned by the group
};

// Two titled columns of radio buttons side by side, one choice in each,
// as the alignment and the multiple-objects resize dialogs offer them.
// User-interface thread only.
class ChoiceColumns {
 public:
  ChoiceColumns(const char* first_title, const char* second_title,
                std::vector<ColumnChoice> choices);

  // The columns of `choices`, those for which `in_first` holds first.
  template <typename Choice>
  static ChoiceColumns Of(const char* first_title, const char* second_title,
                          std::span<const Choice> choices, bool (Choice::*in_first)() const) {
    std::vector<ColumnChoice> columns;
    columns.reserve(choices.size());
    for (const Choice& choice : choices) {
      columns.push_back({choice.id, choice.text, (choice.*in_first)()});
    }
    return ChoiceColumns(first_title, second_title, std::move(columns));
  }

  // The words on them, in the order they show: the first title and its
  // choices, then the second title and its choices.
  std::vector<std::string_view> Texts() const;

  // Adds the two columns to `layout` on `dialog`, each button bound to
  // its id and running `choose` with it when clicked.
  std::array<BuiltColumn, 2> Build(TEDialog& dialog, QBoxLayout& layout,
                                   const std::function<void(int)>& choose) const;

 private:
  std::array<const char*, 2> titles_;
  std::vector<ColumnChoice> choices_;
};

}  // namespace captrix
