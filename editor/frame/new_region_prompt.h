#pragma once

#include <QDialog>
#include <optional>
#include <string>

#include "shell/mdi/document_kinds.h"

class QLineEdit;
class QSpinBox;

namespace captrix {

// The least the new-region command asks: the region's name and its size in
// pixels, each side from 4. User-interface thread only.
class NewRegionPrompt final : public QDialog {
 public:
  NewRegionPrompt(QWidget* parent, const std::string& name, int width, int height);

  // The name and size as they stand in the fields.
  NewRegionAnswer Answer() const;

  QLineEdit& NameField() const { return *name_; }
  QSpinBox& WidthField() const { return *width_; }
  QSpinBox& HeightField() const { return *height_; }

 private:
  QLineEdit* name_;  // the fields are children of the dialog
  QSpinBox* width_;
  QSpinBox* height_;
};

// Runs the prompt modally; none on Cancel.
std::optional<NewRegionAnswer> RunNewRegionPrompt(QWidget* parent, const std::string& name,
                                                  int width, int height);

}  // namespace captrix
