#pragma once
// TSettings: the per-user settings of the program on QSettings (organisation
// "Вектран ТАРК России", application "Фиснар"). Value names are matched
// without regard to letter case, so "WTop" finds a value stored as "wTop".
//
// Reading never fails: an absent value, or a store that cannot be read,
// gives nothing and the caller uses its default. Writing reports whether the
// store could be opened for writing; when it could not, nothing is written.

#include <QSettings>
#include <QString>
#include <memory>
#include <optional>

class TSettings {
 public:
  static const QString& Organisation();
  static const QString& Application();

  // The program's own store, or the INI file fileName (tests).
  TSettings();
  explicit TSettings(const QString& fileName);

  // Whether the store exists and can be read; false before anything was
  // ever written.
  bool CanRead() const;

  std::optional<bool> ReadBool(const QString& name) const;
  std::optional<int> ReadInteger(const QString& name) const;
  bool WriteBool(const QString& name, bool value);
  bool WriteInteger(const QString& name, int value);

 private:
  // The stored name that matches name without regard to case.
  std::optional<QString> StoredName(const QString& name) const;
  bool Write(const QString& name, const QVariant& value);
  std::unique_ptr<QSettings> settings_;
};

// Names and defaults of the values the main window keeps.
namespace setting_name {
inline const QString kShowStdToolbar = QStringLiteral("ShowStdToolbar");
inline const QString kTextLabels = QStringLiteral("TextLabels");
// Whether the splash is shown at start-up; true when absent.
inline const QString kShowSplash = QStringLiteral("ShowSplash");
inline const QString kFullScreen = QStringLiteral("FullScreen");
inline const QString kLeft = QStringLiteral("wLeft");
inline const QString kTop = QStringLiteral("wTop");
inline const QString kWidth = QStringLiteral("wWidth");
inline const QString kHeight = QStringLiteral("wHeight");
}  // namespace setting_name
