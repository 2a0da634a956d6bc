#include "platform/qt/qt_settings_store.h"

#include <QByteArray>
#include <QEvent>
#include <QVariant>

#include "platform/storage/atomic_file.h"

namespace captrix {
namespace {

// QSettings whose own writes of its file, at the turn of the event loop
// after a change, are writes under way: a process that ends at once (a
// signalled batch run) waits for one that has begun, and none begins after
// that, so that no half-written file or lock file is left behind.
class GatedSettings final : public QSettings {
 public:
  using QSettings::QSettings;

 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::UpdateRequest) {
      const WriteUnderWay under_way;
      if (!under_way) {
        return true;  // the process is ending
      }
      return QSettings::event(event);
    }
    return QSettings::event(event);
  }
};

constexpr char kDwordTag[] = "dword:";
constexpr char kStringTag[] = "sz:";

QString KeyOf(std::string_view section, std::string_view name) {
  return QStringLiteral("Settings/") +
         QString::fromUtf8(section.data(), static_cast<qsizetype>(section.size())) + '/' +
         QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// The stored text of a tagged value, or nothing when the value is absent,
// binary or carries another tag.
std::optional<QString> TaggedText(const QSettings& settings, const QString& key,
                                  QLatin1StringView tag) {
  const QVariant value = settings.value(key);
  if (!value.isValid() || value.typeId() == QMetaType::QByteArray) {
    return std::nullopt;
  }
  const QString text = value.toString();
  if (!text.startsWith(tag)) {
    return std::nullopt;
  }
  return text.mid(tag.size());
}

}  // namespace

QtSettingsStore::QtSettingsStore(const QString& company, const QString& product)
    : settings_(std::make_unique<GatedSettings>(company, product)) {}

QtSettingsStore::QtSettingsStore(const QString& ini_file_path)
    : settings_(std::make_unique<GatedSettings>(ini_file_path, QSettings::IniFormat)) {}

QtSettingsStore::~QtSettingsStore() {
  const WriteUnderWay under_way;
  if (!under_way) {
    // The process is ending: the changes go with it rather than a write
    // begin that cannot finish.
    [[maybe_unused]] QSettings* const abandoned = settings_.release();
    return;
  }
  settings_->sync();
}

std::optional<std::uint32_t> QtSettingsStore::ReadDword(std::string_view section,
                                                        std::string_view name) const {
  const auto text = TaggedText(*settings_, KeyOf(section, name), QLatin1StringView(kDwordTag));
  if (!text) {
    return std::nullopt;
  }
  bool ok = false;
  const uint value = text->toUInt(&ok, 16);
  if (!ok) {
    return std::nullopt;
  }
  return value;
}

std::optional<std::string> QtSettingsStore::ReadString(std::string_view section,
                                                       std::string_view name) const {
  const auto text = TaggedText(*settings_, KeyOf(section, name), QLatin1StringView(kStringTag));
  if (!text) {
    return std::nullopt;
  }
  return text->toStdString();
}

std::optional<std::vector<std::uint8_t>> QtSettingsStore::ReadBinary(std::string_view section,
                                                                     std::string_view name) const {
  const QVariant value = settings_->value(KeyOf(section, name));
  if (value.typeId() != QMetaType::QByteArray) {
    return std::nullopt;
  }
  const QByteArray bytes = value.toByteArray();
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

void QtSettingsStore::WriteDword(std::string_view section, std::string_view name,
                                 std::uint32_t value) {
  settings_->setValue(KeyOf(section, name),
                      QLatin1StringView(kDwordTag) + QString::number(value, 16));
}

void QtSettingsStore::WriteString(std::string_view section, std::string_view name,
                                  std::string_view value) {
  settings_->setValue(KeyOf(section, name),
                      QLatin1StringView(kStringTag) +
                          QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
}

void QtSettingsStore::WriteBinary(std::string_view section, std::string_view name,
                                  const std::vector<std::uint8_t>& value) {
  settings_->setValue(KeyOf(section, name), QByteArray(reinterpret_cast<const char*>(value.data()),
                                                       static_cast<qsizetype>(value.size())));
}

void QtSettingsStore::Sync() {
  const WriteUnderWay under_way;
  if (under_way) {
    settings_->sync();
  }
}

}  // namespace captrix
