#pragma once

#include "effect_ui/effect_addons/tool_links.h"
#include "effect_ui/effect_dialogs/effect_addon.h"
#include "effect_ui/effect_dialogs/std_effect_dialog.h"
#include "effect_ui/parameter_boxes/parameter_box.h"
#include "shell/tool_dialogs/tool_dialog_state.h"
#include "shell/tool_dialogs/tool_messages.h"
#include "shell/widgets/color_box.h"

namespace captrix {

// An add-on whose box links the dialog to a tool window. Linking (a click
// that turns the box on, or any double click) remembers the effect's value
// and shows the tool window with it, flags 1 for a click and 3 for a double
// click, the dialog as its client. While linked, the window's change
// notice makes the effect take the window's current value; its Apply makes
// that value also the one remembered; its closing takes the current value
// (OK) or puts the remembered one back (Cancel), then unlinks the box.
// Unlinking lets the window go. A box whose tool window the program lacks
// is disabled.
template <typename Value>
class LinkedAddon : public EffectAddon {
 public:
  bool Linked() const { return linked_; }
  const Value& Saved() const { return saved_; }

  bool Message(int message, std::uintptr_t wparam, std::intptr_t lparam) override {
    if (message == kWmColorBoxClicked && static_cast<int>(wparam) == box_id_) {
      BoxClicked(lparam != 0);
      return true;
    }
    if (!linked_ || link_ == nullptr) {
      return false;
    }
    if (message == change_message_) {
      TakeCurrent();
      return true;
    }
    if (message == kWmToolDialogApply && static_cast<int>(wparam) == tool_id_) {
      TakeCurrent();
      saved_ = link_->Current();
      return true;
    }
    if (message == kWmToolDialogClosed && static_cast<int>(wparam) == tool_id_) {
      if (lparam != 0) {
        TakeCurrent();
      } else {
        PutValue(saved_);
      }
      if (box_ != nullptr) {
        box_->SetLinked(false);
      }
      return true;
    }
    return false;
  }

  void Detach() override {
    if (link_ != nullptr) {
      link_->RemoveClient(&dialog_);
    }
    linked_ = false;
  }

 protected:
  LinkedAddon(TLStdEffectDialog& dialog, ToolWindowLink<Value>* link, int box_id, int tool_id,
              int change_message)
      : dialog_(dialog),
        link_(link),
        box_id_(box_id),
        tool_id_(tool_id),
        change_message_(change_message) {}

  // The value the effect holds now.
  virtual Value EffectValue() const = 0;
  // Writes `value` into the effect (its colour function made its own
  // first), shows it in the box and repaints the refresh window.
  virtual void PutValue(const Value& value) = 0;

  void SetBox(ParameterBox* box) {
    box_ = box;
    box_->setEnabled(link_ != nullptr);
  }
  TLStdEffectDialog& Dialog() const { return dialog_; }

 private:
  void BoxClicked(bool double_click) {
    if (link_ == nullptr || box_ == nullptr) {
      return;
    }
    if (double_click || (box_->Linked() && !linked_)) {
      linked_ = true;
      saved_ = EffectValue();
      link_->Show(&dialog_, double_click ? kShowActivated | kShowTakesValue : kShowActivated,
                  saved_);
    } else if (!box_->Linked() && linked_) {
      linked_ = false;
      link_->RemoveClient(&dialog_);
    }
  }

  void TakeCurrent() { PutValue(link_->Current()); }

  TLStdEffectDialog& dialog_;
  ToolWindowLink<Value>* link_;
  int box_id_;
  int tool_id_;
  int change_message_;
  ParameterBox* box_ = nullptr;
  Value saved_{};
  bool linked_ = false;
};

}  // namespace captrix
