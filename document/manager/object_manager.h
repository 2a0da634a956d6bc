#pragma once

#include <memory>

#include "document/streams/used_list.h"
#include "document/tree/graphic_group.h"
#include "document/tree/tree_manager.h"
#include "engine/vector/ai_symbol.h"
#include "platform/storage/compound_storage.h"

namespace captrix {

class RegionModel;
class TLFont;
class TLNEffectList;

// A region's object manager: the tree manager of the region's graphic
// groups and object nodes, which it keeps shown in the region, and the
// keeper of the tree's two streams in the region file.
// User-interface thread only.
class TTreeObjectManager : public TTreeManager {
 public:
  // An empty root group shown in `window` (not owned).
  explicit TTreeObjectManager(RegionModel* window, TreeBoxView* box = nullptr);

  // The new tree and every node in it are shown in this manager's region.
  void SetRoot(std::unique_ptr<TTreeGroup> root) override;
  // The undo list dialogs open over the active window.
  WindowHandle GetWindow() override { return nullptr; }

  RegionModel* Window() const { return window_; }
  // The root when it is a graphic group, else null.
  TTreeGGroup* GraphicRoot() const;

  // Before a save: the object of every object node of the tree gets saved
  // index 1, so that the object list holds exactly these.
  void MarkTreeObjects() const;

  // The tree's streams ("Manager Object Stream" and "Manager Tree Stream")
  // in the storage of a region (document/files/records/manager_streams.cpp).
  // Saving numbers the tree's objects and writes each once; reading builds
  // a new tree whose object nodes share the objects read, and puts it in
  // place only when both streams were read whole. Failures are raised as
  // StorageFailure or FormatFailure (a null storage: hr::kPointer).
  void WriteStreams(Storage* storage) const;
  void ReadStreams(Storage* storage);
  // Adds what the tree's objects use to the lists.
  void CollectResources(UsedList<TLFont>& fonts, UsedList<TLNEffectList>& lists,
                        UsedList<AISymbol>& symbols) const;

 private:
  RegionModel* window_;
};

}  // namespace captrix
