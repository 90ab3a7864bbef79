/*
 * Loads the inspection list and the currency rate table from XML into plain structs, and looks up
 * rates in the table. Each loader reads the whole file, skips to the document element and walks
 * its children with QXmlStreamReader. It then reads to the end, so an error anywhere in the file
 * makes the result nullopt. Lookups are linear scans in file order.
 */
#include "entry/reference_files.h"

#include <QFile>
#include <QXmlStreamReader>
#include <cmath>

#include "base/date_time.h"

namespace {

// Reads the whole file; nullopt when it cannot be read.
std::optional<QByteArray> ReadAll(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
}

// Skips to the document element; false when there is none.
bool ToDocumentElement(QXmlStreamReader& xml) {
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) return true;
  }
  return false;
}

std::optional<double> ParseDate(const QString& text) {
  return dates::ParseShortDate(text.toStdString(), '.');
}

// The whole document must be well formed, not just the part we used.
bool ReadToEnd(QXmlStreamReader& xml) {
  while (!xml.atEnd()) xml.readNext();
  return !xml.hasError();
}

}  // namespace

std::optional<std::vector<TInspectionEntry>> LoadInspectionNumbers(const QString& fileName) {
  const auto data = ReadAll(fileName);
  if (!data) return std::nullopt;
  QXmlStreamReader xml(*data);
  if (!ToDocumentElement(xml)) return std::nullopt;
  std::vector<TInspectionEntry> entries;
  // Each child of the document element is one entry, and its tag name is not checked.
  // readElementText consumes the element with any nested children, leaving the reader ready for
  // the next sibling. A missing Code attribute gives an empty text.
  while (xml.readNextStartElement()) {
    TInspectionEntry entry;
    entry.Code = xml.attributes().value(QStringLiteral("Code")).toString();
    entry.Name = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    entries.push_back(std::move(entry));
  }
  if (!ReadToEnd(xml)) return std::nullopt;
  return entries;
}

std::optional<TCurrencyRates> LoadCurrencyRates(const QString& fileName) {
  const auto data = ReadAll(fileName);
  if (!data) return std::nullopt;
  QXmlStreamReader xml(*data);
  if (!ToDocumentElement(xml)) return std::nullopt;
  TCurrencyRates rates;
  while (xml.readNextStartElement()) {
    TCurrencyEntry currency;
    const auto attrs = xml.attributes();
    currency.Code = attrs.value(QStringLiteral("Code")).toString();
    currency.Name = attrs.value(QStringLiteral("Name")).toString();
    currency.QuantityText = attrs.value(QStringLiteral("Quantity")).toString();
    // The currency's children are its quotations, and skipCurrentElement steps over whatever a
    // quotation contains. When this loop ends, the reader sits on the currency's end tag and the
    // outer loop moves on.
    while (xml.readNextStartElement()) {
      TCurrencyQuote quote;
      quote.DateText = xml.attributes().value(QStringLiteral("Date")).toString();
      quote.Date = ParseDate(quote.DateText);
      quote.RateText = xml.attributes().value(QStringLiteral("Rate")).toString();
      currency.Quotes.push_back(std::move(quote));
      xml.skipCurrentElement();
    }
    rates.Currencies.push_back(std::move(currency));
  }
  if (!ReadToEnd(xml)) return std::nullopt;
  return rates;
}

const TCurrencyEntry* TCurrencyRates::FindCurrency(const QString& code) const {
  for (const TCurrencyEntry& c : Currencies)
    if (c.Code == code) return &c;
  return nullptr;
}

const TCurrencyQuote* TCurrencyRates::FindRate(const TCurrencyEntry& currency, double date) {
  // Example: quotes dated 10 and then 5 in file order, asked for day 12.7. No quote falls on day
  // 12, and earlier ends at the one dated 5, the last earlier one in file order, not the latest
  // date.
  const double day = std::floor(date);
  const TCurrencyQuote* earlier = nullptr;
  for (const TCurrencyQuote& q : currency.Quotes) {
    if (!q.Date) continue;
    if (*q.Date == day) return &q;
    if (*q.Date < day) earlier = &q;
  }
  return earlier;
}

const TCurrencyQuote* TCurrencyRates::FindRate(const QString& code, double date) const {
  const TCurrencyEntry* currency = FindCurrency(code);
  return currency ? FindRate(*currency, date) : nullptr;
}
