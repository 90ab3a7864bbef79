#!/usr/bin/python3
"""The initial-data section, entered as a screen reader user would.

Starts fisnar on a new document, finds the tool bar and the section buttons
by role and caption, fills the section's conditions through their accessible
controls, saves with "Сохранить" and reads the saved document back with
dcltool. Then the save prompt and the file dialog of a changed untitled
document, which must read Russian.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import fisnar_atspi as e2e  # noqa: E402
from fisnar_atspi import check  # noqa: E402

TOOL_BAR = ["Создать", "Открыть", "Сохранить", "Просмотр", "Печать", "Экспорт", "Проверить"]
# Without captions a button is named by its hint, which names its key.
TOOL_BAR_HINTS = ["Создать (Ctrl+N)", "Открыть (Ctrl+O)", "Сохранить (Ctrl+S)", "Просмотр (Ctrl+F2)",
                  "Печать (Ctrl+P)", "Экспорт", "Проверить"]
# Caption, and whether a new document enables the section.
SECTIONS = [("Задание условий", True), ("Сведения о декларанте", True),
            ("Доходы, полученные в РФ", True), ("Доходы в валюте", False),
            ("Предприниматели", False), ("Вычеты", True)]
INQUIRY = 'Учитываемые "справками о доходах физического лица" доходы по договорам'


def body(t):
    import pyatspi
    doc = t.new_document("new.dcl", date="15.04.2003")
    app = t.start_fisnar("-p", doc)
    window = app.main_window()
    check(window.name == "new.dcl - Фиснар", "caption " + window.name)

    t.step("the main window")
    # Every image button is a push button named by its caption.
    bar = app.tool_bar()
    tools = app.snapshot(bar)
    check(tools.names(pyatspi.ROLE_PUSH_BUTTON) == TOOL_BAR,
          "tool bar reads %s" % tools.names(pyatspi.ROLE_PUSH_BUTTON))
    for button in tools.all(pyatspi.ROLE_PUSH_BUTTON):
        check(e2e.is_enabled(button), button.name + " is disabled")
    screen = app.snapshot()
    section = {}
    for caption, enabled in SECTIONS:
        section[caption] = screen.get(pyatspi.ROLE_PUSH_BUTTON, caption)
        check(e2e.is_enabled(section[caption]) == enabled,
              "%s should be %s" % (caption, "enabled" if enabled else "disabled"))
        check(e2e.is_checked(section[caption]) == (caption == "Задание условий"),
              "only the shown section is pressed, not " + caption)
    unnamed = [node for node, role, name in screen.controls
               if role in e2e.CONTROL_ROLES and not name]
    check(not unnamed, "controls without a name: %s" % [u.getRoleName() for u in unnamed])

    t.step("tool bar and sections found")
    # The conditions, through their accessible controls.
    # The number takes digits only.
    app.type_text(screen.get(pyatspi.ROLE_TEXT, "Номер инспекции"), "77a01", expect="7701")
    app.set_checked(screen.get(pyatspi.ROLE_RADIO_BUTTON, "По почте"))
    check(not e2e.is_checked(screen.get(pyatspi.ROLE_RADIO_BUTTON, "Лично")),
          "the filing ways are one choice")
    app.set_checked(screen.get(pyatspi.ROLE_CHECK_BOX, "В иностранной валюте"))
    app.set_checked(screen.get(pyatspi.ROLE_CHECK_BOX, "От предпринимательской деятельности"))
    app.set_checked(screen.get(pyatspi.ROLE_CHECK_BOX, INQUIRY), False)
    # The income kinds switch the sections, and a screen reader sees it.
    for caption, enabled in (("Доходы, полученные в РФ", False), ("Доходы в валюте", True),
                             ("Предприниматели", True), ("Вычеты", True)):
        e2e.wait_for(lambda: e2e.is_enabled(section[caption]) == enabled, 5,
                     "%s to become %s" % (caption, "enabled" if enabled else "disabled"))

    t.step("conditions entered")
    # Another section: the column behaves as one choice, and the sub-section
    # buttons, which show no caption, are named by their hints.
    events = e2e.EventLog("object:state-changed:checked")
    app.press(section["Сведения о декларанте"])
    e2e.wait_for(lambda: e2e.is_checked(section["Сведения о декларанте"]), 5, "the section to show")
    check(not e2e.is_checked(section["Задание условий"]), "two sections pressed at once")
    events.wait_for(section["Задание условий"], 5)
    events.wait_for(section["Сведения о декларанте"], 5)
    events.stop()
    naim = app.find(pyatspi.ROLE_PUSH_BUTTON, "Сведения о ФИО и документе, удостоверяющем личность")
    check(e2e.is_checked(naim), "the first sub-section is shown")
    app.find(pyatspi.ROLE_PUSH_BUTTON, "Сведения о месте жительства")

    t.step("section switched")
    app.press(app.find(pyatspi.ROLE_PUSH_BUTTON, "Сохранить", within=bar))
    info = e2e.wait_for(lambda: saved_info(t, doc, "7701"), 10, "the document to be saved")
    check(info[:5] == ["7701", "37726", "2", "6", "1"],
          "saved inspection, date, filing way, income kinds, counting: %s" % info[:5])
    streams = t.dcltool_dump(doc)
    check("@DeclForeign" in streams and "@DeclBusiness" in streams
          and "@DeclInquiry" not in streams, "streams of the income kinds: %s" % list(streams))

    t.step("saved")
    # A changed untitled document: New asks to save it, in Russian, and the
    # file dialog asks for the name, in Russian.
    # Leaving the taxpayer's section checks it: the empty surname is skipped.
    leaving = app.press_async(app.find(pyatspi.ROLE_PUSH_BUTTON, "Задание условий"))
    check_dialog = app.wait_dialog("Проверка: Сведения о декларанте")
    app.press(app.find(pyatspi.ROLE_PUSH_BUTTON, "Пропустить все", within=check_dialog))
    leaving.finish()
    app.press(app.find(pyatspi.ROLE_PUSH_BUTTON, "Создать", within=bar))
    e2e.wait_for(lambda: app.main_window().name == "Без имени - Фиснар", 5, "a new document")
    app.set_checked(app.find(pyatspi.ROLE_CHECK_BOX, "В иностранной валюте"))
    pending = app.press_async(app.find(pyatspi.ROLE_PUSH_BUTTON, "Создать", within=bar))
    prompt = app.wait_dialog("Фиснар")
    app.find(pyatspi.ROLE_LABEL, "Вы хотите сохранить декларацию?", within=prompt)
    buttons = [b.name for b in e2e.find_all(prompt, pyatspi.ROLE_PUSH_BUTTON, None)]
    check(buttons == ["Да", "Нет", "Отмена"], "the prompt's buttons read %s" % buttons)
    t.screenshot("save-prompt")
    app.press(app.find(pyatspi.ROLE_PUSH_BUTTON, "Да", within=prompt))

    t.step("save prompt")
    dialog = app.wait_dialog("Сохранить как")
    file_name = app.find(pyatspi.ROLE_TEXT, "Имя файла:", within=dialog)
    files = app.snapshot(dialog)
    for label in ("Перейти к:", "Имя файла:", "Типы файлов:"):
        files.get(pyatspi.ROLE_LABEL, label)
    for caption in ("Сохранить", "Отмена", "Назад", "Создать папку"):
        files.get(pyatspi.ROLE_PUSH_BUTTON, caption)
    files.get(pyatspi.ROLE_COMBO_BOX, "Фиснар (*.dcl)")
    t.screenshot("file-dialog")
    second = t.path("второй")
    app.set_text(file_name, second)
    app.press(files.get(pyatspi.ROLE_PUSH_BUTTON, "Сохранить"))
    pending.finish()
    app.wait_closed(dialog)
    # The suffix is added; the new document replaced the saved one.
    info = e2e.wait_for(lambda: saved_info(t, second + ".dcl", ""), 5, "the second document")
    check(info[2:4] == ["0", "3"], "second document's filing way and income kinds: %s" % info[2:4])
    e2e.wait_for(lambda: app.main_window().name == "Без имени - Фиснар", 5, "a new document")

    t.step("second document saved")
    # Tool bar buttons without captions keep their names: they take their hints.
    app.press(app.find(pyatspi.ROLE_MENU_ITEM, "Подписи под кнопками", showing=False))
    e2e.wait_for(lambda: not e2e.find_all(bar, pyatspi.ROLE_PUSH_BUTTON, None)[0].queryComponent()
                 .getExtents(pyatspi.DESKTOP_COORDS).width > 40, 5, "the narrow tool bar")
    names = [b.name for b in e2e.find_all(bar, pyatspi.ROLE_PUSH_BUTTON, None)]
    check(names == TOOL_BAR_HINTS, "tool bar without captions reads %s" % names)
    t.step("tool bar without captions")


def saved_info(t, path, inspection):
    """The @DeclInfo fields once the document holds the expected inspection."""
    if not os.path.exists(path):
        return None
    info = t.dcltool_dump(path).get("@DeclInfo", [])
    return info if info and info[0] == inspection else None


if __name__ == "__main__":
    sys.exit(e2e.run_test(body))
