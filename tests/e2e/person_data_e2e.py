#!/usr/bin/python3
"""The taxpayer's section, entered as a screen reader user would.

Two runs on new documents: a holder of a Russian passport, and a foreign
person with a foreign passport. Each fills "Сведения о декларанте" through
its accessible controls and its two pickers, saves with "Сохранить", and
reads the saved document back with dcltool; Sheet 01 of the printed form
(fisblank items) then shows the name, the taxpayer number and the document
in its cells.
"""

import datetime
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import fisnar_atspi as e2e  # noqa: E402
from fisnar_atspi import check  # noqa: E402

NAIM_BUTTON = "Сведения о ФИО и документе, удостоверяющем личность"
ADDRESS_BUTTON = "Сведения о месте жительства"

RUSSIAN = {
    "name": "russian",
    "texts": [("Фамилия:", "Петров"), ("Имя:", "Пётр"), ("Отчество:", "Сидорович"),
              ("ИНН:", "123456789047"), ("Номер страхового свидетельства:", "11223344595")],
    "female": False,
    "kind": ("21", "Паспорт гражданина РФ"),
    "serial": ("4501123456", "45 01 123456"),
    "birth": datetime.date(1970, 3, 15),
    "issued": datetime.date(2001, 6, 1),
    "foreign": None,
    "region": ("50", "Московская область"),
    "address": [("Почтовый индекс:", "141400"), ("Город:", "Химки"), ("Улица:", "Ленинградская"),
                ("Дом:", "12"), ("Корпус:", "2"), ("Квартира:", "34")],
    "phones": [("Домашний телефон: код", "095"), ("Домашний телефон: номер", "1234567")],
}

FOREIGNER = {
    "name": "foreigner",
    "texts": [("Фамилия:", "Шевченко"), ("Имя:", "Оксана"), ("Отчество:", "Петровна"),
              ("ИНН:", ""), ("Номер страхового свидетельства:", "")],
    "female": True,
    "kind": ("10", "Иностранный паспорт"),
    "serial": ("AB 123456", "AB 123456"),
    "birth": datetime.date(1980, 5, 10),
    "issued": datetime.date(1998, 7, 20),
    "foreign": [("Количество дней пребывания:", "200"), ("Гражданство:", "Украина"),
                ("Адрес за пределами РФ:", "Киев, ул. Крещатик, 1")],
    "region": ("47", "Ленинградская область"),
    "address": [("Почтовый индекс:", "188800"), ("Район:", "Выборгский"),
                ("Населенный пункт:", "пос. Лесное")],
    "phones": [("Служебный телефон: код", "81378"), ("Служебный телефон: номер", "22345")],
}


def body(t):
    for person in (RUSSIAN, FOREIGNER):
        enter_person(t, person)


def enter_person(t, person):
    import pyatspi
    doc = t.new_document(person["name"] + ".dcl")
    app = t.start_fisnar("-p", doc)
    t.step(person["name"] + ": started")
    enter(app, app.find(pyatspi.ROLE_TEXT, "Номер инспекции"), "7701")
    fill_person(t, app, person)

    app.press(app.find(pyatspi.ROLE_PUSH_BUTTON, "Сохранить", within=app.tool_bar()))
    streams = e2e.wait_for(lambda: saved(t, doc), 10, "the document to be saved")
    expect_saved(streams, person)
    expect_sheet01(t, doc, person)
    t.step(person["name"] + ": saved and read back")
    app.stop()


def fill_person(t, app, person):
    """Opens "Сведения о декларанте" and enters the person: name and document,
    then the address (leaving the first sub-section checks it)."""
    import pyatspi
    app.press(app.find(pyatspi.ROLE_PUSH_BUTTON, "Сведения о декларанте"))
    check(e2e.is_checked(app.find(pyatspi.ROLE_PUSH_BUTTON, NAIM_BUTTON)), "the name sub-section shows")
    screen = app.snapshot()
    unnamed = [role for node, role, name in screen.controls if role in e2e.CONTROL_ROLES and not name]
    check(not unnamed, "controls without a name: %s" % unnamed)

    for caption, text in person["texts"]:
        if text:
            enter(app, screen.get(pyatspi.ROLE_TEXT, caption), text)
    # A new document has no sex chosen yet.
    check(not e2e.is_checked(screen.get(pyatspi.ROLE_RADIO_BUTTON, "Женский"))
          and not e2e.is_checked(screen.get(pyatspi.ROLE_RADIO_BUTTON, "Мужской")), "a new document shows no sex")
    app.set_checked(screen.get(pyatspi.ROLE_RADIO_BUTTON, "Женский" if person["female"] else "Мужской"))
    serial = screen.get(pyatspi.ROLE_TEXT, "Серия и номер:")
    check(not e2e.is_enabled(serial), "the series waits for the kind of document")

    code, kind = person["kind"]
    pick(t, app, screen.get(pyatspi.ROLE_PUSH_BUTTON, "Выбрать вид документа"),
         "Справочник видов документов", code, person["name"] + "-doc-picker")
    e2e.wait_for(lambda: e2e.text_of(screen.get(pyatspi.ROLE_TEXT, "Вид документа:")) == kind, 5, "the kind")
    check(e2e.is_enabled(serial), "the series takes input once the kind is known")
    typed, shown = person["serial"]
    enter(app, serial, typed, expect=shown)
    set_date(app, screen.get(pyatspi.ROLE_SPIN_BUTTON, "Дата рождения:"), person["birth"])
    set_date(app, screen.get(pyatspi.ROLE_SPIN_BUTTON, "Дата выдачи:"), person["issued"])
    if person["foreign"]:
        app.set_checked(screen.get(pyatspi.ROLE_CHECK_BOX, "Являюсь иностранным лицом"))
        for caption, text in person["foreign"]:
            field = screen.get(pyatspi.ROLE_TEXT, caption)
            e2e.wait_for(lambda: e2e.is_enabled(field), 5, caption + " to take input")
            enter(app, field, text)
    t.screenshot(person["name"] + "-naim")
    t.step(person["name"] + ": name and document entered")

    # Leaving the sub-section runs its check: a complete person passes.
    app.press(app.find(pyatspi.ROLE_PUSH_BUTTON, ADDRESS_BUTTON))
    e2e.wait_for(lambda: e2e.is_checked(app.find(pyatspi.ROLE_PUSH_BUTTON, ADDRESS_BUTTON)), 5,
                 "the address sub-section")
    screen = app.snapshot()
    code, region = person["region"]
    pick(t, app, screen.get(pyatspi.ROLE_PUSH_BUTTON, "Выбрать регион"), "Справочник регионов", code,
         person["name"] + "-region-picker")
    e2e.wait_for(lambda: e2e.text_of(screen.get(pyatspi.ROLE_TEXT, "Регион:")) == region, 5, "the region")
    for caption, text in person["address"] + person["phones"]:
        enter(app, screen.get(pyatspi.ROLE_TEXT, caption), text)
    t.screenshot(person["name"] + "-address")
    t.step(person["name"] + ": address entered")


def enter(app, control, text, expect=None):
    """Types text key by key into an empty field; Russian text, which the
    private display's keyboard has no keys for, goes in through the
    accessible text as a paste would, judged by the same rules of the field."""
    import pyatspi
    if not text.isascii():
        app.set_text(control, text)
        return
    check(e2e.text_of(control) == "", "%r is not empty" % control.name)
    e2e.focus(control)
    for ch in text:
        pyatspi.Registry.generateKeyboardEvent(0, ch, pyatspi.KEY_STRING)
    expect = text if expect is None else expect
    e2e.wait_for(lambda: e2e.text_of(control) == expect, 5, "%r to read %r, not %r"
                 % (control.name, expect, e2e.text_of(control)))


pick = e2e.pick


def set_date(app, control, date):
    """Dates take no typing; a screen reader sets the date picker's text."""
    app.set_text(control, date.strftime("%d.%m.%Y"))


def saved(t, path):
    streams = t.dcltool_dump(path) if os.path.exists(path) else {}
    return streams if streams.get("@PersonName", [""])[0] else None


def expect_saved(streams, person):
    texts = [text for _, text in person["texts"]]
    sex = "1" if person["female"] else "0"
    check(streams["@PersonName"] == texts + [sex], "@PersonName: %s" % streams["@PersonName"])
    document = streams["@PersonDocument"]
    check(document[:3] == [str(int(person["kind"][0])), person["kind"][1], person["serial"][1]],
          "@PersonDocument: %s" % document)
    epoch = datetime.date(1899, 12, 30)
    check([float(document[3]), float(document[4])] ==
          [(person["issued"] - epoch).days, (person["birth"] - epoch).days], "dates: %s" % document)
    if person["foreign"]:
        check(streams.get("@Foreigner") == [text for _, text in person["foreign"]],
              "@Foreigner: %s" % streams.get("@Foreigner"))
    else:
        check("@Foreigner" not in streams, "a Russian taxpayer writes no @Foreigner")
    address = streams["@PersonAddress"]
    fields = dict(zip(["Почтовый индекс:", "code", "name", "Район:", "Город:", "Населенный пункт:",
                       "Улица:", "Дом:", "Корпус:", "Квартира:"], address))
    check([fields["code"], fields["name"]] == [str(int(person["region"][0])), person["region"][1]],
          "@PersonAddress region: %s" % address)
    for caption, text in person["address"]:
        check(fields[caption] == text, "%s saved as %r" % (caption, fields[caption]))
    phones = streams["@HomePhone"] + streams["@WorkPhone"]
    for caption, text in person["phones"]:
        check(text in phones, "%s %r not among %s" % (caption, text, phones))


def expect_sheet01(t, doc, person):
    """Sheet 01 prints each character in a cell of its own: the texts read
    along the cells of a row."""
    out = subprocess.run([t.args.fisblank, "items", doc, "--page", "1"], check=True,
                         capture_output=True, text=True).stdout
    rows = {}
    for line in out.splitlines():
        if line.startswith("cell ") and '"' in line:
            parts = dict(p.split("=", 1) for p in line.split('"')[0].split()[1:] if "=" in p)
            rows.setdefault(parts["y"], []).append((float(parts["x"]), line.split('"')[1]))
    lines = ["".join(ch for _, ch in sorted(cells)) for cells in rows.values()]
    printed = "\n".join(lines).upper()
    wanted = [person["texts"][0][1], person["texts"][1][1], person["texts"][2][1]]
    if person["texts"][3][1]:
        wanted.append(person["texts"][3][1])
    wanted.append(person["serial"][1].replace(" ", ""))
    for text in wanted:
        check(text.upper().replace(" ", "") in printed.replace(" ", ""),
              "Sheet 01 does not show %r in its cells:\n%s" % (text, "\n".join(lines)))


if __name__ == "__main__":
    sys.exit(e2e.run_test(body))
