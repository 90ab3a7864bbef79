#!/usr/bin/python3
"""The splash at start-up, as a person meets it.

First start: the splash shows; a key sends it away and the main window
follows. Then "Показывать заставку при запуске" in the "Настройки" menu is
cleared, which the settings file keeps; the next start shows no splash at
all, only the main window. The seconds from the key, and from the start, to
the main window are printed as measurements, not checked against a limit.
"""

import configparser
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import fisnar_atspi as e2e  # noqa: E402
from fisnar_atspi import check  # noqa: E402

SETTING = "Показывать заставку при запуске"


def other_windows(app):
    """The program's shown top-level windows other than its main window."""
    return [w for w in app.windows()
            if not (w.getRole() == e2e.pyatspi.ROLE_FRAME and w.name.endswith(" - Фиснар"))]


def stored_settings(t):
    parser = configparser.ConfigParser()
    parser.optionxform = str
    parser.read(os.path.join(t.config, "Вектран ТАРК России", "Фиснар.ini"), encoding="utf-8")
    return parser["General"] if parser.has_section("General") else {}


def body(t):
    import pyatspi
    doc = t.new_document("splash.dcl")

    # 1. The splash by default, and a key that sends it away.
    started = time.monotonic()
    app = t.start_fisnar("-p", doc, wait_main=False)
    splash = e2e.wait_for(lambda: (other_windows(app) or [None])[0], 10, "the splash")
    check(app.main_window(wait=0) is None, "the main window is up while the splash shows")
    t.screenshot("splash")
    box = splash.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    check((box.width, box.height) == (400, 300), "the splash is %dx%d" % (box.width, box.height))
    pressed = time.monotonic()
    e2e.key_combo("space")
    window = e2e.wait_for(lambda: app.main_window(wait=0), 10, "the main window after the key")
    shown = time.monotonic()
    check(not other_windows(app), "the splash is still shown beside the main window")
    t.step("splash sent away by a key: main window %.2f s after the key, %.2f s after the start"
           % (shown - pressed, shown - started))

    # 2. The setting turned off in the menu, and kept.
    item = app.find(pyatspi.ROLE_MENU_ITEM, SETTING, within=window, showing=False)
    check(e2e.is_checked(item), "%r is not ticked by default" % SETTING)
    app.press(item)
    e2e.wait_for(lambda: stored_settings(t).get("ShowSplash") == "false", 5, "ShowSplash=false in the settings")
    app.press(app.find(pyatspi.ROLE_MENU_ITEM, "Выход", within=window, showing=False))
    check(app.exit_code() == 0, "fisnar did not end cleanly")

    # 3. The next start: no splash, the main window at once.
    started = time.monotonic()
    app = t.start_fisnar("-p", doc, wait_main=False)
    seen = []

    def main_or_splash():
        seen.extend(w.name for w in other_windows(app))
        return app.main_window(wait=0)

    window = e2e.wait_for(main_or_splash, 10, "the main window", interval=0.01)
    usable = time.monotonic()
    e2e.wait_for(lambda: e2e.is_enabled(app.find(pyatspi.ROLE_PUSH_BUTTON, "Сохранить", within=app.tool_bar())),
                 5, "the tool bar to answer")
    check(not seen, "a splash was shown with the setting off: %s" % seen)
    item = app.find(pyatspi.ROLE_MENU_ITEM, SETTING, within=window, showing=False)
    check(not e2e.is_checked(item), "%r is ticked though the setting is off" % SETTING)
    t.screenshot("no-splash")
    t.step("without the splash the main window was up %.2f s after the start" % (usable - started))


if __name__ == "__main__":
    sys.exit(e2e.run_test(body))
