#!/usr/bin/env python3
"""Builds CurrencyRates.xml, the exchange-rate reference shipped beside the
program, from the bank's 2002 rates (data/cbr-rates-2002.csv).

One <Currency Code Name Quantity> element per currency in the order the CSV
first names them, one <Rate Date Rate> child per quotation in ascending date
order; dates as dd.mm.yyyy and rates with a decimal comma, as the program
reads them. The file is written in windows-1251, the encoding it declares.

usage: make_currency_rates.py INPUT.csv OUTPUT.xml
"""
import csv
import sys
from xml.sax.saxutils import quoteattr


def main(source, target):
    currencies = {}
    with open(source, encoding="utf-8", newline="") as f:
        for row in csv.DictReader(f, delimiter=";"):
            entry = currencies.setdefault(
                row["code"], {"name": row["name"], "units": row["units"], "rates": {}})
            entry["rates"][row["date"]] = row["rate"]
    lines = ['<?xml version="1.0" encoding="windows-1251"?>', "<CurrencyRates>"]
    for code, entry in currencies.items():
        lines.append("  <Currency Code=%s Name=%s Quantity=%s>" % (
            quoteattr(code), quoteattr(entry["name"]), quoteattr(str(int(entry["units"])))))
        for iso in sorted(entry["rates"]):
            year, month, day = iso.split("-")
            lines.append("    <Rate Date=%s Rate=%s/>" % (
                quoteattr("%s.%s.%s" % (day, month, year)),
                quoteattr(entry["rates"][iso].replace(".", ","))))
        lines.append("  </Currency>")
    lines.append("</CurrencyRates>")
    with open(target, "w", encoding="cp1251", newline="\r\n") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
