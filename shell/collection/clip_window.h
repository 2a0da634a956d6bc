#pragma once

#include <QFrame>
#include <QString>
#include <cstdint>
#include <string_view>

#include "document/collection/clip_collection.h"
#include "shell/collection/clip_render.h"
#include "shell/collection/style_undo.h"

namespace captrix {

// The client size of a tile in view `mode` (view_mode): Small Info 192 x
// 64, Full Info 128 x 144, Small Icons 64 x 64, Large Icons 128 x 128.
QSize ClipClientSize(std::int32_t mode);

// What a tile writes under or beside its image: "zoom 1:" and the zoom
// factor (twice it in Small Info, whose image is half the size), then
// ", font:" and the size when the sample is text.
QString ClipInfoText(std::int32_t zoom, std::int32_t font_size, std::int32_t mode);

// One style of a collection shown as a tile: its sample rendered once per
// change into a large and a small image, one of which it paints with its
// name and info text as the collection's view mode asks, and its own undo.
// The style belongs to the collection's document and must outlive the
// tile. User-interface thread only.
class TClipWindow final : public QFrame {
 public:
  // Sized for `mode`; not rendered yet.
  TClipWindow(ClipStyle& style, std::int32_t mode, QWidget* parent = nullptr);

  ClipStyle& Style() const { return style_; }
  TGObject* Sample() const { return style_.Sample(); }
  std::uint32_t Background() const { return style_.BackgroundColor(); }
  std::string_view GetName() const { return style_.StyleName(); }
  // Cut to 127 bytes; repaints.
  void SetName(std::string_view name);
  bool IsModified() const { return style_.IsModified(); }
  void SetModified(bool modified) { style_.SetModified(modified); }

  // Takes the mode and its size, keeping both images.
  void SetViewMode(std::int32_t mode);
  // The colour is taken; the images are rendered again at the next paint
  // and the style counts as modified.
  void SetBackground(std::uint32_t color);
  // Renders again at the next paint.
  void InvalidateSample();
  // Renders the images now when they do not show the sample (as the
  // collection's sort needs their zoom) or always with `force`.
  void RenderSample(bool force = false);

  std::int32_t ZoomFactor() const { return samples_.zoom; }
  std::int32_t FontSize() const { return samples_.font_size; }
  const ClipSamples& Samples() const { return samples_; }

  // Records the state before a change (undo_flag and the action).
  void UndoModified(std::uint32_t flags, std::int32_t kind) { undo_.Modified(flags, kind); }
  bool CanUndo() const { return undo_.CanUndo(); }
  bool CanRedo() const { return undo_.CanRedo(); }
  // Each step renders again at once and counts as a change of the style.
  void Undo();
  void Redo();
  void MultiUndo();
  void MultiRedo();
  const StyleUndo& UndoStore() const { return undo_; }

  // Applies the style to the active region's selection (with
  // `paragraph`, also the text sample's paragraph format); a warning beep
  // when there is none.
  void ApplyToSelection(bool paragraph);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void Stepped(bool stepped);

  ClipStyle& style_;
  std::int32_t mode_;
  StyleUndo undo_;
  ClipSamples samples_;
};

}  // namespace captrix
