/*
 * Builds the about box: the window icon in a left column, then one label per version-block value,
 * a site caption, a link control and an OK button. The constructor gives each value label a
 * fallback text and registers it under its id with AddControl. SetupWindow later overwrites a
 * label through SetItemText only when the version block answers that value's query, so missing
 * values keep their fallback. The dialog reads the version block by reference, which is why it
 * must outlive the dialog.
 */
#include "shell/about/about_dialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>
#include <string>

#include "engine/support/resource_strings.h"
#include "resources/string_ids.h"
#include "shell/support/qt_text.h"
#include "shell/widgets/www_control.h"

namespace captrix {
namespace {

namespace ad = about_dialog;

// The controls filled from the version block, with the text each shows
// when the block lacks its value.
struct ValueControl {
  int id;
  const char* text;
};
// In display order, top to bottom. Each text shows only until SetupWindow finds the matching
// version value.
constexpr ValueControl kValueControls[] = {
    {ad::kProductId, "Captrix"},
    {ad::kVersionId, "Version"},
    {ad::kCompanyId, "Company"},
    {ad::kCopyrightId, "Copyright"},
    {ad::kTechSupportId, "Technical support"},
    {ad::kSpecialThanksId, "Special thanks"},
};

// The caption above the link to the web site.
constexpr const char* kSiteCaption = "For more information please visit our site";

}  // namespace

// Lists just the site caption, since the value labels' words are fallbacks the version block
// normally replaces.
std::vector<std::string_view> CaptrixAboutDlg::ControlTexts() {
  return {kSiteCaption};
}

CaptrixAboutDlg::CaptrixAboutDlg(QWidget* parent, const TVersionInfo& version)
    : TEDialog(parent, ad::kTemplateId), version_(version) {
  setWindowTitle(QStringLiteral("About"));
  auto* layout = new QGridLayout(this);  // owned by this dialog
  auto* icon = new QLabel(this);         // owned by this dialog
  icon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
  // The icon spans three grid rows in column 0, and the texts and buttons sit in column 1 beside
  // it.
  layout->addWidget(icon, 0, 0, 3, 1, Qt::AlignTop);
  auto* texts = new QVBoxLayout;  // owned by the grid
  layout->addLayout(texts, 0, 1);
  for (const ValueControl& control : kValueControls) {
    auto* label = new QLabel(QString::fromLatin1(control.text), this);  // owned by this dialog
    AddControl(control.id, label);
    texts->addWidget(label);
  }
  texts->addWidget(new QLabel(QString::fromLatin1(kSiteCaption), this));
  // When the block has no site, the link control gets an empty text.
  const auto site = version_.Query("HTTPsite");
  // Registers itself with this dialog as control 22009.
  texts->addWidget(new TEwwwControl(this, ad::kWebSiteId, site ? ToQString(*site) : QString()));
  layout->addWidget(MakeButtonBox(QDialogButtonBox::Ok), 1, 1);
}

void CaptrixAboutDlg::SetupWindow() {
  if (const auto product = version_.Query("ProductName")) {
    SetItemText(ad::kProductId, ToQString(*product));
    // The title becomes the caption resource followed by the product name. Without a product name,
    // the title stays the "About" set in the constructor.
    setWindowTitle(QString::fromStdString(LoadResString(ids::kAboutCaption)) + ToQString(*product));
  }
  if (const auto product_version = version_.Query("ProductVersion")) {
    // The version line is the prefix resource followed by the value, e.g. the prefix and "2.1".
    SetItemText(ad::kVersionId, QString::fromStdString(LoadResString(ids::kVersionPrefix)) +
                                    ToQString(*product_version));
  }
  // Values shown as they are, with no prefix. Each row pairs a version-block key with the control
  // that shows it.
  const std::pair<const char*, int> plain_values[] = {
      {"CompanyName", ad::kCompanyId},
      {"LegalCopyright", ad::kCopyrightId},
      {"TechSupport", ad::kTechSupportId},
      {"SpecialThanks", ad::kSpecialThanksId},
  };
  for (const auto& [name, id] : plain_values) {
    // A value the block lacks leaves that label's fallback text.
    if (const auto value = version_.Query(name)) {
      SetItemText(id, ToQString(*value));
    }
  }
}

}  // namespace captrix
