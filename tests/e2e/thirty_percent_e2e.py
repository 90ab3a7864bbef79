#!/usr/bin/python3
"""Dividends and incomes taxed at 35 % entered in "Доходы, полученные в РФ",
as a screen reader user would.

One payer of dividends (10 000, 600 withheld) in the second sub-section; in
the third a lottery (code 3010, 10 000, 3 500 withheld) and an advertising
competition (code 2740, 5 000 with deduction 505, which the dictionary caps
at 2 000; 1 050 withheld). Each source goes in through its dialog and the
code pickers; the saved document is summed by fisblank and compared with the
figures worked out by hand below.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import fisnar_atspi as e2e  # noqa: E402
from fisnar_atspi import check  # noqa: E402

SECTION = "Доходы, полученные в РФ"
DIVIDENDS = "Доходы в виде дивидендов"
PRIZES = "Доходы, облагаемые по ставке 35%"
INN, KPP = "7707083893", "773601001"

PAYER = {"name": "ОАО Дивиденд", "dividends": "10000", "tax": "600"}
SOURCES = [
    {"name": "Лотерея Удача", "code": "3010", "sum": "10000", "deduction": None, "shown": None, "tax": "3500"},
    {"name": "Рекламный конкурс", "code": "2740", "sum": "5000", "deduction": "505", "shown": "2000",
     "tax": "1050"},
]

# Worked by hand. Dividends 10 000 at 6 %: 600, withheld 600 (Appendix И).
# Incomes at 35 %: 10 000 + 5 000 = 15 000, deduction 2 000, taxable 13 000,
# tax 35 % = 4 550, withheld 3 500 + 1 050 = 4 550 (Appendix З). Sheet 02: no
# income at 13 %; tax at 6 % 600, at 35 % 4 550, due 5 150, withheld 5 150:
# nothing to refund or to pay.
EXPECTED = {
    "И.1.1": "10000.0000", "И.1.2": "600.0000", "И.1.3": "600.0000",
    "З.1.1": "15000.0000", "З.1.2": "2000.0000", "З.1.3": "13000.0000", "З.1.4": "4550.0000",
    "З.1.5": "4550.0000",
    "02.1": "0.0000", "02.2": "0.0000", "02.3": "0.0000", "02.4": "0.0000", "02.5": "600.0000",
    "02.6": "4550.0000", "02.7": "5150.0000", "02.8": "5150.0000", "02.9": "0.0000", "02.10": "0.0000",
}


def body(t):
    import pyatspi
    doc = t.new_document("thirty.dcl")
    app = t.start_fisnar("-p", doc)
    app.type_text(app.find(pyatspi.ROLE_TEXT, "Номер инспекции"), "7701")
    app.press(app.find(pyatspi.ROLE_PUSH_BUTTON, SECTION))

    enter_dividend_payer(t, app, PAYER)
    enter_prizes(t, app, SOURCES)

    app.press(app.find(pyatspi.ROLE_PUSH_BUTTON, "Сохранить", within=app.tool_bar()))
    streams = e2e.wait_for(lambda: saved(t, doc), 10, "the document to be saved")
    check(streams["@ThirtyPercent000"][:3] == ["1010", INN, KPP] or PAYER["name"] in streams["@ThirtyPercent000"],
          "@ThirtyPercent000: %s" % streams["@ThirtyPercent000"])
    lines = t.fisblank_summary(doc)
    wrong = {key: (lines.get(key), value) for key, value in EXPECTED.items() if lines.get(key) != value}
    check(not wrong, "summary lines (got, expected): %s" % wrong)
    app.stop()


def enter_dividend_payer(t, app, payer):
    """The dividends sub-section: one payer through its dialog."""
    import pyatspi
    open_sub_section(app, DIVIDENDS)
    screen = app.snapshot()
    unnamed = [role for node, role, name in screen.controls if role in e2e.CONTROL_ROLES and not name]
    check(not unnamed, "controls without a name: %s" % unnamed)
    pending = app.press_async(screen.get(pyatspi.ROLE_PUSH_BUTTON, "Добавить источник выплат"))
    dialog = app.wait_dialog("Доход")
    fill_source(app, dialog, payer["name"])
    app.type_text(app.find(pyatspi.ROLE_TEXT, "Сумма дивидендов", within=dialog), payer["dividends"])
    app.type_text(app.find(pyatspi.ROLE_TEXT, "Налог, удержанный", within=dialog), payer["tax"])
    t.screenshot("thirty-dividend-dialog")
    app.press(app.find(pyatspi.ROLE_PUSH_BUTTON, "Да", within=dialog))
    pending.finish()
    app.wait_closed(dialog)
    total = screen.get(pyatspi.ROLE_TEXT, "Сумма дивидендов")
    # A computed sum reads as people write it: 10 000,00.
    shown = "{:,}".format(int(payer["dividends"])).replace(",", " ") + ",00"
    e2e.wait_for(lambda: e2e.text_of(total) == shown, 5, "the dividends shown, %r" % shown)
    t.screenshot("thirty-dividends")
    t.step("the dividend payer")


def enter_prizes(t, app, sources):
    """The 35 % sub-section: each source through its dialog and the code pickers."""
    import pyatspi
    open_sub_section(app, PRIZES)
    screen = app.snapshot()
    for source in sources:
        pending = app.press_async(screen.get(pyatspi.ROLE_PUSH_BUTTON, "Добавить источник выплат"))
        dialog = app.wait_dialog("Доход")
        fill_source(app, dialog, source["name"])
        e2e.pick(t, app, app.find(pyatspi.ROLE_PUSH_BUTTON, "Выбрать код дохода из справочника", within=dialog),
                 "Справочник видов доходов", source["code"],
                 "thirty-five-income-picker" if source["deduction"] else None)
        app.type_text(app.find(pyatspi.ROLE_TEXT, "Сумма дохода", within=dialog), source["sum"])
        if source["deduction"]:
            e2e.pick(t, app, app.find(pyatspi.ROLE_PUSH_BUTTON, "Выбрать код вычета из справочника",
                                      within=dialog), "Справочник видов вычетов", source["deduction"])
            field = app.find(pyatspi.ROLE_TEXT, "Сумма вычета", within=dialog)
            e2e.wait_for(lambda: e2e.text_of(field) == source["shown"], 5,
                         "the deduction capped at %s, not %s" % (source["shown"], e2e.text_of(field)))
        app.type_text(app.find(pyatspi.ROLE_TEXT, "Сумма удержанного налога", within=dialog), source["tax"])
        if source["deduction"]:
            t.screenshot("thirty-five-dialog")
        app.press(app.find(pyatspi.ROLE_PUSH_BUTTON, "Да", within=dialog))
        pending.finish()
        app.wait_closed(dialog)
        code = screen.get(pyatspi.ROLE_TEXT, "Код дохода")
        e2e.wait_for(lambda: e2e.text_of(code) == source["code"], 5, "the new source shown")
    t.screenshot("thirty-five-sources")
    t.step("the 35 % sources")


def open_sub_section(app, caption):
    import pyatspi
    button = app.find(pyatspi.ROLE_PUSH_BUTTON, caption)
    app.press(button)
    e2e.wait_for(lambda: e2e.is_checked(app.find(pyatspi.ROLE_PUSH_BUTTON, caption)), 5, caption + " to show")


def fill_source(app, dialog, name):
    import pyatspi
    app.set_text(app.find(pyatspi.ROLE_TEXT, "Наименование источника выплаты", within=dialog), name)
    app.type_text(app.find(pyatspi.ROLE_TEXT, "ИНН", within=dialog), INN)
    app.type_text(app.find(pyatspi.ROLE_TEXT, "КПП", within=dialog), KPP)


def saved(t, path):
    streams = t.dcltool_dump(path) if os.path.exists(path) else {}
    return streams if "@ThirtyFivePercent001" in streams else None


if __name__ == "__main__":
    sys.exit(e2e.run_test(body))
