#pragma once

#include <QImage>
#include <QWidget>
#include <deque>
#include <memory>
#include <string>

#include "engine/effects/texture_effects.h"
#include "shell/commands/posted_message.h"

namespace captrix {

class TTextureControlThread;

// The preview's "Apply" command to its parent.
inline constexpr int kTextureApplyCommand = 1910;

// The texture window's preview. Its worker loads the texture and draws the
// pictures; pictures and load reports come back by queued calls, so the
// control only ever paints a finished picture. Without a worker it shows
// the 3D face colour. User-interface thread only.
class TTextureDrawer : public QWidget {
 public:
  // A preview of a fixed `size`.
  TTextureDrawer(QWidget* parent, int id, QSize size);
  ~TTextureDrawer() override;

  // Passed on to the worker.
  void SetRequest(const TextureParams& params);
  void SetFileName(const std::string& file_name);
  void SetFlags(std::uint32_t flags);
  // The file name of the texture loaded last ("" for the built-in one).
  const std::string& GetTextureFileName() const { return loaded_name_; }
  // The file name the oldest load report not yet taken was about: each
  // report posted to the parent leaves one, in order. "" when none is left.
  std::string TakeReportedName();
  const QImage& Picture() const { return picture_; }
  bool HasWorker() const { return worker_ != nullptr; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void TakeReport(int result, const std::string& file_name);

  std::string loaded_name_;
  std::deque<std::string> reported_names_;
  QImage picture_;
  std::unique_ptr<TTextureControlThread> worker_;
};

// The preview as the texture window's control: a double click, or "Apply"
// on the right button's menu, sends the dialog the Apply command.
class TTextureControl final : public TTextureDrawer {
 public:
  using TTextureDrawer::TTextureDrawer;

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace captrix
