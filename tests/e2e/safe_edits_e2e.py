#!/usr/bin/python3
"""Nothing a person entered is lost, driven as a screen reader user would.

A document with sources of payment is opened and a surname typed; the
program is killed (SIGKILL) once its recovery copy is written, and started
again: it offers the copy, and "Да" shows the change. Then "Правка" ->
"Отменить" takes a newer surname back; "Открыть" -> "Отмена" keeps the
document with its unsaved change; unticking the income kind with sources
and deleting a source both ask first, and "Нет" keeps everything, as the
saved file shows.
"""

import glob
import os
import shutil
import stat
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import fisnar_atspi as e2e  # noqa: E402
from fisnar_atspi import check  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURE = os.path.join(HERE, "..", "data", "summary", "employee", "input.dcl")
INQUIRY = 'Учитываемые "справками о доходах физического лица" доходы по договорам'
PERSON = "Сведения о декларанте"
RUSSIA = "Доходы, полученные в РФ"


def body(t):
    import pyatspi
    doc = t.path("doc.dcl")
    shutil.copyfile(FIXTURE, doc)
    sources = count_sources(t.dcltool_dump(doc))

    # A change, its recovery copy, and a kill.
    app = t.start_fisnar("-p", doc, data="data")
    app.press(app.find(pyatspi.ROLE_PUSH_BUTTON, PERSON))
    app.set_text(app.find(pyatspi.ROLE_TEXT, "Фамилия:"), "Петров")
    copies = os.path.join(t.path("data"), "Вектран ТАРК России", "Фиснар", "recovery", "*.dcl")
    copy = e2e.wait_for(lambda: glob.glob(copies), 15, "the recovery copy")[0]
    check(stat.S_IMODE(os.stat(copy).st_mode) == 0o600, "the copy is the user's alone")
    app.kill()
    t.step("killed with an unsaved change")

    app = t.start_fisnar("-p", doc, data="data")
    offer = app.wait_dialog("Фиснар")
    app.find(pyatspi.ROLE_LABEL, "Восстановить несохраненные изменения документа «doc.dcl»?", within=offer)
    t.screenshot("safe-recovery-offer")
    app.press(app.find(pyatspi.ROLE_PUSH_BUTTON, "Да", within=offer))
    app.wait_closed(offer)
    check(app.main_window().name == "doc.dcl - Фиснар", "caption " + app.main_window().name)
    app.press(app.find(pyatspi.ROLE_PUSH_BUTTON, PERSON))
    surname = app.find(pyatspi.ROLE_TEXT, "Фамилия:")
    check(e2e.text_of(surname) == "Петров", "the recovered surname reads %r" % e2e.text_of(surname))
    t.screenshot("safe-recovered")
    t.step("recovered")

    # Undo through the menu gives the surname before the last change back.
    app.set_text(surname, "Сидоров")
    app.press(app.find(pyatspi.ROLE_MENU_ITEM, "Отменить", showing=False))
    surname = app.find(pyatspi.ROLE_TEXT, "Фамилия:")  # the section is shown anew
    e2e.wait_for(lambda: e2e.text_of(surname) == "Петров", 5, "the surname before the change")
    t.step("undone")

    # "Открыть" and then "Отмена" keep the document and its unsaved change.
    pending = app.press_async(app.find(pyatspi.ROLE_PUSH_BUTTON, "Открыть", within=app.tool_bar()))
    prompt = app.wait_dialog("Фиснар")
    app.press(app.find(pyatspi.ROLE_PUSH_BUTTON, "Нет", within=prompt))
    files = app.wait_dialog("Открыть")
    app.press(app.find(pyatspi.ROLE_PUSH_BUTTON, "Отмена", within=files))
    pending.finish()
    check(app.main_window().name == "doc.dcl - Фиснар", "caption " + app.main_window().name)
    surname = app.find(pyatspi.ROLE_TEXT, "Фамилия:")
    check(e2e.text_of(surname) == "Петров", "the surname after cancelling reads %r" % e2e.text_of(surname))
    t.step("open cancelled")

    # Unticking the income kind that has sources asks; "Нет" keeps the tick.
    leave_section(app, "Задание условий")
    inquiry = app.find(pyatspi.ROLE_CHECK_BOX, INQUIRY)
    app.click(inquiry)
    question = app.wait_dialog("Фиснар")
    app.find(pyatspi.ROLE_LABEL, "Удалить сведения о %d источниках выплат доходов в РФ?" % sources,
             within=question)
    buttons = [b.name for b in e2e.find_all(question, pyatspi.ROLE_PUSH_BUTTON, None)]
    check(buttons == ["Да", "Нет"], "the question's buttons read %s" % buttons)
    t.screenshot("safe-untick-question")
    app.press(app.find(pyatspi.ROLE_PUSH_BUTTON, "Нет", within=question))
    app.wait_closed(question)
    check(e2e.is_checked(inquiry), "the income kind stays ticked")
    t.step("untick refused")

    # Deleting a source asks too.
    leave_section(app, RUSSIA)
    rows = app.find(pyatspi.ROLE_TREE, "Список источников выплат")
    before = len(e2e.find_all(rows, pyatspi.ROLE_TABLE_CELL, None))
    pending = app.press_async(app.find(pyatspi.ROLE_PUSH_BUTTON, "Удалить источник выплат"))
    question = app.wait_dialog("Фиснар")
    app.find(pyatspi.ROLE_LABEL, None, within=question)
    t.screenshot("safe-delete-question")
    app.press(app.find(pyatspi.ROLE_PUSH_BUTTON, "Нет", within=question))
    pending.finish()
    check(len(e2e.find_all(rows, pyatspi.ROLE_TABLE_CELL, None)) == before, "the sources stay listed")
    t.step("deletion refused")

    app.press(app.find(pyatspi.ROLE_PUSH_BUTTON, "Сохранить", within=app.tool_bar()))
    streams = e2e.wait_for(lambda: saved(t, doc), 10, "the document to be saved")
    check(count_sources(streams) == sources, "the saved document keeps its sources")
    check(not glob.glob(copies), "saving leaves no recovery copy")
    t.step("saved with the sources and the surname")


def leave_section(app, caption):
    """Presses a section button; the check of the section left may ask,
    and is skipped: this test is not about the person's faults."""
    import pyatspi
    button = app.find(pyatspi.ROLE_PUSH_BUTTON, caption)
    pending = app.press_async(button)
    while pending.is_alive():
        checks = [w for w in app.windows() if w.name.startswith("Проверка")]
        if checks:
            app.press(app.find(pyatspi.ROLE_PUSH_BUTTON, "Пропустить все", within=checks[0]))
            app.wait_closed(checks[0])
        pending.join(0.2)
    pending.finish()
    e2e.wait_for(lambda: e2e.is_checked(button), 5, caption + " to show")


def count_sources(streams):
    return len([name for name in streams
                if name.startswith(("@ThirteenPercent", "@ThirtyPercent", "@ThirtyFivePercent"))])


def saved(t, path):
    streams = t.dcltool_dump(path)
    person = " ".join(streams.get("@PersonName", []))
    return streams if "Петров" in person else None


if __name__ == "__main__":
    sys.exit(e2e.run_test(body))
