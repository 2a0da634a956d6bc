#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fonts/font_types.h"
#include "shell/dialog_base/e_dialog.h"

class QComboBox;
class QLineEdit;
class QListWidget;

namespace captrix {

class TFontExample;
class TIntEdit;

// The template of the font dialog with scripts, and its controls.
namespace font_dialog {
inline constexpr int kTemplateId = 2101;
inline constexpr int kFaceListId = 2102;
inline constexpr int kStyleListId = 2103;
inline constexpr int kScriptListId = 2104;
inline constexpr int kSizeId = 2105;
inline constexpr int kTiltId = 2106;
inline constexpr int kWidthId = 2107;
inline constexpr int kStepId = 2108;
inline constexpr int kSampleId = 2109;

inline constexpr std::int32_t kMinSize = 8;
inline constexpr std::int32_t kMaxSize = 256;
inline constexpr std::int32_t kMinTilt = -60;
inline constexpr std::int32_t kMaxTilt = 60;
inline constexpr std::int32_t kMinPercent = 10;
inline constexpr std::int32_t kMaxPercent = 999;
// The sample edit takes 79 characters (80 with the terminator).
inline constexpr int kSampleLimit = 79;
}  // namespace font_dialog

// The font dialog with scripts (template 2101): a TrueType face, its style
// and script, the size in points and the system's own slant ("Tilt"),
// width and advance ("Step") percentages, with a preview drawn by the
// engine. It edits the caller's font and three numbers in place, as the
// user goes: a caller that must discard them on Cancel passes copies.
// Faces, styles and scripts come from the installed font catalog. Help
// opens topic 2101. User-interface thread only.
class SelectFontExDialog final : public TEDialog {
 public:
  // The four values are the caller's and must outlive the dialog; a null
  // or empty `sample` keeps the preview's own text.
  SelectFontExDialog(QWidget* parent, LOGFONTA* font, std::int32_t* tilt, std::int32_t* width,
                     std::int32_t* step, const char* sample);
  // With a text box's letters as the sample (see TFontExample::SetLetters);
  // empty letters keep the preview's own text.
  SelectFontExDialog(QWidget* parent, LOGFONTA* font, std::int32_t* tilt, std::int32_t* width,
                     std::int32_t* step, std::u32string_view letters);

  TFontExample& Preview() const { return *preview_; }

  // The words on the dialog's controls, in the order it shows them; its
  // help page lists them.
  static std::vector<std::string_view> ControlTexts();

 protected:
  void SetupWindow() override;

 private:
  // The notices of the lists, the edits and the sample.
  void FaceChanged();
  void StyleChanged();
  void ScriptChanged();
  void ValueChanged(int id);
  void SampleChanged();

  // Refills the script list (selecting the font's character set) and the
  // style list of the selected face in `charset`; each selects its first
  // entry when nothing matched. Answers whether a script matched.
  bool FillScripts();
  void FillStyles(std::uint8_t charset);
  // Takes the font of the selected style and script; the font keeps its
  // character set.
  void TakeStyleKeepingCharset();
  // After a change of the font: its height from the size edit, the preview
  // repainted and the sample shown again.
  void TakeHeightAndRepaint();
  // Puts the preview's text into the sample field as the preview reads it,
  // in its font's code page (its letters, when it draws letters), so that
  // both show the same letters.
  void ShowSample();
  std::string SelectedFace() const;
  std::string SelectedStyle() const;
  std::string SelectedScript() const;

  LOGFONTA* font_;
  std::int32_t* tilt_;
  std::int32_t* width_;
  std::int32_t* step_;
  QListWidget* faces_;
  QListWidget* styles_;
  QComboBox* scripts_;
  TIntEdit* size_;
  TIntEdit* tilt_edit_;
  TIntEdit* width_edit_;
  TIntEdit* step_edit_;
  QLineEdit* sample_;
  TFontExample* preview_;
};

// Runs the font dialog modally on the caller's font and numbers (this
// platform always has scripts); true when it closed with OK.
bool RunFontDialog(QWidget* parent, LOGFONTA* font, std::int32_t* tilt, std::int32_t* width,
                   std::int32_t* step, const char* sample);
// The same with a text box's letters as the sample.
bool RunFontDialogOnLetters(QWidget* parent, LOGFONTA* font, std::int32_t* tilt,
                            std::int32_t* width, std::int32_t* step, std::u32string_view letters);

}  // namespace captrix
