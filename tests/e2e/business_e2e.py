#!/usr/bin/python3
"""The business section, entered as a screen reader user would.

On a new document the conditions declare business income (with the expected
income of next year), then "Предприниматели" gets two kinds of activity
through the activity dialog:

- "Розничная торговля": income by month and documented expenses by month,
  typed into the month fields and the month grid's cells (typing ticks the
  month);
- "Консультационные услуги": income for the period and no documents, so the
  total shows the professional deduction by norm, 20 % of the income.

Then the advance payments and the number of documents, "Сохранить", and the
saved document read back with dcltool and "fisblank summary", whose lines
must equal the figures worked out by hand below.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import fisnar_atspi as e2e  # noqa: E402
from fisnar_atspi import check  # noqa: E402

RETAIL = "Розничная торговля"
CONSULTING = "Консультационные услуги"
# Income by month: month caption -> typed sum.
RETAIL_INCOME = [("Январь", "30000"), ("Февраль", "25000"), ("Март", "40000,50"), ("Июнь", "15000")]
# Documented expenses by month: (month, column head, sum).
RETAIL_EXPENSES = [("Январь", "Мат. расходы", "10000"), ("Январь", "Аморт-е от-я", "1000"),
                   ("Январь", "На труд", "5000"), ("Январь", "Прочие", "500"),
                   ("Март", "Мат. расходы", "12000,25"), ("Март", "На труд", "6000"),
                   ("Июнь", "Прочие", "2500")]
CONSULTING_INCOME = "60000"

# Worked by hand from the calculation rules:
#
# Activity 1: income 30 000 + 25 000 + 40 000,50 + 15 000 = 110 000,50;
#   expenses by month: January 10 000 + 1 000 + 5 000 + 500 = 16 500,
#   March 12 000,25 + 6 000 = 18 000,25, June 2 500; total 37 000,25.
# Activity 2: income 60 000 for the period, no documents: norm 20 % = 12 000.
# Appendix В: 3.1 = 110 000,50 + 60 000 = 170 000,50;
#   3.2 = 37 000,25 + 12 000 = 49 000,25; 3.3 = advance payments 8 000.
# Appendix Е line 1.1 (standard deductions granted, as in a new document):
#   activity 2 spreads its income as 60 000 / 12 = 5 000 a month and its
#   expenses as 12 000 / 12 = 1 000 a month; activity 1 counts its months.
#   Month by month income minus expenses:
#     Jan 30 000 + 5 000 − 16 500 − 1 000 = 17 500
#     Feb 25 000 + 5 000 − 1 000 = 29 000
#     Mar 40 000,50 + 5 000 − 18 000,25 − 1 000 = 26 000,25
#     Apr, May 4 000 each; Jun 15 000 + 5 000 − 2 500 − 1 000 = 16 500;
#     Jul .. Dec 4 000 each
#   cumulative: 17 500; 46 500; 72 500,25; 76 500,25; 80 500,25; 97 000,25;
#   101 000,25; 105 000,25; 109 000,25; 113 000,25; 117 000,25; 121 000,25
#   (= 170 000,50 − 49 000,25).
# Е line 1.2: February is the first month above 20 000, so 1 month;
#   line 2.1 (code 103) = 400 × 1 = 400; no children; line 4 = 400.
# Sheet 02: 1 = 170 000,50; 2 = 49 000,25 + 400 = 49 400,25;
#   3 = 120 600,25; 4 = 120 600,25 × 0,13 = 15 678,03 → 15 678;
#   7 = 15 678; 8 = 8 000; 9 = 0; 10 = 7 678;
#   11 and 12: the expected income 150 000 and deductions 20 000.
EXPECTED = {
    "В.3.1": "170000.5000", "В.3.2": "49000.2500", "В.3.3": "8000.0000",
    "Е.1.1": " ".join([
        "17500.0000", "46500.0000", "72500.2500", "76500.2500", "80500.2500", "97000.2500",
        "101000.2500", "105000.2500", "109000.2500", "113000.2500", "117000.2500", "121000.2500"]),
    "Е.1.2": "1", "Е.2.1": "400.0000", "Е.4": "400.0000",
    "02.1": "170000.5000", "02.2": "49400.2500", "02.3": "120600.2500", "02.4": "15678.0000",
    "02.5": "0.0000", "02.6": "0.0000", "02.7": "15678.0000", "02.8": "8000.0000",
    "02.9": "0.0000", "02.10": "7678.0000", "02.11": "150000.0000", "02.12": "20000.0000",
}
INQUIRY = 'Учитываемые "справками о доходах физического лица" доходы по договорам'


def body(t):
    import pyatspi
    doc = t.new_document("business.dcl", date="15.04.2003")
    app = t.start_fisnar("-p", doc)
    t.step("started")

    # The conditions: business income only, and next year's expectations.
    screen = app.snapshot()
    enter(app, screen.get(pyatspi.ROLE_TEXT, "Номер инспекции"), "7701")
    app.set_checked(screen.get(pyatspi.ROLE_CHECK_BOX, "От предпринимательской деятельности"))
    app.set_checked(screen.get(pyatspi.ROLE_CHECK_BOX, INQUIRY), False)
    enter_expected(app, "150000", "20000")
    section = screen.get(pyatspi.ROLE_PUSH_BUTTON, "Предприниматели")
    e2e.wait_for(lambda: e2e.is_enabled(section), 5, "the business section to open")
    app.press(section)
    e2e.wait_for(lambda: e2e.is_checked(section), 5, "the business section to show")
    t.step("business section")

    # A new section: nothing to edit before the first activity.
    check(not e2e.is_enabled(app.find(pyatspi.ROLE_TEXT, "Фактические платежи:")),
          "the editor waits for an activity")
    add_activity(t, app, RETAIL)
    screen = app.snapshot()
    unnamed = [role for node, role, name in screen.controls if role in e2e.CONTROL_ROLES and not name]
    check(not unnamed, "controls without a name: %s" % unnamed)
    income = group(app, "Полученный доход")
    expenses = group(app, "Расходы")
    for month, text in RETAIL_INCOME:
        enter(app, app.find(pyatspi.ROLE_TEXT, "Доходы: " + month, within=income), text)
    check(e2e.is_checked(app.find(pyatspi.ROLE_CHECK_BOX, "Доходы: Март", within=income)),
          "typing into March ticks it")
    check(not e2e.is_checked(app.find(pyatspi.ROLE_CHECK_BOX, "Доходы: Апрель", within=income)),
          "April stays clear")
    for month, head, text in RETAIL_EXPENSES:
        enter(app, app.find(pyatspi.ROLE_TEXT, "%s, %s" % (month, head), within=expenses), text)
    check(e2e.is_checked(app.find(pyatspi.ROLE_CHECK_BOX, "Расходы: Июнь", within=expenses)),
          "typing into June's cell ticks June")
    check(not find_showing(expenses, pyatspi.ROLE_TEXT, "Итого расходов:"),
          "the total is hidden while expenses go by month")
    t.screenshot("business-expenses-by-month")
    t.step("first activity entered")

    # The second: income for the period, no documents, the norm in the total.
    add_period_activity(t, app, CONSULTING, CONSULTING_INCOME, "12 000,00")
    t.screenshot("business-norm")
    enter(app, app.find(pyatspi.ROLE_TEXT, "Фактические платежи:"), "8000")
    enter(app, app.find(pyatspi.ROLE_TEXT, "Подтверждающих док-ов:"), "3")

    # Back to the first activity: what was typed is there again.
    app.click(list_row(app, RETAIL))
    e2e.wait_for(lambda: e2e.text_of(app.find(pyatspi.ROLE_TEXT, "Доходы: Март", within=income)) == "40000,5", 5,
                 "March of the first activity")
    t.step("second activity entered")

    app.press(app.find(pyatspi.ROLE_PUSH_BUTTON, "Сохранить", within=app.tool_bar()))
    streams = e2e.wait_for(lambda: saved(t, doc), 10, "the document to be saved")
    check(streams["@BusinessIncome000"][:3] == [RETAIL, "1", str(1 + 2 + 4 + 32)],
          "@BusinessIncome000: %s" % streams["@BusinessIncome000"])
    # The last activity's stream goes on with the advance payments and the
    # expected income and deductions of the declaration.
    check(streams["@BusinessIncome001"] == [CONSULTING, "0", "60000", "0", "12000", "8000", "150000", "20000"],
          "@BusinessIncome001: %s" % streams["@BusinessIncome001"])
    check(streams["@BusinessExpense000002"] == ["12000.25", "0", "6000", "0"],
          "March's expenses: %s" % streams["@BusinessExpense000002"])
    summary = t.fisblank_summary(doc)
    wrong = ["%s %r, not %r" % (k, summary.get(k), v) for k, v in EXPECTED.items() if summary.get(k) != v]
    check(not wrong, "summary lines differ from the hand-worked ones:\n" + "\n".join(wrong))
    t.step("saved and summed")
    app.stop()


def enter_expected(app, income, deductions):
    """The conditions' expected income and deductions of next year (business
    income is declared)."""
    import pyatspi
    expected_income = named(app.main_window(), pyatspi.ROLE_TEXT, lambda n: n.startswith("Предполагаемый"))
    e2e.wait_for(lambda: e2e.is_enabled(expected_income), 5, "the expected income to take input")
    enter(app, expected_income, income)
    enter(app, app.find(pyatspi.ROLE_TEXT, "Сумма вычетов по 218 и 221 ст. НК РФ:"), deductions)


def add_period_activity(t, app, name, amount, norm):
    """An activity with its income for the period and no documents: the
    total shows the professional deduction by norm."""
    import pyatspi
    add_activity(t, app, name)
    income = group(app, "Полученный доход")
    expenses = group(app, "Расходы")
    app.set_checked(app.find(pyatspi.ROLE_CHECK_BOX, "Ввод доходов по месяцам", within=income), False)
    enter(app, app.find(pyatspi.ROLE_TEXT, "Доход за период:", within=income), amount)
    app.set_checked(app.find(pyatspi.ROLE_CHECK_BOX, "Имеются документально подтвержденные расходы",
                             within=expenses), False)
    total = app.find(pyatspi.ROLE_TEXT, "Итого расходов:", within=expenses)
    e2e.wait_for(lambda: e2e.text_of(total) == norm, 5, "the norm %s, not %r" % (norm, e2e.text_of(total)))
    check(not e2e.is_enabled(app.find(pyatspi.ROLE_CHECK_BOX, "Ввод расходов по месяцам", within=expenses)),
          "expenses by month wait for documents")


def enter(app, control, text):
    """Types text key by key into an empty field; Russian text goes in
    through the accessible text, as a paste would."""
    import pyatspi
    if not text.isascii():
        app.set_text(control, text)
        return
    check(e2e.text_of(control) == "", "%r is not empty" % control.name)
    e2e.focus(control)
    for ch in text:
        pyatspi.Registry.generateKeyboardEvent(0, ch, pyatspi.KEY_STRING)
    e2e.wait_for(lambda: e2e.text_of(control) == text, 5, "%r to read %r, not %r"
                 % (control.name, text, e2e.text_of(control)))


def named(root, role, accept):
    """The one shown control of role (None: any) whose name accept takes."""
    hits = [node for node, _ in e2e.walk(root, True, None if role is None else {role}) if accept(node.name)]
    check(len(hits) == 1, "%d controls match among %s" % (len(hits), role))
    return hits[0]


def group(app, title):
    """A group box of the frame, by its title."""
    return e2e.wait_for(lambda: next((n for n, _ in e2e.walk(app.main_window()) if n.name == title
                                      and n.childCount), None), 5, "the group %r" % title)


def find_showing(root, role, name):
    return e2e.find_all(root, role, name, showing=True)


def add_activity(t, app, name):
    """"Добавить источник выплат", the kind of activity in the dialog "Доход", "Да"."""
    import pyatspi
    pending = app.press_async(app.find(pyatspi.ROLE_PUSH_BUTTON, "Добавить источник выплат"))
    dialog = app.wait_dialog("Доход")
    app.set_text(app.find(pyatspi.ROLE_TEXT, "Вид деятельности:", within=dialog), name)
    t.screenshot("activity-dialog")
    app.press(app.find(pyatspi.ROLE_PUSH_BUTTON, "Да", within=dialog))
    pending.finish()
    app.wait_closed(dialog)
    list_row(app, name)


def list_row(app, name):
    """The row of the activity list that reads name."""
    rows = named(app.main_window(), None, lambda n: n == "Список источников выплат")
    return e2e.wait_for(lambda: next((n for n, _ in e2e.walk(rows) if n.name == name), None), 5,
                        "the row %r" % name)


def saved(t, path):
    streams = t.dcltool_dump(path) if os.path.exists(path) else {}
    return streams if "@BusinessIncome001" in streams else None


if __name__ == "__main__":
    sys.exit(e2e.run_test(body))
