#!/usr/bin/python3
"""Two wages paid abroad entered in "Доходы в валюте", as a screen reader
user would, with the rate the program takes from its file of official 2002
quotations.

1 000 US dollars received on 15.03.2002 (quoted 31,0237 that day) with 100
dollars of tax paid abroad, and 500 euros received on Sunday 09.06.2002 (no
quotation that day: the last before it, 29,6953 of 08.06.2002, serves).
The euro is chosen in the currency picker, the dollar typed by its code.
The saved document is summed by fisblank and compared with the figures
worked out by hand below.
"""

import datetime
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import fisnar_atspi as e2e  # noqa: E402
from fisnar_atspi import check  # noqa: E402

SECTION = "Доходы в валюте"

INCOMES = [
    {"name": "США, Нью-Йорк, Acme Inc.", "date": datetime.date(2002, 3, 15), "code": "840",
     "picked": False, "currency": "Доллар США", "units": "1", "rate": "31,0237",
     "income_code": "2000", "amount": "1000", "roubles": "31 023,70", "tax": "100", "tax_roubles": "3 102,37"},
    {"name": "Германия, Берлин, Muster GmbH", "date": datetime.date(2002, 6, 9), "code": "978",
     "picked": True, "currency": "Евро", "units": "1", "rate": "29,6953",
     "income_code": "2000", "amount": "500", "roubles": "14 847,65", "tax": None, "tax_roubles": "0,00"},
]

# Worked by hand. Incomes in roubles: 1 000 × 31,0237 = 31 023,70 and
# 500 × 29,6953 = 14 847,65, together 45 871,35 (Appendix Б 13 % line 2.1).
# Tax paid abroad 100 × 31,0237 = 3 102,37 (line 2.2); credited the smaller
# of it and 31 023,70 × 13 % = 4 033 whole roubles: 3 102,37 (line 2.3).
# Sheet 02: no deductions (no 13 % source grants the standard ones), taxable
# 45 871,35, tax 45 871,35 × 13 % = 5 963,28 → 5 963; credited 3 102,37;
# to pay 5 963 − 3 102,37 = 2 860,63.
EXPECTED = {
    "Б13.2.1": "45871.3500", "Б13.2.2": "3102.3700", "Б13.2.3": "3102.3700",
    "02.1": "45871.3500", "02.2": "0.0000", "02.3": "45871.3500", "02.4": "5963.0000",
    "02.7": "5963.0000", "02.8": "3102.3700", "02.9": "0.0000", "02.10": "2860.6300",
}


def body(t):
    import pyatspi
    doc = t.new_document("currency.dcl")
    app = t.start_fisnar("-p", doc)
    app.type_text(app.find(pyatspi.ROLE_TEXT, "Номер инспекции"), "7701")
    app.set_checked(app.find(pyatspi.ROLE_CHECK_BOX, "В иностранной валюте"))
    section = app.find(pyatspi.ROLE_PUSH_BUTTON, SECTION)
    e2e.wait_for(lambda: e2e.is_enabled(section), 5, "the currency section to be offered")
    app.press(section)
    e2e.wait_for(lambda: e2e.is_checked(app.find(pyatspi.ROLE_PUSH_BUTTON, SECTION)), 5, "the section to show")
    screen = app.snapshot()
    unnamed = [role for node, role, name in screen.controls if role in e2e.CONTROL_ROLES and not name]
    check(not unnamed, "controls without a name: %s" % unnamed)
    check(not e2e.is_enabled(screen.get(pyatspi.ROLE_TEXT, "Код валюты:")), "no source yet: nothing to edit")
    t.step("the currency section")

    for income in INCOMES:
        enter_income(t, app, screen, income)
        t.step(income["name"] + " entered")
    t.screenshot("currency-two-incomes")

    app.press(app.find(pyatspi.ROLE_PUSH_BUTTON, "Сохранить", within=app.tool_bar()))
    streams = e2e.wait_for(lambda: saved(t, doc), 10, "the document to be saved")
    check(len(streams["@CurrencyIncome001"]) > 0, "both incomes are saved")
    t.step("saved")
    lines = t.fisblank_summary(doc)
    wrong = {key: (lines.get(key), value) for key, value in EXPECTED.items() if lines.get(key) != value}
    check(not wrong, "summary lines (got, expected): %s" % wrong)
    app.stop()


def enter_income(t, app, screen, income):
    import pyatspi
    pending = app.press_async(screen.get(pyatspi.ROLE_PUSH_BUTTON, "Добавить источник выплат"))
    dialog = app.wait_dialog("Доход")
    app.set_text(app.find(pyatspi.ROLE_TEXT, "Страна, город и наименование источника выплаты:", within=dialog),
                 income["name"])
    app.press(app.find(pyatspi.ROLE_PUSH_BUTTON, "Да", within=dialog))
    pending.finish()
    app.wait_closed(dialog)

    app.set_text(screen.get(pyatspi.ROLE_SPIN_BUTTON, "Дата получения дохода:"),
                 income["date"].strftime("%d.%m.%Y"))
    code = screen.get(pyatspi.ROLE_TEXT, "Код валюты:")
    if income["picked"]:
        e2e.pick(t, app, screen.get(pyatspi.ROLE_PUSH_BUTTON, "Выбрать код валюты из справочника"),
                 "Справочник валют", income["code"], "currency-picker")
    else:
        app.type_text(code, income["code"])
    e2e.wait_for(lambda: e2e.text_of(code) == income["code"], 5, "currency code " + income["code"])
    # The file has a quotation on or before the date: the official rate is offered.
    automatic = screen.get(pyatspi.ROLE_CHECK_BOX, "Автоматическое определение курса")
    e2e.wait_for(lambda: e2e.is_enabled(automatic), 5, "the automatic rate to be offered")
    app.set_checked(automatic)
    shown = {"Наименование:": income["currency"], "Курс валюты: количество единиц": income["units"],
             "Курс валюты: рублей за эти единицы": income["rate"]}
    for caption, text in shown.items():
        field = screen.get(pyatspi.ROLE_TEXT, caption)
        e2e.wait_for(lambda: e2e.text_of(field) == text, 5,
                     "%s to read %r, not %r" % (caption, text, e2e.text_of(field)))
    check(not e2e.is_enabled(screen.get(pyatspi.ROLE_TEXT, "Курс валюты: рублей за эти единицы")),
          "the official rate is not typed over")

    e2e.pick(t, app, screen.get(pyatspi.ROLE_PUSH_BUTTON, "Выбрать код дохода из справочника"),
             "Справочник видов доходов", income["income_code"],
             "currency-income-picker" if income["picked"] else None)
    app.type_text(screen.get(pyatspi.ROLE_TEXT, "Доход в иностранной валюте"), income["amount"])
    roubles = screen.get(pyatspi.ROLE_TEXT, "Доход в рублях по курсу ЦБ")
    e2e.wait_for(lambda: e2e.text_of(roubles) == income["roubles"], 5,
                 "the income in roubles %r, not %r" % (income["roubles"], e2e.text_of(roubles)))
    if income["tax"]:
        app.type_text(screen.get(pyatspi.ROLE_TEXT, "Налог в иностранной валюте"), income["tax"])
        tax = screen.get(pyatspi.ROLE_TEXT, "Налог в рублях по курсу ЦБ")
        e2e.wait_for(lambda: e2e.text_of(tax) == income["tax_roubles"], 5,
                     "the tax in roubles %r, not %r" % (income["tax_roubles"], e2e.text_of(tax)))


def saved(t, path):
    streams = t.dcltool_dump(path) if os.path.exists(path) else {}
    return streams if "@CurrencyIncome001" in streams else None


if __name__ == "__main__":
    sys.exit(e2e.run_test(body))
