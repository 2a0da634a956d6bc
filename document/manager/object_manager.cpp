#include "document/manager/object_manager.h"

#include <utility>

namespace captrix {

TTreeObjectManager::TTreeObjectManager(RegionModel* window, TreeBoxView* box)
    : TTreeManager(box, std::make_unique<TTreeGGroup>("", window, tree_flag::kState1)),
      window_(window) {}

void TTreeObjectManager::SetRoot(std::unique_ptr<TTreeGroup> root) {
  TTreeManager::SetRoot(std::move(root));
  if (TTreeGGroup* graphic_root = GraphicRoot(); graphic_root != nullptr) {
    graphic_root->SetRegionWindow(window_);
  }
}

TTreeGGroup* TTreeObjectManager::GraphicRoot() const {
  TTreeGroup* root = Root();
  return root != nullptr && root->IsA(classes::TTreeGGroup) ? static_cast<TTreeGGroup*>(root)
                                                            : nullptr;
}

void TTreeObjectManager::MarkTreeObjects() const {
  if (const TTreeGGroup* root = GraphicRoot(); root != nullptr) {
    root->MarkObjectsForSaving();
  }
}

}  // namespace captrix
