/*
 * Reads and writes the program's settings in an INI file: either the per-user file named by
 * Organisation and Application, or a given file. Names are matched without regard to case through
 * StoredName, so a read finds a key however it was spelt and a write keeps one spelling per name.
 * A read yields nullopt when the file reports an error, when the name is absent or when the value
 * does not parse.
 */
#include "app/settings.h"

#include <QFileInfo>

const QString& TSettings::Organisation() {
  static const QString name = QStringLiteral("Вектран ТАРК России");
  return name;
}

const QString& TSettings::Application() {
  static const QString name = QStringLiteral("Фиснар");
  return name;
}

TSettings::TSettings()
    : settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                            Organisation(), Application())) {}

TSettings::TSettings(const QString& fileName)
    : settings_(std::make_unique<QSettings>(fileName, QSettings::IniFormat)) {}

bool TSettings::CanRead() const {
  // A missing file counts as unreadable even when the status shows no error.
  return settings_->status() == QSettings::NoError && QFileInfo::exists(settings_->fileName());
}

std::optional<QString> TSettings::StoredName(const QString& name) const {
  if (settings_->status() != QSettings::NoError) return std::nullopt;
  const QStringList keys = settings_->allKeys();
  for (const QString& key : keys)
    if (key.compare(name, Qt::CaseInsensitive) == 0) return key;
  return std::nullopt;
}

std::optional<bool> TSettings::ReadBool(const QString& name) const {
  const auto key = StoredName(name);
  if (!key) return std::nullopt;
  const QVariant v = settings_->value(*key);
  const QString text = v.toString().trimmed().toLower();
  // Accepts "true" or "false" in any case and with surrounding spaces, or an integer where any
  // nonzero value is true; "yes" gives nullopt.
  if (text == QLatin1String("true")) return true;
  if (text == QLatin1String("false")) return false;
  bool ok = false;
  const int n = text.toInt(&ok);
  if (!ok) return std::nullopt;
  return n != 0;
}

std::optional<int> TSettings::ReadInteger(const QString& name) const {
  const auto key = StoredName(name);
  if (!key) return std::nullopt;
  bool ok = false;
  const int n = settings_->value(*key).toString().trimmed().toInt(&ok);
  if (!ok) return std::nullopt;
  return n;
}

bool TSettings::Write(const QString& name, const QVariant& value) {
  if (!settings_->isWritable() || settings_->status() != QSettings::NoError) return false;
  // One value per name whatever its case: an older spelling is replaced.
  if (const auto key = StoredName(name); key && *key != name) settings_->remove(*key);
  settings_->setValue(name, value);
  // sync writes to the file at once, and the status after it tells whether that worked.
  settings_->sync();
  return settings_->status() == QSettings::NoError;
}

bool TSettings::WriteBool(const QString& name, bool value) { return Write(name, value); }
bool TSettings::WriteInteger(const QString& name, int value) { return Write(name, value); }
