#pragma once

#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

#include "engine/effects/texture_effects.h"
#include "shell/tool_dialogs/std_tool_dialog.h"
#include "shell/tool_dialogs/tool_messages.h"

class QButtonGroup;
class QLineEdit;

namespace captrix {

class TTextureControl;

// The texture window's controls.
inline constexpr int kTextureNameId = 6902;
inline constexpr int kTextureBrowseId = 6903;
inline constexpr int kTexturePreviewId = 6921;

// The texture window: the texture's file, typed or chosen with Browse and loaded by
// the preview's worker, and its placement in each direction, with a live
// preview. It edits the process-wide remembered texture settings and tells
// its clients after every change; they read the settings back.
// User-interface thread only.
class TTextureDialog final : public TStdToolDialog {
 public:
  // The remembered settings become `params`; `client` (may be null) is the
  // first client.
  TTextureDialog(QWidget* parent, QWidget* client, const TextureParams& params);

  // The words on the window's controls, in the order it shows them; its
  // help page lists them.
  static std::vector<std::string_view> ControlTexts();
  ~TTextureDialog() override;

  // Takes `params` as the remembered settings: the preview and the radios
  // follow, and the clients are told. The name shown follows the preview's
  // load report.
  void SetParams(const TextureParams& params);
  // Posts the texture-changed notice to every client.
  void NotifyClients();
  void NotifyChange() override { NotifyClients(); }

  // A placement radio was clicked.
  void RadioClicked();
  // Browse: the file chosen goes to the preview, which loads it.
  void Browse();
  // Enter in the name field: the file typed goes to the preview, which
  // loads it (a name without a folder from the textures' folder); a file
  // that cannot be read is told as one chosen with Browse, and the field
  // shows the texture kept. Nothing typed keeps the texture.
  void TakeTypedName();
  // The preview's load report: a texture loaded is remembered and shown;
  // a file that could not be read is told in an information box.
  void LoadReported(int result);

  TTextureControl& Preview() const { return *preview_; }

 protected:
  void SetupWindow() override;
  void Destroy(int result) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  // Checks one radio of each group from `flags`, then reads the remembered
  // flags back from them.
  void CheckRadios(std::uint32_t flags);
  std::uint32_t FlagsFromRadios() const;

  QLineEdit* name_ = nullptr;
  QButtonGroup* horizontal_ = nullptr;
  QButtonGroup* vertical_ = nullptr;
  TTextureControl* preview_ = nullptr;
};

// The one texture window, or null.
TTextureDialog* OpenTextureDialog();
// Forgets `dialog` when it is the open one.
void ForgetTextureDialog(const TTextureDialog* dialog);

// Shows the texture window for `client` (may be null). `params` (may be
// null) are taken when bit 1 of `flags` is set, or when the option
// "ChangeToolStateByDblClk" is off and the window is missing or hidden;
// the client joins its list; bit 0 shows it normally and activated, else
// minimised. The window, or null when none could be made.
TTextureDialog* ShowTextureDialog(QWidget* client, int flags, const TextureParams* params);
// Takes `client` off the open window's list.
void RemoveTextureClient(QWidget* client);
// The remembered settings while the window is open, else zeros.
TextureParams GetTextureParams();
// The remembered file name.
std::string GetTextureFileName();

}  // namespace captrix
