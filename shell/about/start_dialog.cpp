/*
 * Builds the start dialog: a question, five radio buttons grouped under the numbers 0 to 4 in
 * kChoices order, a "do not show again" check box and a button box. SetupWindow checks the first
 * choice and puts the product name in the title. done() copies the check box and the checked
 * radio's number into members whenever the dialog closes, on Cancel too. RunAppStartDialog runs
 * the dialog and reports those answers only on OK. The centring helper sees the show event and
 * every other event, so the dialog stays over its owner.
 */
#include "shell/about/start_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "engine/support/resource_strings.h"
#include "resources/string_ids.h"
#include "shell/application/captrix_app.h"
#include "shell/support/qt_text.h"

namespace captrix {
namespace {

namespace sd = start_dialog;

// A control id and its label. The entry's index in kChoices is its choice number.
struct Choice {
  int id;
  const char* text;
};
// In the order of their choice numbers.
constexpr Choice kChoices[] = {
    {sd::kNewRegionId, "Create &New region"},
    {sd::kOpenRegionId, "&Open region from existing file"},
    {sd::kOpenCopyId, "Open region as &Copy"},
    {sd::kOpenSessionId, "Open &Session"},
    {sd::kExitId, "&Exit"},
};

// The words on the other controls.
constexpr const char* kQuestionText = "Would you like to";
constexpr const char* kStartNotAgainText = "&Do not show this dialog again";

}  // namespace

// Follows the constructor's order: the question, the choices, then the check box.
std::vector<std::string_view> TAppStartDialog::ControlTexts() {
  std::vector<std::string_view> texts = {kQuestionText};
  for (const auto& choice : kChoices) {
    texts.emplace_back(choice.text);
  }
  texts.emplace_back(kStartNotAgainText);
  return texts;
}

TAppStartDialog::TAppStartDialog(QWidget* parent, const TVersionInfo& version)
    : TEDialog(parent, sd::kTemplateId),
      centring_(*this),
      version_(version),
      choices_(new QButtonGroup(this)),  // owned by this dialog
      do_not_show_again_(
          new QCheckBox(QString::fromLatin1(kStartNotAgainText), this)) {  // the same
  setWindowTitle(QStringLiteral("Welcome"));
  auto* layout = new QVBoxLayout(this);  // owned by this dialog
  layout->addWidget(new QLabel(QString::fromLatin1(kQuestionText), this));
  for (int index = 0; index < static_cast<int>(std::size(kChoices)); ++index) {
    auto* radio = new QRadioButton(QString::fromLatin1(kChoices[index].text), this);  // the same
    // The index becomes the group id that checkedId() returns in done(), so reordering kChoices
    // renumbers the choices. "Open Session" is 3, for example.
    choices_->addButton(radio, index);
    AddControl(kChoices[index].id, radio);
    layout->addWidget(radio);
  }
  AddControl(sd::kDoNotShowAgainId, do_not_show_again_);
  layout->addWidget(do_not_show_again_);
  layout->addWidget(MakeButtonBox());
}

void TAppStartDialog::showEvent(QShowEvent* event) {
  TEDialog::showEvent(event);
  // Runs after the base handler has shown the dialog.
  centring_.Shown();
}

bool TAppStartDialog::event(QEvent* event) {
  // Sees each event before the base class handles it.
  centring_.Event(*event);
  return TEDialog::event(event);
}

void TAppStartDialog::SetupWindow() {
  // Starts with "Create New region" checked, so done() normally finds a checked button.
  choices_->button(0)->setChecked(true);
  if (const auto product = version_.Query("ProductName")) {
    setWindowTitle(QString::fromStdString(LoadResString(ids::kWelcomeCaption)) +
                   ToQString(*product));
  }
}

void TAppStartDialog::done(int result) {
  // 0 when the box is ticked, 1 when it is left clear.
  show_again_ = do_not_show_again_->isChecked() ? 0 : 1;
  // checkedId() is -1 when nothing is checked, and choice_ then keeps its earlier value, 0 at
  // first.
  if (const int checked = choices_->checkedId(); checked >= 0) {
    choice_ = checked;
  }
  TEDialog::done(result);
}

std::optional<StartDialogAnswer> RunAppStartDialog(QWidget* parent) {
  // A fallback version block for when no application object exists. It is declared before the
  // dialog, so it is destroyed after the dialog that refers to it.
  const TVersionInfo built_in;
  const CaptrixApp* application = Application();
  TAppStartDialog dialog(parent, application != nullptr ? application->Version() : built_in);
  // Any result other than OK, such as Cancel or closing the window, gives no answer.
  if (dialog.Execute() != kIdOkButton) {
    return std::nullopt;
  }
  // The second field is true when "Do not show this dialog again" was ticked.
  return StartDialogAnswer{dialog.Choice(), dialog.ShowAgain() == 0};
}

}  // namespace captrix
