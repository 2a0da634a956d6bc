#pragma once

#include <QWidget>
#include <array>
#include <string_view>
#include <vector>

#include "engine/color/gradient_images.h"
#include "shell/tool_dialogs/std_tool_dialog.h"
#include "shell/tool_dialogs/tool_messages.h"

namespace captrix {

class TEffectColorBox;
class TFlatGradientDrawer;

// The 4-point gradient window's controls: the preview and the corner
// boxes, left upper, right upper, left lower, right lower.
inline constexpr int kFlatPreviewId = 4101;
inline constexpr std::array<int, 4> kCornerBoxIds = {4102, 4103, 4104, 4105};

// The 4-point gradient tool window: edits the remembered corner colours
// through the colour window, one or more linked corners at a time, shows
// them in a live preview and announces every change to its clients (the
// 4-point gradient effects' dialogs), which read the remembered colours.
// Cancel in the colour window puts back the colours the corners had when
// they were linked (or at its last Apply). Hiding or minimising it unlinks
// the corners. User-interface thread only.
class TFlatGradientDialog final : public TStdToolDialog {
 public:
  using Corners = TLFlatGradientImage::Corners;

  // The remembered colours and the own copy become `colours`; `client`
  // (may be null) is the first client.
  TFlatGradientDialog(QWidget* parent, QWidget* client, const Corners& colours);
  ~TFlatGradientDialog() override;

  // The words on the window's controls: Apply besides OK, Cancel and Help,
  // the preview and the corner boxes being pictures. Its help page lists
  // them.
  static std::vector<std::string_view> ControlTexts() { return {kApplyText}; }

  // The remembered colours and the own copy become `colours`; preview and
  // boxes follow.
  void SetColors(const Corners& colours);
  const Corners& OwnCopy() const { return own_; }
  TFlatGradientDrawer& Preview() const { return *preview_; }
  TEffectColorBox& Box(std::size_t corner) const { return *boxes_[corner]; }

  void NotifyChange() override { PostToClients(kWmFlatGradientChanged, 0, 0); }

 protected:
  bool event(QEvent* event) override;
  void TrackShowCommand(int show_command) override;
  bool EvSysCommand(int sys_command) override;
  void Destroy(int result) override;

 private:
  void CornerBoxMessage(std::size_t corner, bool double_click);
  void ColourWindowMessage(int message, std::intptr_t lparam);
  // The linked corners take the colour window's current colour.
  void TakeColourWindowColour();
  void RepaintBoxes();
  void UnlinkAll();

  TFlatGradientDrawer* preview_ = nullptr;
  std::array<TEffectColorBox*, 4> boxes_{};
  Corners own_{};
};

}  // namespace captrix
