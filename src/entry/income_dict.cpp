/*
 * Reads the income code dictionary from its XML text into entries that keep every attribute as
 * text, and turns those texts into numbers and flags on request. Read walks a strict two-level
 * tree, with Income elements each holding Deduction elements. IncomeDictionary reads the built-in
 * resource into a static on first use.
 */
#include "entry/income_dict.h"

#include <QFile>
#include <QXmlStreamReader>

// Outside any namespace, as the resource's registration function is.
static void InitIncomeDictResource() { Q_INIT_RESOURCE(income_dict); }

namespace {

// Only the exact text "True" counts; "true", "TRUE" or a blank all read false.
bool IsTrue(const QString& text) { return text == QLatin1String("True"); }

// A whole number of the dictionary; a blank (or anything else) reads 0.
int Whole(const QString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  return ok ? value : 0;
}

QString Attribute(const QXmlStreamReader& xml, const char* name) {
  return xml.attributes().value(QLatin1String(name)).toString();
}

}  // namespace

TDeductionRule TDeductCodeEntry::Rule() const {
  TDeductionRule rule;
  rule.Visible = IsTrue(Visible);
  rule.Enabled = IsTrue(Enabled);
  rule.Equivalent = IsTrue(Equivalent);
  // MaxSum is parsed with '.' as the decimal separator; a text Money cannot parse gives a default
  // Money.
  rule.MaxSum = Money::Parse(MaxSum.toStdString(), '.').value_or(Money());
  // A blank or non-numeric Stav gives a percent of 0.
  rule.Percent = static_cast<uint16_t>(Whole(Stav));
  return rule;
}

int TIncomeCodeEntry::Rate() const { return Whole(Stav); }

const TDeductCodeEntry* TIncomeCodeEntry::FindDeduction(const QString& code) const {
  for (const TDeductCodeEntry& d : Deductions)
    if (d.Code == code) return &d;
  return nullptr;
}

const TIncomeCodeEntry* TIncomeDict::FindIncome(const QString& code) const {
  for (const TIncomeCodeEntry& i : incomes_)
    if (i.Code == code) return &i;
  return nullptr;
}

std::optional<TIncomeDict> TIncomeDict::Read(const QByteArray& text) {
  // Text after the first zero byte is ignored, so a resource padded with zero bytes still parses.
  const qsizetype end = text.indexOf('\0');
  QXmlStreamReader xml(end < 0 ? text : text.left(end));
  // An element other than Income under the root, or other than Deduction under an Income, rejects
  // the whole dictionary.
  if (!xml.readNextStartElement() || xml.name() != QLatin1String("IncomeDict")) return std::nullopt;
  TIncomeDict dict;
  while (xml.readNextStartElement()) {
    if (xml.name() != QLatin1String("Income")) return std::nullopt;
    TIncomeCodeEntry income;
    income.Stav = Attribute(xml, "Stav");
    income.Code = Attribute(xml, "Code");
    income.Name = Attribute(xml, "Name");
    income.SaleDate = Attribute(xml, "SaleDate");
    while (xml.readNextStartElement()) {
      if (xml.name() != QLatin1String("Deduction")) return std::nullopt;
      TDeductCodeEntry d;
      d.Code = Attribute(xml, "Code");
      d.Name = Attribute(xml, "Name");
      d.Stav = Attribute(xml, "Stav");
      d.Visible = Attribute(xml, "Visible");
      d.Enabled = Attribute(xml, "Enabled");
      d.Equivalent = Attribute(xml, "Equivalent");
      d.MaxSum = Attribute(xml, "MaxSum");
      income.Deductions.push_back(std::move(d));
      // Skips to the end of the Deduction, so the next read finds its sibling or the end of the
      // Income.
      xml.skipCurrentElement();
    }
    dict.incomes_.push_back(std::move(income));
  }
  while (!xml.atEnd()) xml.readNext();
  if (xml.hasError()) return std::nullopt;
  return dict;
}

const TIncomeDict& IncomeDictionary() {
  // The lambda runs only once, on the first call.
  static const TIncomeDict dict = [] {
    // The resource lives in a static library; register it explicitly so that
    // the linker keeps it whatever links the library.
    InitIncomeDictResource();
    QFile file(QStringLiteral(":/dict/IncomeDict.xml"));
    std::optional<TIncomeDict> read;
    if (file.open(QIODevice::ReadOnly)) read = TIncomeDict::Read(file.readAll());
    // qFatal ends the program, so callers never receive a missing dictionary.
    if (!read) qFatal("The income code dictionary built into the program cannot be read");
    return *read;
  }();
  return dict;
}
