#!/usr/bin/python3
"""The deductions section, entered as a screen reader user would.

On a new document: one 13 % source (wages of 500 000, 65 000 withheld, no
standard deductions from it) entered with the helpers of the 13 % test; then
the standard deductions (code 104, two children counted with the up-down,
the recalculation application with its twelve cumulative incomes), the
social deductions (charity, own education, treatment, expensive treatment
and two sums for the children's education through their dialog), the
property deduction for a flat (object, address, dates, the year stepped with
its up-down, expenses and credit interest), and the document counts of
appendices Е and Ж. Saved with "Сохранить", the document is read back with
dcltool, and fisblank's summary lines must equal the figures worked by hand
below.

  А 2.1   500 000 income;  А 2.2 65 000 withheld
  Е 1.1   the application's cumulative incomes, 8 000 a month: 8 000 … 96 000
  Е 1.2   2 (March's 24 000 is the first above 20 000)
  Е 2.1   code 104: 500 × 12 = 6 000
  Е 2.2   code 101, two children: 300 × 1.2 × 2 = 1 200;  Е 2.3 = 0
  Е std   6 000 + 1 200 = 7 200 (below December's 96 000)
  Е 3.1   charity 1 000 (a quarter of the income, 125 000, does not limit it)
  Е 3.2   own education 30 000, at most 25 000: 25 000
  Е 3.3   12 000 + (30 000,50 at most 25 000) = 37 000
  Е 3.4   treatment 5 000;  Е 3.5 expensive treatment 40 000
  Е 4     7 200 + 1 000 + 25 000 + 37 000 + 5 000 + 40 000 = 115 200
  Ж 3.1   100 000 carried over;  3.3 650 000 confirmed;  3.2 10 000;  3.4 35 000,50
  Ж 3.5   500 000 − Е 4 115 200 = 384 800
  Ж 3.6   100 000 + 650 000 = 750 000, at most 600 000, at most 3.5: 384 800
  Ж 3.7   3.5 < 3.6 + 45 000,50, so 3.5 − 3.6 = 0
  Ж 3.8   600 000 − 384 800 = 215 200;  3.9 = 45 000,50 − 0 = 45 000,50
  Ж 3.10  20 000;  3.11 5 000
  02.1 500 000; 02.2 = Е 4 + Ж 3.6 + Ж 3.7 = 500 000; 02.3 and 02.4 (tax) 0;
  02.8 65 000 withheld, 02.9 65 000 to be refunded, 02.10 0
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import fisnar_atspi as e2e  # noqa: E402
import thirteen_percent_e2e as thirteen  # noqa: E402
from fisnar_atspi import check  # noqa: E402

SOURCE = {"name": "ООО Ромашка", "inn": "1234567894", "kpp": "123401001", "primary": False,
          "incomes": [("2000", "500000", None, None, None, None)], "tax": "65000"}
STANDART_BUTTON = "Стандартные и социальные налоговые вычеты"
PROPERTY_BUTTON = "Имущественный налоговый вычет на строительство"
DOCUMENTS = "Число подтверждающих документов или их копий"
ZAYAVA = ["Январь:", "Янв.-Фев.:", "Янв.-Март:", "Янв.-Апр.:", "Янв.-Май:", "Янв.-Июнь:",
          "Янв.-Июль:", "Янв.-Авг.:", "Янв.-Сен.:", "Янв.-Окт.:", "Янв.-Ноя.:", "Янв.-Дек.:"]
SOCIAL = [("благотворительность:", "1000"), ("свое обучение:", "30000"), ("лечение:", "5000"),
          ("дорогостоящее лечение:", "40000")]
CHILD_EDUCATION = ["12000", "30000,5"]
OBJECT = [("Наименование объекта:", "Квартира"), ("Почтовый индекс:", "141400"),
          ("Республика (край, область, округ), район, город, населенный пункт, улица, дом, корпус, "
           "квартира:", "Московская обл., г. Химки, ул. Ленинградская, д. 12, кв. 34")]
DATES = [("Дата регистрации права собственности на жилой объект:", "20.05.2002"),
         ("Дата приобретения жилого объекта:", "15.03.2002")]
# The two "carried over" fields share their caption; they come in this order.
CARRIED_OVER = ["100000", "10000"]
PROPERTY_SUMS = [("Суммы, документально подтвержденные:", "650000"),
                 ("Сумма вычета по предыдущим годам:", "20000"),
                 ("Суммы, фактически израсходованные:", "35000,5"),
                 ("Суммы, принятые в предыдущие годы:", "5000")]


def money(text):
    """The summary's form of an amount typed with a comma: four decimals."""
    whole, _, fraction = text.partition(",")
    return "%s.%s" % (whole, (fraction + "0000")[:4])


EXPECTED = {
    "А.2.1": "500000.0000", "А.2.2": "65000.0000",
    "Е.1.1": " ".join(money(str(8000 * m)) for m in range(1, 13)),
    "Е.1.2": "2",
    "Е.2.1": "6000.0000", "Е.2.2": "1200.0000", "Е.2.3": "0.0000", "Е.std": "7200.0000",
    "Е.3.1": "1000.0000", "Е.3.2": "25000.0000", "Е.3.3": "37000.0000", "Е.3.4": "5000.0000",
    "Е.3.5": "40000.0000", "Е.4": "115200.0000",
    "Ж.3.1": "100000.0000", "Ж.3.2": "10000.0000", "Ж.3.3": "650000.0000", "Ж.3.4": "35000.5000",
    "Ж.3.5": "384800.0000", "Ж.3.6": "384800.0000", "Ж.3.7": "0.0000", "Ж.3.8": "215200.0000",
    "Ж.3.9": "45000.5000", "Ж.3.10": "20000.0000", "Ж.3.11": "5000.0000",
    "02.1": "500000.0000", "02.2": "500000.0000", "02.3": "0.0000", "02.4": "0.0000",
    "02.7": "0.0000", "02.8": "65000.0000", "02.9": "65000.0000", "02.10": "0.0000",
}


def body(t):
    import pyatspi
    doc = t.new_document("deductions.dcl", date="15.04.2003")
    app = t.start_fisnar("-p", doc)
    app.type_text(app.find(pyatspi.ROLE_TEXT, "Номер инспекции"), "7701")
    app.press(app.find(pyatspi.ROLE_PUSH_BUTTON, thirteen.SECTION))
    e2e.wait_for(lambda: e2e.is_checked(app.find(pyatspi.ROLE_PUSH_BUTTON, thirteen.THIRTEEN)), 5,
                 "the 13 % sub-section to show")
    screen = app.snapshot()
    thirteen.add_source(t, app, screen, SOURCE)
    for income in SOURCE["incomes"]:
        thirteen.add_income(t, app, screen, income)
    app.type_text(screen.get(pyatspi.ROLE_TEXT, "Сумма удержанного налога:"), SOURCE["tax"])
    t.step("the 13 % source entered")

    section = app.find(pyatspi.ROLE_PUSH_BUTTON, "Вычеты")
    app.press(section)
    e2e.wait_for(lambda: e2e.is_checked(section), 5, "the deductions section")
    check(e2e.is_checked(app.find(pyatspi.ROLE_PUSH_BUTTON, STANDART_BUTTON)),
          "the section opens on the standard and social deductions")
    screen = app.snapshot()
    unnamed = [role for node, role, name in screen.controls if role in e2e.CONTROL_ROLES and not name]
    check(not unnamed, "controls without a name: %s" % unnamed)
    t.step("standard and social deductions shown")

    enter_standart(t, app, screen)
    enter_social(t, app, screen)
    screen = enter_property(t, app, screen)

    # Back to the first sub-frame: the property check passes, and what was
    # entered there is shown again.
    standart_button = screen.get(pyatspi.ROLE_PUSH_BUTTON, STANDART_BUTTON)
    app.press(standart_button)
    e2e.wait_for(lambda: e2e.is_checked(standart_button), 5, "the standard sub-frame again")
    sums = app.find(pyatspi.ROLE_TREE, "Список сумм, уплаченных за всех детей")
    check(list_texts(sums) == [e2e.reading(s) for s in CHILD_EDUCATION], "the sums are shown again: %s" % list_texts(sums))

    app.press(app.find(pyatspi.ROLE_PUSH_BUTTON, "Сохранить", within=app.tool_bar()))
    streams = e2e.wait_for(lambda: saved(t, doc), 10, "the document to be saved")
    expect_streams(streams)
    summary = t.fisblank_summary(doc)
    wrong = ["%s: %r, worked by hand %r" % (line, summary.get(line), value)
             for line, value in EXPECTED.items() if summary.get(line) != value]
    check(not wrong, "summary lines differ:\n" + "\n".join(wrong))
    t.step("saved; the summary matches the figures worked by hand")
    app.stop()


def enter_standart(t, app, screen):
    """Standard deductions: code 104, two children stepped with the up-down,
    the recalculation application with 8 000 a month."""
    import pyatspi
    # Standard deductions: code 104, two children stepped with the up-down.
    check(e2e.is_checked(screen.get(pyatspi.ROLE_RADIO_BUTTON, "Код 103 - 400 в месяц")), "code 103 first")
    app.set_checked(screen.get(pyatspi.ROLE_RADIO_BUTTON, "Код 104 - 500 в месяц"))
    check(e2e.is_checked(screen.get(pyatspi.ROLE_CHECK_BOX, "Число детей не изменялось и составило:")),
          "a constant number of children")
    children = screen.get(pyatspi.ROLE_TEXT, "ребенка (детей)")
    more = screen.get(pyatspi.ROLE_PUSH_BUTTON, "Число детей больше")
    for _ in range(2):
        app.press(more)
    e2e.wait_for(lambda: e2e.text_of(children) == "2", 5, "two children")
    december = screen.get(pyatspi.ROLE_TEXT, "Декабрь")
    check(e2e.text_of(december) == "2" and not e2e.is_enabled(december),
          "the months follow the constant number: %r" % e2e.text_of(december))

    # The recalculation application: ticking opens its dialog.
    app.click(screen.get(pyatspi.ROLE_CHECK_BOX, "Пересчитать стандартные вычеты"))
    dialog = app.wait_dialog("Доходы помесячно (накопительным итогом)")
    for month, caption in enumerate(ZAYAVA, start=1):
        field = app.find(pyatspi.ROLE_TEXT, caption, within=dialog)
        check(e2e.text_of(field) == "0", "%s starts at 0" % caption)
        app.set_text(field, str(8000 * month))
    t.screenshot("deductions-zayava")
    app.press(app.find(pyatspi.ROLE_PUSH_BUTTON, "Да", within=dialog))
    app.wait_closed(dialog)
    check(e2e.is_checked(screen.get(pyatspi.ROLE_CHECK_BOX, "Пересчитать стандартные вычеты")),
          "the application is kept")
    t.step("standard deductions entered")


def enter_social(t, app, screen):
    """Social deductions, the two child-education sums and the documents."""
    import pyatspi
    # Social deductions.
    # Ticked with the box's own accessibility action, as a screen reader does
    # (no click): the fields must take input all the same.
    social = screen.get(pyatspi.ROLE_CHECK_BOX, "Предоставить социальные налоговые вычеты")
    e2e.do_action(social, ("Toggle",))
    e2e.wait_for(lambda: e2e.is_checked(social), 5, "the social deductions to be claimed")
    for caption, text in SOCIAL:
        field = screen.get(pyatspi.ROLE_TEXT, caption)
        e2e.wait_for(lambda: e2e.is_enabled(field), 5, caption + " to take input")
        app.type_text(field, text)
    add = screen.get(pyatspi.ROLE_PUSH_BUTTON, "Добавить очередную сумму, уплаченную за обучение детей")
    for number, text in enumerate(CHILD_EDUCATION):
        pending = app.press_async(add)
        dialog = app.wait_dialog("Сумма за обучение")
        field = app.find(pyatspi.ROLE_TEXT, "Сумма, уплаченная за обучение ребенка:", within=dialog)
        app.type_text(field, text)
        if number == 1:
            t.screenshot("deductions-child-edu-sum")
        app.press(app.find(pyatspi.ROLE_PUSH_BUTTON, "Да", within=dialog))
        pending.finish()
        app.wait_closed(dialog)
    sums = app.find(pyatspi.ROLE_TREE, "Список сумм, уплаченных за всех детей")
    e2e.wait_for(lambda: list_texts(sums) == [e2e.reading(s) for s in CHILD_EDUCATION], 5, "the two sums in the list")
    app.set_text(screen.get(pyatspi.ROLE_TEXT, DOCUMENTS), "3")  # it shows 0
    t.screenshot("deductions-standart")
    t.step("social deductions entered")


def enter_property(t, app, screen):
    """The property deduction for a flat, in its own sub-frame (leaving the
    first one checks it); gives the sub-frame's snapshot."""
    import pyatspi
    # The property deduction; leaving the first sub-frame checks it (it passes).
    property_button = screen.get(pyatspi.ROLE_PUSH_BUTTON, PROPERTY_BUTTON)
    app.press(property_button)
    e2e.wait_for(lambda: e2e.is_checked(property_button), 5, "the property sub-frame")
    screen = app.snapshot()
    granting = screen.get(pyatspi.ROLE_CHECK_BOX, "Предоставить имущественный налоговый вычет")
    check(not e2e.is_checked(granting), "a new document claims no property deduction")
    name = screen.get(pyatspi.ROLE_TEXT, OBJECT[0][0])
    check(not e2e.is_enabled(name), "the fields wait for the deduction to be claimed")
    app.set_checked(granting)
    e2e.wait_for(lambda: e2e.is_enabled(name), 5, "the fields to take input")
    for caption, text in OBJECT:
        field = screen.get(pyatspi.ROLE_TEXT, caption)
        if text.isascii():
            app.type_text(field, text)
        else:
            app.set_text(field, text)
    for caption, date in DATES:
        app.set_text(screen.get(pyatspi.ROLE_SPIN_BUTTON, caption), date)
    year = screen.get(pyatspi.ROLE_TEXT, "Год начала пользования льготой:")
    check(e2e.text_of(year) == "1999", "the year starts at 1999")
    up = screen.get(pyatspi.ROLE_PUSH_BUTTON, "Год начала пользования льготой больше")
    for _ in range(5):  # stops at 2002
        app.press(up)
    e2e.wait_for(lambda: e2e.text_of(year) == "2002", 5, "the year 2002, not %r" % e2e.text_of(year))
    # The two carried-over sums are told apart by their groups.
    carried = [app.find(pyatspi.ROLE_TEXT, group + ": Сумма, перешедшая с предыдущего года")
               for group in ("Расходы по покупке (строительству) жилья", "Расходы по погашению кредитов")]
    for field, text in zip(carried, CARRIED_OVER):
        app.type_text(field, text)
    for caption, text in PROPERTY_SUMS:
        app.type_text(screen.get(pyatspi.ROLE_TEXT, caption), text)
    app.type_text(screen.get(pyatspi.ROLE_TEXT, DOCUMENTS), "2")
    t.screenshot("deductions-property")
    t.step("property deduction entered")
    return screen


def list_texts(tree):
    """The texts of the list's rows (cells; the header is not a cell)."""
    import pyatspi
    texts = []
    for node, _ in e2e.walk(tree, False, {pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_TREE_ITEM,
                                          pyatspi.ROLE_LIST_ITEM}):
        texts.append(node.name)
    return texts


def saved(t, path):
    streams = t.dcltool_dump(path) if os.path.exists(path) else {}
    deduct = streams.get("@ConstructionDeduct", ["0"])
    return streams if deduct and deduct[0] == "1" else None


def expect_streams(streams):
    standart = streams["@StandartDeduct"]
    # granted, 104, 101, constant, 2 children, application, its twelve sums
    check(standart[:6] == ["1", "104", "101", "1", "2", "1"], "@StandartDeduct: %s" % standart)
    check([float(v) for v in standart[6:18]] == [8000.0 * m for m in range(1, 13)],
          "the application's sums: %s" % standart[6:18])
    social = streams["@SocialDeduct"]
    # granted, charity, own education, count, the two sums, treatment, expensive
    check(social[0] == "1" and [float(v) for v in social[1:]] ==
          [1000, 30000, 2, 12000, 30000.5, 5000, 40000], "@SocialDeduct: %s" % social)
    construction = streams["@ConstructionDeduct"]
    check(construction[:4] == ["1", OBJECT[0][1], OBJECT[1][1], OBJECT[2][1]],
          "@ConstructionDeduct texts: %s" % construction[:4])
    # 20.05.2002, 15.03.2002 and 01.01.2002 as day numbers
    check([float(v) for v in construction[4:7]] == [37396, 37330, 37257],
          "@ConstructionDeduct dates: %s" % construction[4:7])


if __name__ == "__main__":
    sys.exit(e2e.run_test(body))
