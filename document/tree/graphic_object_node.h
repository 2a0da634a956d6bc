#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include "document/objects/graphic_object.h"
#include "document/tree/tree_object.h"

namespace captrix {

class RegionModel;

// The tree node of one graphic object: it holds one reference on the object
// and knows the region it is shown in. Copies share the object; whoever
// changes it first takes its own copy (TGObject::MakeUnique), so undo
// snapshots and copied nodes cost their nodes only. The region editor adds
// drawing and editing. User-interface thread only.
class TTreeGObject : public TLTreeItem {
 public:
  // No object and no region: a node the tree readers fill in.
  TTreeGObject() { kind_ = tree_kind::kGraphicObject; }
  TTreeGObject(std::string_view name, GObjectRef object, RegionModel* window, std::uint32_t flags);
  // Shares the source's object and region (a null source: neither).
  explicit TTreeGObject(const TTreeGObject* source);
  TTreeGObject(const TTreeGObject& source) : TTreeGObject(&source) {}

  const ClassRecord& ClassId() const override { return classes::TTreeGObject; }

  std::unique_ptr<TTreeObject> Clone() const override;
  // The enclosing group's bounds no longer hold.
  [[nodiscard]] std::unique_ptr<TTreeObject> Unlink() override;

  TGObject* Object() const { return object_.get(); }
  RegionModel* Window() const { return window_; }
  void SetWindow(RegionModel* window) { window_ = window; }
  bool FrameShown() const { return frame_shown_; }

 private:
  GObjectRef object_;
  RegionModel* window_ = nullptr;  // not owned
  bool frame_shown_ = false;
};

// The tree node of a text box: an object node that also knows whether the
// text caret and the selection highlight are on the screen.
// User-interface thread only.
class TTreePageObject : public TTreeGObject {
 public:
  TTreePageObject() { kind_ = tree_kind::kTextBox; }
  TTreePageObject(std::string_view name, GObjectRef object, RegionModel* window,
                  std::uint32_t flags)
      : TTreeGObject(name, std::move(object), window, flags) {
    kind_ = tree_kind::kTextBox;
  }
  explicit TTreePageObject(const TTreePageObject* source) : TTreeGObject(source) {
    kind_ = tree_kind::kTextBox;
  }
  TTreePageObject(const TTreePageObject& source) : TTreePageObject(&source) {}

  const ClassRecord& ClassId() const override { return classes::TTreePageObject; }

  std::unique_ptr<TTreeObject> Clone() const override;

  bool CaretShown() const { return caret_shown_; }
  bool SelectionShown() const { return selection_shown_; }

 private:
  bool caret_shown_ = false;
  bool selection_shown_ = false;
};

// `node` as an object node (text-box nodes included), or null.
TTreeGObject* AsObjectNode(TTreeObject* node);
const TTreeGObject* AsObjectNode(const TTreeObject* node);

}  // namespace captrix
