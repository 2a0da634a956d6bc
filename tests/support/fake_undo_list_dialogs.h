#pragma once

#include <memory>
#include <string>
#include <vector>

#include "document/undo/undo_list_dialog.h"

namespace captrix::testing {

// Makes undo list dialogs that answer as told: the result of Execute and the
// position chosen. Installs itself for its lifetime.
class FakeUndoListDialogFactory final : public UndoListDialogFactory {
 public:
  struct Request {
    std::string kind;  // "undo" or "redo"
    int undo_level;    // -1 for the redo list
    int position;      // the position going in
  };

  FakeUndoListDialogFactory() { InstallUndoListDialogFactory(this); }
  ~FakeUndoListDialogFactory() override { InstallUndoListDialogFactory(nullptr); }
  FakeUndoListDialogFactory(const FakeUndoListDialogFactory&) = delete;
  FakeUndoListDialogFactory& operator=(const FakeUndoListDialogFactory&) = delete;

  std::unique_ptr<UndoListDialog> MakeMultiUndoDialog(WindowHandle /*parent*/,
                                                      const TUndo& /*store*/, int undo_level,
                                                      int& position) override {
    requests.push_back({"undo", undo_level, position});
    return std::make_unique<Dialog>(*this, position);
  }
  std::unique_ptr<UndoListDialog> MakeMultiRedoDialog(WindowHandle /*parent*/,
                                                      const TUndo& /*store*/,
                                                      int& position) override {
    requests.push_back({"redo", -1, position});
    return std::make_unique<Dialog>(*this, position);
  }

  int result = 1;  // what Execute answers
  int chosen = 0;  // the position written on OK
  std::vector<Request> requests;

 private:
  class Dialog final : public UndoListDialog {
   public:
    Dialog(FakeUndoListDialogFactory& factory, int& position)
        : factory_(factory), position_(position) {}
    int Execute() override {
      if (factory_.result == 1) {
        position_ = factory_.chosen;
      }
      return factory_.result;
    }

   private:
    FakeUndoListDialogFactory& factory_;
    int& position_;
  };
};

}  // namespace captrix::testing
