#!/usr/bin/python3
"""The result bar follows the typing, as a screen reader user reads it.

The declaration opened has one employer who paid wages of 100 000 and has
withheld no tax yet: the bar says "Налог к уплате" 13 000,00. An income of
20 000 typed into the income dialog makes it 15 600,00 (120 000 × 13 %);
the tax withheld, 16 000, typed into the source's field turns it into
"Налог к возврату" 400,00, while the section is still shown. The 13 %
incomes' own totals follow too, and the saved document sums to the same with
fisblank.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import fisnar_atspi as e2e  # noqa: E402
import thirteen_percent_e2e as thirteen  # noqa: E402
from fisnar_atspi import check  # noqa: E402


def figure(app, name, expected, what):
    """Waits until the bar's figure name reads expected."""
    import pyatspi
    e2e.wait_for(lambda: e2e.text_of(app.find(pyatspi.ROLE_TEXT, name)) == expected, 5,
                 "%s: %r to read %r" % (what, name, expected))


def body(t):
    import pyatspi
    doc = t.fixture("one_source.dcl")
    app = t.start_fisnar("-p", doc)
    figure(app, "Доходы", "100 000,00", "on opening")
    figure(app, "Налог к уплате", "13 000,00", "on opening")
    t.step("the result on opening")

    app.press(app.find(pyatspi.ROLE_PUSH_BUTTON, thirteen.SECTION))
    e2e.wait_for(lambda: e2e.is_checked(app.find(pyatspi.ROLE_PUSH_BUTTON, thirteen.THIRTEEN)), 5,
                 "the 13 % sub-section to show")
    screen = app.snapshot()
    figure(app, "Сумма доходов", "100 000,00", "the 13 % incomes' own total")

    thirteen.add_income(t, app, screen, ("2000", "20000", None, None, None, None))
    figure(app, "Налог к уплате", "15 600,00", "after the income dialog")
    figure(app, "Сумма доходов", "120 000,00", "after the income dialog")
    t.step("an income typed into the dialog")

    app.type_text(screen.get(pyatspi.ROLE_TEXT, "Сумма удержанного налога:"), "16000")
    figure(app, "Налог к возврату", "400,00", "after typing the tax withheld")
    figure(app, "Удержано и уплачено", "16 000,00", "after typing the tax withheld")
    figure(app, "Удержано налога", "16 000,00", "after typing the tax withheld")
    check(not e2e.find_all(app.main_window(), pyatspi.ROLE_TEXT, "Налог к уплате"),
          "to pay and to get back are never shown together")
    t.screenshot("result-bar-refund")
    t.step("the tax withheld typed")

    app.press(app.find(pyatspi.ROLE_PUSH_BUTTON, "Сохранить", within=app.tool_bar()))
    lines = e2e.wait_for(lambda: summed(t, doc), 10, "the document to be saved")
    check(lines.get("02.9") == "400.0000" and lines.get("02.10") == "0.0000",
          "fisblank sums the saved document to 02.9 %r, 02.10 %r" % (lines.get("02.9"), lines.get("02.10")))
    app.stop()


def summed(t, path):
    lines = t.fisblank_summary(path)
    return lines if lines.get("02.8") == "16000.0000" else None


if __name__ == "__main__":
    sys.exit(e2e.run_test(body))
