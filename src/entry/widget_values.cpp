#include "entry/widget_values.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

#include <QPalette>
#include <QWidget>

#include "base/cp1251.h"
#include "base/date_time.h"

QString FromCp1251(const std::string& text) { return QString::fromStdString(cp1251::ToUtf8(text)); }

std::string ToCp1251(const QString& text) { return cp1251::FromUtf8(text.toStdString()); }

QString MoneyText(Money value) {
  return QString::fromStdString(value.ToStoredText()).replace(QLatin1Char('.'), QLatin1Char(','));
}

Money MoneyOfText(const QString& text) {
  return Money::Parse(text.trimmed().toStdString(), ',').value_or(Money());
}

QDate ToQDate(double day) {
  int y = 0, m = 0, d = 0;
  dates::DecodeDate(day, y, m, d);
  return QDate(y, m, d);
}

double FromQDate(const QDate& date) { return dates::EncodeDate(date.year(), date.month(), date.day()); }

void SetWhite(QWidget* field, bool white) {
  QPalette p = field->palette();
  p.setColor(QPalette::Base, white ? QColor(Qt::white) : field->palette().color(QPalette::Window));
  field->setPalette(p);
}

void SetInputEnabled(QWidget* field, bool enabled) {
  field->setEnabled(enabled);
  SetWhite(field, enabled);
}

TYesNoButtons AddYesNoRow(QDialog* dialog, QBoxLayout* layout, const char* yesName, bool enterMeansYes) {
  auto* row = new QHBoxLayout();
  row->addStretch();
  auto* yes = new QPushButton(QStringLiteral("Да"), dialog);
  yes->setObjectName(QString::fromLatin1(yesName));
  yes->setDefault(true);
  auto* no = new QPushButton(QStringLiteral("Нет"), dialog);
  no->setObjectName(QStringLiteral("bnCansel"));
  if (enterMeansYes) no->setAutoDefault(false);
  row->addWidget(yes);
  row->addWidget(no);
  layout->addLayout(row);
  return {yes, no};
}
