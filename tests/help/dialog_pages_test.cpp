// Every dialog page of the help names the controls its dialog shows: each
// dialog, tool window, effect dialog and option page is built offscreen and
// its buttons, check and radio buttons, groups and field captions are
// compared with the page's list of controls.
#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QSlider>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "board/kt550/kt550_device.h"
#include "board/older/old_velmora_device.h"
#include "board/playback/playback_context.h"
#include "board/playback/playback_dialog.h"
#include "board/settings/kt550_settings_page.h"
#include "board/settings/roll_settings_page.h"
#include "document/commands/command_dialog_ids.h"
#include "document/objects/graphic_object.h"
#include "document/undo/undo_store.h"
#include "editor/dialogs/align/align_dialog.h"
#include "editor/dialogs/align/alignment_word.h"
#include "editor/dialogs/background/background_choice.h"
#include "editor/dialogs/background/load_background_dialog.h"
#include "editor/dialogs/inspectors/inspector_state.h"
#include "editor/dialogs/inspectors/inspectors.h"
#include "editor/dialogs/new_region/new_region_dialog.h"
#include "editor/dialogs/size/multi_size_dialog.h"
#include "editor/dialogs/size/multi_size_mode.h"
#include "editor/dialogs/size/size_dialog.h"
#include "editor/dialogs/undo/undo_dialog.h"
#include "editor/dialogs/warning/change_tree_ask_dialog.h"
#include "effect_ui/chooser/select_effect_dialog.h"
#include "effect_ui/colour_dialog/new_colour_dialog.h"
#include "effect_ui/effect_dialogs/effect_dialog_builder.h"
#include "effect_ui/effect_dialogs/effect_dialog_table.h"
#include "effect_ui/effect_dialogs/std_effect_dialog.h"
#include "effect_ui/effect_list/effect_list_dialog.h"
#include "effect_ui/flat_gradient_window/flat_gradient_dialog.h"
#include "effect_ui/lighting/sun_dialog.h"
#include "effect_ui/linear_gradient_window/linear_gradient_dialog.h"
#include "effect_ui/texture/texture_dialog.h"
#include "engine/core/class_records.h"
#include "engine/effects/effect.h"
#include "engine/effects/effect_kind_registry.h"
#include "engine/effects/effect_list.h"
#include "engine/effects/effect_tables.h"
#include "engine/support/resource_strings.h"
#include "help/topics/help_topics.h"
#include "resources/string_table.h"
#include "shell/about/about_dialog.h"
#include "shell/about/start_dialog.h"
#include "shell/application/app_settings.h"
#include "shell/dialog_base/e_dialog.h"
#include "shell/fonts/font_dialog.h"
#include "shell/options/general_page.h"
#include "shell/options/option_values.h"
#include "shell/options/property_sheet.h"
#include "shell/options/region_settings_page.h"
#include "shell/options/transparency_page.h"
#include "shell/paragraph/paragraph_dialog.h"
#include "shell/paragraph/paragraph_fields.h"
#include "shell/settings/version_info.h"
#include "shell/tool_dialogs/std_tool_dialog.h"
#include "shell/tool_dialogs/tool_dialog_state.h"
#include "shell/tool_dialogs/tool_messages.h"
#include "shell/widgets/www_control.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/recording_ui_hooks.h"

namespace captrix {
namespace {

// A built dialog and what must outlive it. `window` owns `dialog` (the
// dialog itself, or the settings sheet of a page).
struct Built {
  // Declared before `window`, so members are destroyed in reverse order: the window and its dialog
  // go first and the values the dialog points into are freed only after them.
  std::shared_ptr<void> keep;
  // Owns the top-level widget that is shown: the dialog itself, or the sheet holding a page.
  std::unique_ptr<QWidget> window;
  // Not owning; the widget whose children are searched for words. For a page it is the page and
  // not the sheet, so the sheet's own buttons are left out.
  QWidget* dialog = nullptr;
  // Read from the dialog when it is built and compared with the help topic's id, so a builder
  // filed under the wrong key fails the test.
  int help_id = 0;
};

// Takes the pointer and the help id while `dialog` still holds the object: after the move into
// `window` the unique_ptr is empty. The move into `std::unique_ptr<QWidget>` compiles only for a
// Dialog derived from QWidget.
template <typename Dialog>
Built Own(std::unique_ptr<Dialog> dialog) {
  Built built;
  built.dialog = dialog.get();
  built.help_id = dialog->HelpId();
  built.window = std::move(dialog);
  return built;
}

// An undo store of no steps.
class EmptyUndo final : public TUndo {
 protected:
  // Makes a fresh script of the asked kind on each call; the store itself is never given steps.
  std::unique_ptr<TUndoScript> MakeScript(std::int32_t kind) override {
    return std::make_unique<TUndoScript>(kind);
  }
};

// Everything the option pages edit.
struct PageValues {
  // All four members live in one shared block that `Built::keep` holds, so the pages can point
  // into them for as long as the sheet lives.
  ApplicationSettings settings;
  OldVelmoraDevice older;
  KT550Device kt550;
  // The same cell is handed to whichever page is built; starts at zero.
  int index_cell = 0;
};

// The page made by `add` in a settings sheet of its own.
Built Page(const std::function<TEPropertyPage*(TEPropertySheet&, PageValues&)>& add) {
  // Shared so that the values outlive this function and stay at one address while the sheet holds
  // pointers into them.
  auto values = std::make_shared<PageValues>();
  auto sheet = std::make_unique<TEPropertySheet>(nullptr, QStringLiteral("Settings"), 0);
  // `add` makes the page with the sheet as its parent and returns it; the sheet must exist first,
  // which is why it is made before the call.
  TEPropertyPage* page = add(*sheet, *values);
  sheet->AddPage(page);
  Built built;
  built.keep = values;
  // The page, not the sheet, so only the page's controls are weighed against its help page.
  built.dialog = page;
  built.help_id = page->HelpId();
  built.window = std::move(sheet);
  return built;
}

// The builders of every dialog the help has a page of, by help id.
std::map<int, std::function<Built()>> Builders() {
  // Keyed by help id. With a repeated key an initializer list keeps only the first entry, and
  // `emplace` below never replaces one that is there.
  std::map<int, std::function<Built()>> builders = {
      {command_dialog::kParagraph,
       [] {
         // Shared so the format the dialog points into outlives the dialog, through `keep`.
         auto paragraph = std::make_shared<ParagraphFormat>();
         Built built = Own(std::make_unique<ParagraphDialog>(nullptr, paragraph.get()));
         built.keep = paragraph;
         return built;
       }},
      {font_dialog::kTemplateId,
       [] {
         // One block for the four out-values the font dialog writes through pointers, so a single
         // `keep` holds them all.
         struct Values {
           LOGFONTA font{};
           std::int32_t tilt = 0;
           std::int32_t width = 100;
           std::int32_t step = 100;
         };
         auto values = std::make_shared<Values>();
         // A negative LOGFONT height gives the character height rather than the cell height.
         values->font.lfHeight = -24;
         Built built = Own(std::make_unique<SelectFontExDialog>(
             nullptr, &values->font, &values->tilt, &values->width, &values->step, "Aa"));
         built.keep = values;
         return built;
       }},
      {effect_list_dialog::kTemplateId,
       [] {
         struct Values {
           GObjectRef object = TGObject::Create(2, 0, 0, 40, 30);
           EffectListRef slot = TLNEffectList::AcquireEmpty();
         };
         // The object and the list slot live in `keep`; the dialog gets the object by reference
         // and the slot by address.
         auto values = std::make_shared<Values>();
         Built built = Own(std::make_unique<EffectListDialogO>(nullptr, *values->object,
                                                               &values->slot, 0x00FFFFFF));
         built.keep = values;
         return built;
       }},
      {SelectEffectDialog::kTemplateId,
       [] {
         // The dialog writes the chosen kind through this pointer; it starts at zero.
         auto kind = std::make_shared<std::uint32_t>(0);
         Built built = Own(std::make_unique<SelectEffectDialog>(nullptr, kind.get()));
         built.keep = kind;
         return built;
       }},
      {kColorToolResource,
       [] {
         // The tool window and the modal dialog below are the same class, told apart only by
         // resource id and flags; each must open its own help page.
         return Own(std::make_unique<TNewColorDialog>(nullptr, nullptr, 0, kColorToolResource,
                                                      kToolWindowFlags));
       }},
      {kColorModalResource,
       [] {
         return Own(
             std::make_unique<TNewColorDialog>(nullptr, nullptr, 0, kColorModalResource, 0x21));
       }},
      {kGridColorResource,
       [] { return Own(std::make_unique<TGridColorDialog>(nullptr, 0x00FFFFFF, nullptr)); }},
      {kSunDialogResource,
       [] {
         return Own(
             std::make_unique<TSunDialog>(nullptr, nullptr, ShownLights{0, 135, 25, 100, 10}));
       }},
      {kFlatGradientResource,
       [] {
         return Own(std::make_unique<TFlatGradientDialog>(nullptr, nullptr,
                                                          TFlatGradientDialog::Corners{}));
       }},
      {kTextureDialogResource,
       [] { return Own(std::make_unique<TTextureDialog>(nullptr, nullptr, TextureParams{})); }},
      {kLinearGradientResource,
       [] {
         return Own(std::make_unique<TLinearGradientDialog>(
             nullptr, nullptr, TLinearGradientColorList(0xFF0000, 0x00FF00, 0x0000FF)));
       }},
      {size_dialog::kScreenSizesId,
       [] {
         // The array lives on the heap in `keep`, so the two element addresses passed as width and
         // height stay valid after the lambda returns.
         auto sides = std::make_shared<std::array<std::int32_t, 2>>(std::array{768, 576});
         Built built = Own(std::make_unique<ScreenSizeDialog>(nullptr, &(*sides)[0], &(*sides)[1]));
         built.keep = sides;
         return built;
       }},
      {command_dialog::kResizeObject,
       [] {
         auto sides = std::make_shared<std::array<std::int32_t, 2>>(std::array{100, 80});
         Built built = Own(std::make_unique<SizeDialog>(nullptr, &(*sides)[0], &(*sides)[1], 100,
                                                        80, command_dialog::kResizeObject, false));
         built.keep = sides;
         return built;
       }},
      {size_dialog::kResizeRegionId,
       [] {
         auto sides = std::make_shared<std::array<std::int32_t, 2>>(std::array{720, 576});
         Built built = Own(std::make_unique<TRegionSizeDialog>(nullptr, &(*sides)[0], &(*sides)[1],
                                                               Rect{10, 10, 300, 200}));
         built.keep = sides;
         return built;
       }},
      {undo_dialog::kTemplateId,
       [] {
         struct Values {
           // Held in `Values` because the undo dialog takes the store by reference.
           EmptyUndo store;
           int position = 0;
         };
         auto values = std::make_shared<Values>();
         Built built =
             Own(std::make_unique<TMUndoDialog>(nullptr, values->store, 16, &values->position));
         built.keep = values;
         return built;
       }},
      {align_dialog::kTemplateId, [] { return Own(std::make_unique<TAlignDialog>(nullptr, 3)); }},
      {multi_size_dialog::kTemplateId,
       [] { return Own(std::make_unique<TMultiSizeDialog>(nullptr)); }},
      {new_region_dialog::kTemplateId,
       [] {
         return Own(std::make_unique<TNewRegionDialog>(nullptr, "Region1", 640, 480,
                                                       new_region_dialog::kDefaultResolution));
       }},
      {background_dialog::kTemplateId,
       [] { return Own(std::make_unique<TLoadBackgroundDialog>(nullptr, "sky.tga", 0x11000000)); }},
      {command_dialog::kGroupProperties,
       [] {
         return Own(std::make_unique<TGInspector>(nullptr, command_dialog::kGroupProperties,
                                                  ItemProperties{"Group1", 1, 0}, false));
       }},
      {command_dialog::kObjectProperties,
       [] {
         ObjectProperties shown{{"Rectangle1", 1, 0}, 2, Rect{0, 0, 100, 80}, {}};
         return Own(std::make_unique<TOInspector>(nullptr, command_dialog::kObjectProperties, shown,
                                                  false, [](const ObjectProperties&) {}));
       }},
      {command_dialog::kNewObject,
       [] {
         return Own(std::make_unique<TOInspector>(nullptr, command_dialog::kNewObject,
                                                  ObjectProperties{}, true, InspectorApply{}));
       }},
      {start_dialog::kTemplateId,
       [] {
         auto version = std::make_shared<TVersionInfo>();
         Built built = Own(std::make_unique<TAppStartDialog>(nullptr, *version));
         built.keep = version;
         return built;
       }},
      {command_dialog::kChangeTreeWarning,
       [] { return Own(std::make_unique<ChangeTreeAskDialog>(nullptr)); }},
      {kPlaybackDialogId,
       [] {
         struct Values {
           PlaybackContext context;
           // An unnamed Sleeper whose SleepFor returns at once, so the playback dialog never
           // pauses the test.
           struct : Sleeper {
             void SleepFor(std::chrono::milliseconds) override {}
           } sleeper;
         };
         auto values = std::make_shared<Values>();
         // Set before the dialog is made, since the dialog takes the context by reference.
         values->context.strip_length = 2000;
         values->context.view_length = 720;
         Built built =
             Own(std::make_unique<TPlaybackDialog>(nullptr, values->context, values->sleeper));
         built.keep = values;
         return built;
       }},
      {about_dialog::kTemplateId,
       [] {
         auto version = std::make_shared<TVersionInfo>();
         Built built = Own(std::make_unique<CaptrixAboutDlg>(nullptr, *version));
         built.keep = version;
         return built;
       }},
      {general_page::kTemplateId,
       [] {
         // The page is added to a sheet of its own, as each option page below is.
         return Page([](TEPropertySheet& sheet, PageValues& values) {
           return new GeneralDialog(&sheet, &values.index_cell, values.settings);  // the sheet's
         });
       }},
      {region_settings_page::kTemplateId,
       [] {
         return Page([](TEPropertySheet& sheet, PageValues& values) {
           return new RegionSettingsDialog(&sheet, &values.index_cell);  // the sheet's
         });
       }},
      {transparency_page::kTemplateId,
       [] {
         return Page([](TEPropertySheet& sheet, PageValues& values) {
           return new TranspSettingsDialog(&sheet, &values.index_cell);  // the sheet's
         });
       }},
      {roll_page::kTemplateId,
       [] {
         return Page([](TEPropertySheet& sheet, PageValues& values) {
           return new RollSettingsDialog(&sheet, &values.index_cell, values.older);  // the sheet's
         });
       }},
      {kt550_page::kTemplateId,
       [] {
         return Page([](TEPropertySheet& sheet, PageValues& values) {
           return new KT550SettingsDialog(&sheet, &values.index_cell, values.kt550);  // the sheet's
         });
       }},
  };
  // Each effect kind's dialog gets its help id from its row. An id already in the map keeps its
  // entry, since `emplace` adds nothing for a key it has.
  for (const EffectDialogRow& row : EffectDialogRows()) {
    builders.emplace(row.HelpId(), [&row] {
      // Made anew on each build; the dialog is built over `*effect`, and `keep` holds it until the
      // window is gone.
      std::shared_ptr<TLBaseEffect> effect = CreateEffectByKind(row.kind);
      // The builder returns a raw pointer, taken at once into a unique_ptr so that it is freed
      // with the window.
      std::unique_ptr<TLStdEffectDialog> dialog(BuildEffectDialog(
          row, *effect, QString::fromLatin1(effect->Name()), nullptr, nullptr, 0));
      Built built = Own(std::move(dialog));
      built.keep = effect;
      return built;
    });
  }
  return builders;
}

// Drops mnemonic marks through WithoutMnemonics: "V&ertical To&p" gives "Vertical Top", and "&&"
// gives a single "&".
QString Plain(const QString& words) {
  return QString::fromStdString(WithoutMnemonics(words.toStdString()));
}

// What a control with words on it is to a person: a button (push, check
// or radio), a group, or a field's caption. Controls of one kind and words
// may share a line of the page (two Fit buttons); of two kinds they are two
// things to explain (a group and a choice in it of the same name).
enum class ControlKind { kButton, kGroup, kCaption };

// The words on a dialog's controls: `all` of them, and those a person sees
// and a page must name (`shown`, with the kinds of control that show
// them): buttons but the standard OK, Cancel and Help, check and radio
// buttons, groups' titles and the captions of fields. Other labels (units,
// values, sentences) may be named or not.
struct DialogWords {
  // Raw texts of every control with words, mnemonic marks kept, hidden and standard ones included.
  std::set<QString> all;
  // The set holds kinds, not controls: two buttons reading "Fit" give {kButton}, size 1; a group
  // and a radio button both reading "Fit" give {kGroup, kButton}, size 2.
  std::map<QString, std::set<ControlKind>> shown;
};

// Searches all descendants, since findChildren is recursive by default, so controls inside group
// boxes count too.
DialogWords WordsOf(QWidget& dialog) {
  DialogWords words;
  const auto add = [&](QWidget* control, const QString& text, ControlKind kind, bool must) {
    // A control without words, such as an image button or an empty label, is in neither set.
    if (text.isEmpty()) {
      return;
    }
    words.all.insert(text);
    // The standard buttons are recognised with their marks stripped, so "&OK" and "OK" are both
    // left out of `shown`, while the key stored stays the raw text.
    const QString plain = Plain(text);
    const bool standard = plain == QStringLiteral("OK") || plain == QStringLiteral("Cancel") ||
                          plain == QStringLiteral("Help");
    // Visibility is judged relative to the dialog, so a control hidden by the dialog itself is not
    // required, whatever the top window is doing.
    if (must && !standard && control->isVisibleTo(&dialog)) {
      words.shown[text].insert(kind);
    }
  };
  // QAbstractButton covers push, check, radio and tool buttons alike, all filed as kButton.
  for (auto* button : dialog.findChildren<QAbstractButton*>()) {
    add(button, button->text(), ControlKind::kButton, true);
  }
  for (auto* group : dialog.findChildren<QGroupBox*>()) {
    add(group, group->title(), ControlKind::kGroup, true);
  }
  for (auto* label : dialog.findChildren<QLabel*>()) {
    // Only a label with a buddy is a field's caption and must be named; any other label goes into
    // `all` alone.
    add(label, label->text(), ControlKind::kCaption, label->buddy() != nullptr);
  }
  return words;
}

}  // namespace

class DialogPagesTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once before the first test; class records, strings and effect tables must be in place
  // before any builder makes a dialog.
  void initTestCase() {
    RegisterClassRecords();
    InstallStringTable(&resources::FindString);
    InitEffectTables();
  }

  void everyDialogPageNamesTheControlsItsDialogShows() {
    // Kept for the whole loop, so every dialog below is built and shown while they exist.
    const testing::MemorySettingsStore store;
    const testing::RecordingUiHooks ui;
    // Built once; each entry still makes a new dialog each time it is called.
    const std::map<int, std::function<Built()>> builders = Builders();
    for (const DialogTopic& topic : DialogTopics()) {
      const auto builder = builders.find(topic.id);
      // A page without a builder fails here with its id, rather than throwing as `at` does in the
      // tests below.
      QVERIFY2(builder != builders.end(),
               qPrintable(QStringLiteral("no dialog built for the page of %1").arg(topic.id)));
      // Destroyed at the end of each pass, the window first and then the values it used.
      Built built = builder->second();
      QCOMPARE(built.help_id, topic.id);
      // Words are gathered only once the window is exposed, so the visibility checked is the one
      // the dialog has when open.
      built.window->show();
      QVERIFY(QTest::qWaitForWindowExposed(built.window.get()));
      const DialogWords words = WordsOf(*built.dialog);
      // `operator[]` starts a missing text at zero, so both loops can read any text.
      std::map<QString, std::size_t> named;
      for (const ControlTopic& control : topic.controls) {
        const QString text = QString::fromStdString(control.words);
        // Counted before the check below, so a text the page repeats adds to the count each time.
        ++named[text];
        // Raw comparison: the page must give a control's words exactly as the dialog does,
        // mnemonic marks included.
        QVERIFY2(words.all.contains(text),
                 qPrintable(QStringLiteral("%1 names \"%2\", which its dialog does not have")
                                .arg(QString::fromStdString(topic.caption), text)));
      }
      for (const auto& [shown, kinds] : words.shown) {
        // Example: group "Fit" and radio "Fit" need `named["Fit"]` of 2, and one mention fails;
        // two buttons reading "Fit" need only 1.
        QVERIFY2(named[shown] >= kinds.size(),
                 qPrintable(QStringLiteral("%1 shows %2 kinds of control \"%3\", which its page "
                                           "names %4 times")
                                .arg(QString::fromStdString(topic.caption))
                                .arg(kinds.size())
                                .arg(shown)
                                .arg(named[shown])));
      }
      // Hidden before the next pass, so only one dialog is on screen at a time.
      built.window->hide();
    }
  }

  // A field with a slider beside it is set by either: the page says so
  // of each such field, as many times as the dialog shows sliders.
  void everyPageNamesTheSlidersItsDialogShows() {
    const testing::MemorySettingsStore store;
    const testing::RecordingUiHooks ui;
    const std::map<int, std::function<Built()>> builders = Builders();
    for (const DialogTopic& topic : DialogTopics()) {
      // `at` throws for a missing id; the first test reports such an id by name.
      Built built = builders.at(topic.id)();
      built.window->show();
      QVERIFY(QTest::qWaitForWindowExposed(built.window.get()));
      // Sliders hidden relative to the dialog are not counted.
      const auto sliders = built.dialog->findChildren<QSlider*>();
      const auto shown = std::count_if(sliders.begin(), sliders.end(), [&](const QSlider* slider) {
        return slider->isVisibleTo(built.dialog);
      });
      const auto named = std::count_if(
          topic.controls.begin(), topic.controls.end(), [](const ControlTopic& control) {
            // Case-sensitive: a control text saying only "Slider" is not counted.
            return QString::fromStdString(control.text).contains(QStringLiteral("slider"));
          });
      // Example: a dialog with three visible sliders and a page whose controls mention "slider"
      // twice fails with "shows 3 sliders; its page names 2".
      QVERIFY2(named >= shown, qPrintable(QStringLiteral("%1 shows %2 sliders; its page names %3")
                                              .arg(QString::fromStdString(topic.caption))
                                              .arg(shown)
                                              .arg(named)));
      built.window->hide();
    }
  }

  // Only the Color tool window has boxes linked to it, and Apply to tell
  // them: the pages of the modal Color dialog and of the transparency
  // grid's speak of no linked boxes; the tool window's does.
  void onlyTheColourToolWindowsPageSpeaksOfLinkedBoxes() {
    const testing::MemorySettingsStore store;
    const testing::RecordingUiHooks ui;
    const std::map<int, std::function<Built()>> builders = Builders();
    const std::vector<DialogTopic> topics = DialogTopics();
    // The three dialogs built from the colour classes; only the first is a tool window.
    for (const int id : {kColorToolResource, kColorModalResource, kGridColorResource}) {
      // Not shown: only `all` is read, and `all` ignores visibility.
      Built built = builders.at(id)();
      const bool applies =
          WordsOf(*built.dialog).all.contains(QString::fromLatin1(TStdToolDialog::kApplyText));
      QCOMPARE(applies, id == kColorToolResource);
      const auto page = std::find_if(topics.begin(), topics.end(),
                                     [id](const DialogTopic& topic) { return topic.id == id; });
      QVERIFY(page != topics.end());
      // Gathers the page's own text and every control's text into one string, joined by spaces.
      std::string said = page->text;
      for (const ControlTopic& control : page->controls) {
        said += " " + control.text;
      }
      // Must agree both ways: "linked" present exactly when the dialog has Apply. The search is
      // case-sensitive.
      QVERIFY2((said.find("linked") != std::string::npos) == applies,
               qPrintable(QString::fromStdString(page->caption)));
    }
  }

  // The about box's link holds the web address of the version data the
  // program is built with; its page tells of an address only where there
  // is one.
  void theAboutPageTellsOfTheSiteAsTheBoxShowsIt() {
    const TVersionInfo version;
    // Built directly rather than through the builders, since only its link control is read.
    const CaptrixAboutDlg about(nullptr, version);
    const TEwwwControl* link = nullptr;
    // Keeps the first TEwwwControl found; later ones leave `link` unchanged.
    for (const QWidget* child : about.findChildren<const QWidget*>()) {
      link = link != nullptr ? link : dynamic_cast<const TEwwwControl*>(child);
    }
    QVERIFY(link != nullptr);
    const std::vector<DialogTopic> topics = DialogTopics();
    const auto page = std::find_if(topics.begin(), topics.end(), [](const DialogTopic& topic) {
      return topic.id == about_dialog::kTemplateId;
    });
    QVERIFY(page != topics.end());
    // The check below reads only the first control, so the page must name just one.
    QCOMPARE(page->controls.size(), std::size_t{1});
    const QString said = QString::fromStdString(page->controls.front().text);
    // The phrase must appear exactly when the link's text is empty: "no address stands below" and
    // an empty link go together, and neither may appear alone.
    QCOMPARE(said.contains(QStringLiteral("no address stands below")), link->Text().isEmpty());
  }
};

}  // namespace captrix

// Makes the application object the widgets need, then runs the private slots in turn with
// initTestCase first.
QTEST_MAIN(captrix::DialogPagesTest)
#include "dialog_pages_test.moc"
