#!/usr/bin/python3
"""A declaration entered with the keyboard alone, as a person who cannot use
a mouse enters it: no click and no accessibility action touches the program,
every change comes from key presses on the private display (xdotool). The
accessibility interface only watches where the focus is, so that the test
can say which field a Tab reached.

The conditions (inspection 7701, income in Russia), the taxpayer with his
passport, birth and issue dates typed digit by digit, the region found by
typing "77" in its picker, one employer with a wage of 120 000 from which
15 600 were withheld. Ctrl+PgDn goes from section to section, Insert adds a
source or an income, Space opens a picker, Enter chooses and closes, Ctrl+S
saves. Then fisblank's summary must show the figures worked out by hand:

  02.1  120 000 income;  02.2  0 deductions (no standard deduction granted
        by the employer, none claimed);  02.3  120 000 taxable
  02.4  13 % of 120 000 = 15 600;  02.8  15 600 withheld;  02.9 and 02.10  0

The number of key presses is printed at the end.
"""

import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True

import fisnar_atspi as e2e  # noqa: E402
from fisnar_atspi import check  # noqa: E402

EXPECTED = {
    "02.1": "120000.0000", "02.2": "0.0000", "02.3": "120000.0000", "02.4": "15600.0000",
    "02.7": "15600.0000", "02.8": "15600.0000", "02.9": "0.0000", "02.10": "0.0000",
    "А.2.1": "120000.0000", "А.2.2": "15600.0000",
}


class Keyboard:
    """Key presses on the private display, counted; and where the focus went."""

    def __init__(self, t):
        import pyatspi
        self.t = t
        self.presses = 0
        self.focused = None
        self._listener = self._event  # the registry keeps no reference
        pyatspi.Registry.registerEventListener(self._listener, "object:state-changed:focused")

    def _event(self, event):
        if event.detail1 == 1:
            self.focused = event.source

    def pump(self):
        from gi.repository import GLib
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)

    def key(self, *keys):
        for k in keys:
            subprocess.run(["xdotool", "key", "--delay", "80", k], check=True)
            self.presses += 1
        time.sleep(0.15)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "80", text], check=True)
        self.presses += len(text)
        time.sleep(0.15)

    def focus_name(self):
        self.pump()
        try:
            if self.focused is None:  # focused before the test listened
                self.focused = self.find_focused()
            return self.focused.name if self.focused is not None else None
        except Exception:
            return None

    def find_focused(self):
        import pyatspi
        for window in self.app.windows():
            for node, _ in e2e.walk(window):
                if pyatspi.STATE_FOCUSED in e2e.states(node):
                    return node
        return None

    def wait_focus(self, name, timeout=5):
        e2e.wait_for(lambda: self.focus_name() == name, timeout,
                     "the focus on %r (it is on %r)" % (name, self.focus_name()))

    def tab_to(self, name, limit=40):
        """Tab until the control named name has the focus."""
        for _ in range(limit):
            if self.focus_name() == name:
                return
            self.key("Tab")
            time.sleep(0.1)
        e2e.wait_for(lambda: self.focus_name() == name, 2, "Tab to reach %r" % name)

    def fill(self, name, text):
        """Tab to a field and type into it (what it held is selected by Tab)."""
        self.tab_to(name)
        self.type(text)

    def pick(self, button, title, code):
        """Open a code picker from its button with Space, type the code, Enter."""
        self.tab_to(button)
        self.key("space")
        picker = self.app.wait_dialog(title)
        self.type(code)
        self.key("Return")
        self.app.wait_closed(picker)


def body(t):
    import pyatspi
    if shutil.which("xdotool") is None:
        print("SKIP: the keyboard test needs xdotool")
        sys.exit(e2e.SKIP)
    doc = t.new_document("keys.dcl", date="15.04.2003")
    app = t.start_fisnar("-p", doc)
    kb = Keyboard(t)
    kb.app = app

    def field(name, role=pyatspi.ROLE_TEXT, within=None):
        return app.find(role, name, within=within)

    # The program opens on the conditions, the focus on their first field.
    kb.wait_focus("Номер инспекции", timeout=10)
    kb.type("7701")
    check(e2e.text_of(field("Номер инспекции")) == "7701", "the inspection typed")
    t.step("conditions")

    # The taxpayer: Ctrl+PgDn to his name and document.
    kb.key("ctrl+Next")
    kb.wait_focus("Фамилия:")
    kb.type("Petrov")
    kb.fill("Имя:", "Ivan")
    kb.fill("Отчество:", "Petrovich")
    kb.fill("ИНН:", "123456789047")
    kb.pick("Выбрать вид документа", "Справочник видов документов", "21")
    kb.fill("Серия и номер:", "4500123456")
    kb.fill("Дата выдачи:", "15052000")
    kb.fill("Дата рождения:", "03051975")
    # A new person has no sex chosen: Tab reaches the first of the two, Space chooses it.
    kb.tab_to("Мужской")
    kb.key("space")
    check(e2e.is_checked(field("Мужской", pyatspi.ROLE_RADIO_BUTTON)), "the sex chosen")
    check(e2e.text_of(field("Серия и номер:")) == "45 00 123456", "the passport: %r" % e2e.text_of(field("Серия и номер:")))
    t.step("the taxpayer's name and passport")

    # Where he lives: the region found by its code.
    kb.key("ctrl+Next")
    kb.pick("Выбрать регион", "Справочник регионов", "77")
    kb.fill("Улица:", "Tverskaya")
    kb.fill("Дом:", "1")
    t.screenshot("keys-address")
    check(e2e.text_of(field("Регион:")) == "г. Москва", "the region: %r" % e2e.text_of(field("Регион:")))
    kb.fill("Почтовый индекс:", "101000")
    t.step("the address")

    # The employer and its wage.
    kb.key("ctrl+Next")
    kb.tab_to("Список источников выплат")
    kb.key("Insert")
    dialog = app.wait_dialog("Источник выплаты")
    kb.type("Romashka")
    kb.fill("ИНН", "1234567894")
    kb.fill("КПП", "123401001")
    kb.key("Return")
    app.wait_closed(dialog)
    kb.tab_to("Список доходов по выбранному источнику выплат (п. 2.1 справки о доходах)")
    kb.key("Insert")
    dialog = app.wait_dialog("Сведения о доходе")
    kb.pick("Выбрать код дохода из справочника", "Справочник видов доходов", "2000")
    kb.fill("Сумма дохода", "120000")
    kb.key("Return")
    app.wait_closed(dialog)
    kb.fill("Сумма удержанного налога:", "15600")
    t.screenshot("keys-employer")
    t.step("the employer")

    kb.key("ctrl+s")
    e2e.wait_for(lambda: saved(t, doc), 10, "the document to be saved")
    summary = t.fisblank_summary(doc)
    wrong = ["%s: %r, worked by hand %r" % (line, summary.get(line), value)
             for line, value in EXPECTED.items() if summary.get(line) != value]
    check(not wrong, "summary lines differ:\n" + "\n".join(wrong))
    t.step("saved with Ctrl+S; the summary matches: %d key presses in all" % kb.presses)
    app.stop()


def saved(t, path):
    streams = t.dcltool_dump(path)
    return streams if "@ThirteenPercent000" in streams else None


if __name__ == "__main__":
    sys.exit(e2e.run_test(body))
