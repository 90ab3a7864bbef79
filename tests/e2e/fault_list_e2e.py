#!/usr/bin/python3
"""Every fault in one list, as a screen reader user meets it.

The declaration opened has three faults in three sections: no inspection
number, no patronymic, and a second 13 % source that withheld 20 000 of
10 000 paid. "Проверить" opens a window listing the three, in the order of
the check, and asks nothing; Down and Enter on the list lead to the second
fault's control, "Отчество:" in the taxpayer's name, with the list still
open. Entering the patronymic mends it and the list drops the row. The
list is reached again by "Проверить" and by a click, as it stays above the
main window; when the other two are mended as well, the list says the check
passed and shows the result.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import fisnar_atspi as e2e  # noqa: E402
from fisnar_atspi import check  # noqa: E402

FAULTS = [("Задание условий", "Не введен номер инспекции"),
          ("Сведения о декларанте", "Не введено отчество"),
          ("Доходы, облагаемые по ставке 13%",
           "По данному источнику выплаты общая сумма дохода меньше удержанной суммы")]
LIST = "Ошибки в декларации"


def rows_of(tree):
    """The rows' cells in order, as the screen reader reads them (headers left out)."""
    import pyatspi
    cells = [node.name for node, _ in e2e.walk(tree, False, {pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_TREE_ITEM})]
    return [tuple(cells[i:i + 2]) for i in range(0, len(cells) - 1, 2)]


def body(t):
    import pyatspi
    doc = t.fixture("three_faults.dcl")
    app = t.start_fisnar("-p", doc)
    # Not modal: the press returns with the list open.
    app.press(app.find(pyatspi.ROLE_PUSH_BUTTON, "Проверить", within=app.tool_bar()))
    window = app.wait_dialog("Проверка декларации")
    faults = app.find(pyatspi.ROLE_TREE, LIST, within=window)
    e2e.wait_for(lambda: rows_of(faults) == FAULTS, 5, "the three faults, not %s" % rows_of(faults))
    app.find(pyatspi.ROLE_LABEL, "Найдено ошибок: 3. Выберите ошибку и нажмите Enter, чтобы перейти к ней.",
             within=window)
    t.screenshot("fault-list-three")
    t.step("three faults listed")

    e2e.focus(faults)
    e2e.key_combo("down")
    e2e.key_combo("enter")
    patronymic = app.find(pyatspi.ROLE_TEXT, "Отчество:")
    e2e.wait_for(lambda: pyatspi.STATE_FOCUSED in e2e.states(patronymic), 5, "the focus on \"Отчество:\"")
    check(e2e.is_showing(window), "the list stays open")
    t.screenshot("fault-list-led-to-patronymic")
    t.step("the second fault led to its control")

    app.set_text(patronymic, "Петрович")
    e2e.wait_for(lambda: rows_of(faults) == [FAULTS[0], FAULTS[2]], 5,
                 "the mended fault to leave the list, not %s" % rows_of(faults))
    t.step("the list follows the mending")

    # The other two. Back to the list by "Проверить" again, the keyboard's
    # and the screen reader's way: it brings the open list forward with the
    # focus on it. Enter on the first row, the inspection typed.
    app.press(app.find(pyatspi.ROLE_PUSH_BUTTON, "Проверить", within=app.tool_bar()))
    e2e.wait_for(lambda: pyatspi.STATE_FOCUSED in e2e.states(faults), 5, "the focus back on the list")
    e2e.key_combo("up")
    e2e.key_combo("enter")
    inspection = app.find(pyatspi.ROLE_TEXT, "Номер инспекции")
    e2e.wait_for(lambda: pyatspi.STATE_FOCUSED in e2e.states(inspection), 5, "the focus on the inspection")
    t.step("back to the list by \"Проверить\"")
    app.type_text(inspection, "7701")
    e2e.wait_for(lambda: rows_of(faults) == [FAULTS[2]], 5, "one fault left, not %s" % rows_of(faults))
    # Then the mouse's way: the list stayed in sight above the main window,
    # and a click on it takes the focus there.
    app.click(faults)
    e2e.wait_for(lambda: pyatspi.STATE_FOCUSED in e2e.states(faults), 5, "the click to focus the list")
    t.step("back to the list by a click")
    e2e.key_combo("enter")
    tax = app.find(pyatspi.ROLE_TEXT, "Сумма удержанного налога:")
    e2e.wait_for(lambda: e2e.text_of(tax) == "20000", 5, "the second source shown")
    app.set_text(tax, "")
    app.type_text(tax, "1300")
    app.find(pyatspi.ROLE_LABEL, "Проверка декларации завершена успешно", within=window)
    result = app.find(pyatspi.ROLE_TREE, "Итоги декларации", within=window)
    # 70 000 of wages, 9 100 of tax computed and withheld: nothing to pay.
    e2e.wait_for(lambda: rows_of(result)[-1:] == [("Налог к уплате", "0,00")] and
                 ("Налог исчислен", "9 100,00") in rows_of(result), 5, "the result in the list, not %s" % rows_of(result))
    t.screenshot("fault-list-passed")
    t.step("the check passed, the result shown")
    app.stop()


if __name__ == "__main__":
    sys.exit(e2e.run_test(body))
