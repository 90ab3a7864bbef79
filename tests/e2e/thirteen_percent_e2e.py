#!/usr/bin/python3
"""Two income statements copied into the 13 % incomes, as a screen reader
user would.

The employer granted the standard deductions: wages of 10 000 a month, a
gift of 5 000 (its deduction is capped at 2 000) and a sale of property of
150 000 held under three years (deduction 125 000, received in July), tax
withheld 15 600. The second source paid an author's fee of 10 000 (normative
deduction 20 %, 2 000) and 8 000 under a civil contract with 1 000 of
documented expenses, tax withheld 1 950. Everything goes in through the
accessible controls, the source and income dialogs and the two code pickers;
the saved document is then summed by fisblank and compared with the figures
worked out by hand below.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import fisnar_atspi as e2e  # noqa: E402
from fisnar_atspi import check  # noqa: E402

SECTION = "Доходы, полученные в РФ"
THIRTEEN = ("Доходы, облагаемые по ставке 13%, полученные от налоговых агентов или иных источников "
            "выплаты, в т.ч. от физических лиц")
MONTHS = ["Январь", "Февраль", "Март", "Апрель", "Май", "Июнь", "Июль", "Август", "Сентябрь",
          "Октябрь", "Ноябрь", "Декабрь"]

# Income code, sum, deduction code, deduction typed (None: the dictionary
# computes it), deduction the dialog must show, month of a sale.
EMPLOYER = {
    "name": "ООО Ромашка", "inn": "1234567894", "kpp": "123401001", "primary": True,
    "incomes": [("2000", "120000", None, None, None, None),
                ("2720", "5000", "501", None, "2000", None),
                ("1520", "150000", "303", None, "125000", "7")],
    # 10 000 a month; July also holds the sale less its deduction, December
    # the gift less its deduction: 148 000 in all, the incomes less deductions.
    "months": ["10000"] * 6 + ["35000"] + ["10000"] * 4 + ["13000"],
    "tax": "15600",
}
PUBLISHER = {
    "name": "ЗАО Книга", "inn": "7707083893", "kpp": "773601001", "primary": False,
    "incomes": [("2201", "10000", "405", None, "2000", None),
                ("2100", "8000", "403", "1000", "1000", None)],
    "months": None,
    "tax": "1950",
}

# Worked by hand. Incomes 120 000 + 5 000 + 150 000 + 10 000 + 8 000 = 293 000.
# Standard deduction 103: the employer's cumulative income stays within
# 20 000 for January and February, 2 × 400 = 800. Deductions: gift 2 000,
# sale 125 000, author's fee 2 000, contract 1 000, standard 800 = 130 800.
# Taxable 162 200; tax 13 % = 21 086; withheld 15 600 + 1 950 = 17 550;
# to pay 3 536.
EXPECTED = {
    "02.1": "293000.0000", "02.2": "130800.0000", "02.3": "162200.0000", "02.4": "21086.0000",
    "02.5": "0.0000", "02.6": "0.0000", "02.7": "21086.0000", "02.8": "17550.0000",
    "02.9": "0.0000", "02.10": "3536.0000",
    "А.2.1": "293000.0000", "А.2.2": "17550.0000",
    "Г.1.2.1": "5000.0000", "Г.1.2.2": "2000.0000", "Г.1.5": "2000.0000",
    "Г.2.3.1": "150000.0000", "Г.2.3.2": "125000.0000", "Г.2.7": "125000.0000",
    "Д.1.1": "2000.0000", "Д.2.1": "1000.0000",
    "Е.1.1": " ".join("%d.0000" % v for v in
                      [10000, 20000, 30000, 40000, 50000, 60000, 95000, 105000, 115000, 125000,
                       135000, 148000]),
    "Е.1.2": "2", "Е.2.1": "800.0000", "Е.std": "800.0000", "Е.4": "800.0000",
}
COUNTS = [("приложению Г:", "1"), ("приложению Д:", "2")]


def body(t):
    import pyatspi
    doc = t.new_document("thirteen.dcl")
    app = t.start_fisnar("-p", doc)
    app.type_text(app.find(pyatspi.ROLE_TEXT, "Номер инспекции"), "7701")
    app.press(app.find(pyatspi.ROLE_PUSH_BUTTON, SECTION))
    e2e.wait_for(lambda: e2e.is_checked(app.find(pyatspi.ROLE_PUSH_BUTTON, THIRTEEN)), 5,
                 "the 13 % sub-section to show")
    screen = app.snapshot()
    unnamed = [role for node, role, name in screen.controls if role in e2e.CONTROL_ROLES and not name]
    check(not unnamed, "controls without a name: %s" % unnamed)
    check(not e2e.is_enabled(screen.get(pyatspi.ROLE_PUSH_BUTTON, "Добавить доход")),
          "no source yet: no income can be added")
    t.step("the 13 % sub-section")

    for source in (EMPLOYER, PUBLISHER):
        enter_source(t, app, screen, source)
    for caption, count in COUNTS:
        app.type_text(screen.get(pyatspi.ROLE_TEXT, caption), count)
    t.screenshot("thirteen-two-sources")

    app.press(app.find(pyatspi.ROLE_PUSH_BUTTON, "Сохранить", within=app.tool_bar()))
    streams = e2e.wait_for(lambda: saved(t, doc), 10, "the document to be saved")
    check(streams["@ThirteenPercent000"][:5] == ["1", EMPLOYER["inn"], EMPLOYER["kpp"], EMPLOYER["name"], "15600"], "@ThirteenPercent000: %s"
          % streams["@ThirteenPercent000"])
    check(streams["@SourseIncome001001"][0] == "2100", "@SourseIncome001001: %s" % streams["@SourseIncome001001"])
    t.step("saved")
    lines = t.fisblank_summary(doc)
    wrong = {key: (lines.get(key), value) for key, value in EXPECTED.items() if lines.get(key) != value}
    check(not wrong, "summary lines (got, expected): %s" % wrong)
    app.stop()


def enter_source(t, app, screen, source):
    """A source with its incomes, its months (when it granted the standard
    deductions) and the tax it withheld."""
    import pyatspi
    add_source(t, app, screen, source)
    for income in source["incomes"]:
        add_income(t, app, screen, income)
    total = sum(int(income[1]) for income in source["incomes"])
    # A computed sum reads as people write it: 275 000,00.
    shown = "{:,}".format(total).replace(",", " ") + ",00"
    e2e.wait_for(lambda: e2e.text_of(screen.get(pyatspi.ROLE_TEXT, "Общая сумма дохода:")) == shown,
                 5, "the source's total income %s" % shown)
    if source["months"]:
        for month, value in zip(MONTHS, source["months"]):
            app.type_text(screen.get(pyatspi.ROLE_TEXT, month), value)
            check(e2e.is_checked(screen.get(pyatspi.ROLE_CHECK_BOX, month)), month + " ticks as it is typed")
    else:
        check(not e2e.is_enabled(screen.get(pyatspi.ROLE_CHECK_BOX, "Январь")),
              "no standard deductions: the months stay grey")
    app.type_text(screen.get(pyatspi.ROLE_TEXT, "Сумма удержанного налога:"), source["tax"])
    t.step(source["name"] + " entered")


def add_source(t, app, screen, source):
    import pyatspi
    pending = app.press_async(screen.get(pyatspi.ROLE_PUSH_BUTTON, "Добавить источник выплат"))
    dialog = app.wait_dialog("Источник выплаты")
    app.set_text(app.find(pyatspi.ROLE_TEXT, "Наименование источника выплаты", within=dialog), source["name"])
    app.type_text(app.find(pyatspi.ROLE_TEXT, "ИНН", within=dialog), source["inn"])
    app.type_text(app.find(pyatspi.ROLE_TEXT, "КПП", within=dialog), source["kpp"])
    app.set_checked(app.find(pyatspi.ROLE_CHECK_BOX, "Данный источник предоставлял стандартные вычеты",
                             within=dialog), source["primary"])
    app.press(app.find(pyatspi.ROLE_PUSH_BUTTON, "Да", within=dialog))
    pending.finish()
    app.wait_closed(dialog)
    rows = app.find(pyatspi.ROLE_TREE, "Список источников выплат")
    e2e.wait_for(lambda: source["name"] in names_in(rows), 5, "the source in the list")


def add_income(t, app, screen, income):
    import pyatspi
    code, amount, deduction, typed, shown, month = income
    pending = app.press_async(screen.get(pyatspi.ROLE_PUSH_BUTTON, "Добавить доход"))
    dialog = app.wait_dialog("Сведения о доходе")
    e2e.pick(t, app, app.find(pyatspi.ROLE_PUSH_BUTTON, "Выбрать код дохода из справочника", within=dialog),
             "Справочник видов доходов", code, "thirteen-income-picker" if code == "2720" else None)
    e2e.wait_for(lambda: e2e.text_of(app.find(pyatspi.ROLE_TEXT, "Код дохода", within=dialog)) == code, 5,
                 "income code " + code)
    app.type_text(app.find(pyatspi.ROLE_TEXT, "Сумма дохода", within=dialog), amount)
    if deduction:
        e2e.pick(t, app, app.find(pyatspi.ROLE_PUSH_BUTTON, "Выбрать код вычета из справочника", within=dialog),
                 "Справочник видов вычетов", deduction,
                 "thirteen-deduction-picker" if deduction == "501" else None)
        e2e.wait_for(lambda: e2e.text_of(app.find(pyatspi.ROLE_TEXT, "Код вычета (расхода)", within=dialog))
                     == deduction, 5, "deduction code " + deduction)
        field = app.find(pyatspi.ROLE_TEXT, "Сумма вычета (расхода)", within=dialog)
        if typed:
            app.type_text(field, typed)
        e2e.wait_for(lambda: e2e.text_of(field) == shown, 5,
                     "deduction %s to read %s, not %s" % (deduction, shown, e2e.text_of(field)))
    if month:
        # The month of a sale is kept out of sight; the sale's income goes
        # into its month of the source's grid instead.
        check(not e2e.is_showing(app.find(pyatspi.ROLE_TEXT, "Месяц получения дохода (при продаже имущества)",
                                          within=dialog, showing=False)), "the sale month stays hidden")
    if code == "2720":
        t.screenshot("thirteen-income-dialog-capped")
    app.press(app.find(pyatspi.ROLE_PUSH_BUTTON, "Да", within=dialog))
    pending.finish()
    app.wait_closed(dialog)


def names_in(tree):
    return [cell.name for cell in e2e.children(tree)]


def saved(t, path):
    streams = t.dcltool_dump(path) if os.path.exists(path) else {}
    return streams if "@ThirteenPercent001" in streams else None


if __name__ == "__main__":
    sys.exit(e2e.run_test(body))
