"""Drives the real fisnar through the accessibility interface (AT-SPI).

The tests find controls the way a screen reader does, by role and accessible
name, and act on them as a person would: press buttons, tick boxes, type into
fields, answer dialogs. Afterwards they read the saved document with dcltool
and fisblank. This only works while every control carries its caption as its
accessible name and every image button reports a button role, which is also
what blind users of the program need.

A test script calls run_test(body): outside the buses it starts itself again
under xvfb-run (a private X display) and dbus-run-session (a private session
bus, on which the accessibility bus of at-spi2-core is started on demand).
The script must run under Debian's /usr/bin/python3, where python3-pyatspi
lives. When any of these is missing the test is skipped (exit code 77).

Typical use:

    def body(t):
        doc = t.new_document("new.dcl")
        app = t.start_fisnar("-p", doc)
        app.press(app.find(ROLE_PUSH_BUTTON, "Сохранить", within=app.tool_bar()))
        streams = t.dcltool_dump(doc)

    sys.exit(run_test(body))

An action that opens a modal dialog does not return before the dialog closes
(the program answers the accessibility call from inside the dialog's event
loop): use press_async() for such buttons, then wait_dialog().
"""

import argparse
import configparser
import ctypes
import ctypes.util
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import traceback
import zlib

SKIP = 77
_INSIDE = "FISNAR_E2E_UNDER_BUSES"
SYSTEM_PYTHON = "/usr/bin/python3"

try:  # only present under Debian's Python with python3-pyatspi
    import pyatspi
    from gi.repository import Atspi, Gio, GLib
except ImportError:  # the outer run only needs the standard library
    pyatspi = None
    Atspi = Gio = GLib = None

_PRESS = ("Press", "press", "click")


class Failure(AssertionError):
    """A check of the test failed; the message says what was expected."""


def check(condition, message):
    if not condition:
        raise Failure(message)


# ---- starting under the buses ------------------------------------------------

def _missing_tools():
    missing = [tool for tool in ("xvfb-run", "dbus-run-session") if shutil.which(tool) is None]
    if not os.path.exists(SYSTEM_PYTHON):
        missing.append(SYSTEM_PYTHON)
    elif subprocess.run([SYSTEM_PYTHON, "-c", "import pyatspi"], capture_output=True).returncode:
        missing.append("python3-pyatspi")
    if not any(os.path.exists(p) for p in ("/usr/libexec/at-spi-bus-launcher",
                                           "/usr/lib/at-spi2-core/at-spi-bus-launcher")):
        missing.append("at-spi2-core")
    return missing


def _parse_arguments(argv):
    parser = argparse.ArgumentParser(description="End-to-end test of fisnar through AT-SPI")
    parser.add_argument("--fisnar", required=True, help="the fisnar program")
    parser.add_argument("--dcltool", required=True, help="the dcltool program")
    parser.add_argument("--fisblank", help="the fisblank program")
    parser.add_argument("--shots", help="keep screenshots in this folder")
    parser.add_argument("--data", help="the tests' data folder (tests/data)")
    parser.add_argument("--keep", action="store_true", help="keep the work folder")
    return parser.parse_args(argv)


def run_test(body, argv=None):
    """Runs body(TestRun) under a private X display and session bus.

    Returns the process exit code: 0 passed, 1 failed, SKIP when the tools
    are missing."""
    argv = sys.argv[1:] if argv is None else argv
    args = _parse_arguments(argv)
    if os.environ.get(_INSIDE) != "1":
        missing = _missing_tools()
        if missing:
            print("SKIP: the accessibility test needs " + ", ".join(missing))
            return SKIP
        env = dict(os.environ)
        env[_INSIDE] = "1"
        # Private display: the server number is searched from a random start
        # so that tests running side by side do not race for the same one.
        # Without -noreset the server resets whenever its last client leaves
        # (the accessibility bus launcher is the first to come and go) and
        # refuses the program that connects in that moment.
        first = str(random.randint(100, 4000))
        # FISNAR_E2E_SCREEN (e.g. 1024x768x24) tries a smaller screen by hand.
        screen = os.environ.get("FISNAR_E2E_SCREEN", "1280x1024x24")
        command = ["xvfb-run", "-a", "-n", first, "-s", "-screen 0 %s -nolisten tcp -noreset" % screen,
                   "dbus-run-session", "--", SYSTEM_PYTHON, os.path.abspath(sys.argv[0])] + argv
        return subprocess.run(command, env=env).returncode
    if pyatspi is None:
        print("SKIP: pyatspi cannot be imported by " + sys.executable)
        return SKIP
    run = TestRun(args)
    try:
        body(run)
    except Exception:  # report every failure with the state of the screen
        traceback.print_exc()
        run.on_failure()
        print("FAILED")
        return 1
    finally:
        run.close()
    print("PASSED")
    return 0


# ---- the test run: documents, programs, tools --------------------------------

class TestRun:
    """A work folder, the programs under test and the tools that read results."""

    def __init__(self, args):
        self.args = args
        self.work = tempfile.mkdtemp(prefix="fisnar-e2e-")
        self.apps = []
        self.shots = args.shots
        if self.shots:
            os.makedirs(self.shots, exist_ok=True)
        # The program keeps its settings per user: a private folder keeps the
        # tester's own settings out and lets a test choose them.
        self.config = os.path.join(self.work, "config")
        os.makedirs(self.config)
        self.started = time.monotonic()

    def step(self, what):
        """Says where the test is, with the seconds since it started."""
        print("%6.2f s  %s" % (time.monotonic() - self.started, what), flush=True)

    def path(self, name):
        return os.path.join(self.work, name)

    def write_settings(self, **values):
        """Writes the program's settings (e.g. TextLabels=False) before it starts."""
        folder = os.path.join(self.config, "Вектран ТАРК России")
        os.makedirs(folder, exist_ok=True)
        parser = configparser.ConfigParser()
        parser.optionxform = str
        parser["General"] = {k: str(v).lower() if isinstance(v, bool) else str(v)
                             for k, v in values.items()}
        with open(os.path.join(folder, "Фиснар.ini"), "w", encoding="utf-8") as f:
            parser.write(f)

    def new_document(self, name, date=None):
        """A new document made by dcltool, as the program's New makes it."""
        path = self.path(name)
        command = [self.args.dcltool, "new", path]
        if date:
            command += ["--date", date]
        subprocess.run(command, check=True, capture_output=True)
        return path

    def fixture(self, name):
        """A copy of tests/data/e2e/<name> in the work folder, for the program to open."""
        check(self.args.data, "--data was not given")
        path = self.path(name)
        shutil.copyfile(os.path.join(self.args.data, "e2e", name), path)
        return path

    def start_fisnar(self, *arguments, timeout=30, wait_main=True, data=None):
        """Starts fisnar; unless wait_main is false, waits for its main window.
        data names the folder of the user's data (the recovery copies); by
        default each start has one of its own, so a program stopped without
        closing leaves nothing the next one offers."""
        data = self.path(data or "data-%d" % len(self.apps))
        os.makedirs(data, exist_ok=True)
        app = Fisnar(self, list(arguments), data)
        self.apps.append(app)
        app.start(timeout, wait_main)
        return app

    def dcltool_dump(self, path):
        """The document's streams: {"@DeclInfo": ["7701", ...], ...}."""
        out = subprocess.run([self.args.dcltool, "dump", path], check=True,
                             capture_output=True, text=True).stdout
        return parse_dump(out)

    def fisblank_summary(self, path):
        """Every summary line of the declaration: {"02.1": "0.0000", ...}."""
        check(self.args.fisblank, "--fisblank was not given")
        out = subprocess.run([self.args.fisblank, "summary", path], check=True,
                             capture_output=True, text=True).stdout
        lines = {}
        for line in out.splitlines():
            key, _, value = line.partition(" ")
            if value:
                lines[key] = value.strip()
        return lines

    def screenshot(self, name):
        """Saves the whole screen as name.png in the screenshot folder (or the work folder)."""
        folder = self.shots or self.work
        path = os.path.join(folder, name + ".png")
        save_screen_png(path)
        return path

    def on_failure(self):
        for app in self.apps:
            try:
                print("---- accessibility tree of fisnar at the failure ----")
                print(describe_tree(app.app))
            except Exception as e:  # the program may be gone
                print("(no tree: %s)" % e)
        try:
            print("screen at the failure: " + self.screenshot("failure"))
        except Exception as e:
            print("(no screenshot: %s)" % e)
        self.args.keep = True

    def close(self):
        for app in self.apps:
            app.stop()
        if self.args.keep:
            print("work folder kept: " + self.work)
        else:
            shutil.rmtree(self.work, ignore_errors=True)


def parse_dump(text):
    """Reads dcltool dump's listing into {stream name: [field texts]}."""
    streams = {}
    current = None
    for line in text.splitlines():
        if line.startswith("stream "):
            current = streams.setdefault(line.split()[1], [])
        elif current is not None and line.startswith("  [") and "] " in line:
            value = line.split("] ", 1)[1]
            # A named field: NAME = "text".
            if not value.startswith('"') and ' = "' in value:
                value = value.split(" = ", 1)[1]
            current.append(value[1:-1] if value.startswith('"') and value.endswith('"') else value)
        else:
            current = None
    return streams


# ---- the program under test ----------------------------------------------------

class Fisnar:
    """One running fisnar and its accessibility tree."""

    def __init__(self, run, arguments, data):
        self.run = run
        self.arguments = arguments
        self.data = data
        self.process = None
        self.app = None
        self.log = open(run.path("fisnar-%d.log" % len(run.apps)), "w+")

    def start(self, timeout, wait_main=True):
        env = dict(os.environ)
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        env["XDG_CONFIG_HOME"] = self.run.config
        env["XDG_DATA_HOME"] = self.data
        env.pop("QT_QPA_PLATFORM", None)  # the private X display, not offscreen
        self.process = subprocess.Popen([self.run.args.fisnar] + self.arguments, env=env,
                                        stdout=self.log, stderr=subprocess.STDOUT,
                                        cwd=self.run.work)
        # The splash comes first; the main window follows after its three
        # seconds, or at once when the settings turn the splash off.
        self.app = wait_for(self._find_application, timeout, "fisnar on the accessibility bus")
        # Names and states change under the test: read them fresh every time.
        self.app.set_cache_mask(Atspi.Cache.NONE)
        if wait_main:
            window = wait_for(lambda: self.main_window(wait=0), timeout, "the main window of fisnar")
            self._check_scale(window)

    def _check_scale(self, window):
        """A run asked for QT_SCALE_FACTOR must get it: a program started
        without it would pass the run at 1x and prove nothing of the scale."""
        wanted = os.environ.get("QT_SCALE_FACTOR")
        if not wanted:
            return
        ratio = wait_for(lambda: scale_of(window), 5, "the X window of %r" % window.name)
        check(abs(ratio - float(wanted)) < 0.05,
              "fisnar draws %.2f display pixels per pixel, not QT_SCALE_FACTOR=%s" % (ratio, wanted))

    def _find_application(self):
        check(self.process.poll() is None, "fisnar ended at start-up:\n" + self.output())
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    def output(self):
        self.log.flush()
        self.log.seek(0)
        return self.log.read()

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()

    def kill(self):
        """Ends the program at once (SIGKILL), as a crash or a power cut would."""
        self.process.kill()
        self.process.wait()

    def exit_code(self, timeout=10):
        return self.process.wait(timeout)

    # -- finding ------------------------------------------------------------------

    def windows(self):
        """The program's top-level windows (the main window, dialogs)."""
        return [w for w in children(self.app) if is_showing(w)]

    def main_window(self, wait=5):
        def found():
            for w in self.windows():
                if w.getRole() == pyatspi.ROLE_FRAME and w.name.endswith(" - Фиснар"):
                    return w
            return None
        return found() if wait == 0 else wait_for(found, wait, "the main window")

    def tool_bar(self):
        return self.find(pyatspi.ROLE_TOOL_BAR, "Стандартная панель")

    def snapshot(self, within=None):
        """The shown controls of the main window (or of within), read at once."""
        return Snapshot(within if within is not None else self.main_window())

    def find(self, role, name, within=None, timeout=5, showing=True):
        """The one control of role and accessible name, waiting for it to appear."""
        root = within if within is not None else self.main_window()
        def found():
            hits = find_all(root, role, name, showing)
            check(len(hits) <= 1, "%d controls %s %r" % (len(hits), role_name(role), name))
            return hits[0] if hits else None
        try:
            return wait_for(found, timeout, "%s %r" % (role_name(role), name))
        except Failure:
            raise Failure("no %s named %r in:\n%s" % (role_name(role), name, describe_tree(root)))

    def wait_dialog(self, name=None, role=None, timeout=10):
        """A new top-level window (message box, file dialog, picker) of the program."""
        def found():
            for w in self.windows():
                if w.getRole() == pyatspi.ROLE_FRAME and w.name.endswith(" - Фиснар"):
                    continue
                if role is not None and w.getRole() != role:
                    continue
                if name is None or w.name == name:
                    return w
            return None
        return wait_for(found, timeout, "a dialog %r" % (name or ""))

    def wait_closed(self, window, timeout=10):
        wait_for(lambda: not is_showing(window, default=False), timeout,
                 "the window %r to close" % window.name)

    # -- acting -------------------------------------------------------------------

    def press(self, control):
        """Presses a button through its accessibility action, as a screen reader does."""
        check(is_enabled(control), "%r is disabled" % control.name)
        do_action(control, _PRESS)

    def press_async(self, control):
        """Presses a button that opens a modal dialog: the call returns only when
        the dialog closes, so it runs on a thread of its own."""
        check(is_enabled(control), "%r is disabled" % control.name)
        pending = PendingCall(control, action_index(control, _PRESS))
        pending.start()
        return pending

    def click(self, control):
        """Clicks the middle of a control with the pointer, as a person does. Check
        boxes and radio buttons take a click: their accessibility action would
        switch them without the click the program listens to."""
        check(is_enabled(control), "%r is disabled" % control.name)
        x, y = centre(control)
        pyatspi.Registry.generateMouseEvent(x, y, pyatspi.MOUSE_B1C)

    def set_checked(self, control, checked=True):
        """Ticks or clears a check box (or chooses a radio button) with a click."""
        if is_checked(control) != checked:
            self.click(control)
            wait_for(lambda: is_checked(control) == checked, 5,
                     "%r to become %s" % (control.name, "checked" if checked else "clear"))

    def set_text(self, control, text):
        """Replaces the text of a field through the accessibility interface."""
        control.queryEditableText().setTextContents(text)
        wait_for(lambda: text_of(control) == text, 5, "%r to read %r" % (control.name, text))

    def type_text(self, control, text, expect=None):
        """Focuses a field, selects what it holds and types text key by key;
        then waits until the field reads expect (by default text: a field
        that refuses some keys reads less)."""
        expect = text if expect is None else expect
        focus(control)
        key_combo("ctrl+a")
        for ch in text:
            pyatspi.Registry.generateKeyboardEvent(0, ch, pyatspi.KEY_STRING)
        wait_for(lambda: text_of(control) == expect, 5, "%r to read %r, not %r"
                 % (control.name, expect, text_of(control)))


def pick(t, app, button, caption, code, shot=None):
    """Opens a picker with its button, moves to the row of code by typing it
    (the list searches its first column as keys arrive), and takes it with
    Enter."""
    pending = app.press_async(button)
    dialog = app.wait_dialog(caption)
    rows = app.find(pyatspi.ROLE_TREE, caption, within=dialog)
    focus(rows)
    for ch in code:
        pyatspi.Registry.generateKeyboardEvent(0, ch, pyatspi.KEY_STRING)
    if shot:
        t.screenshot(shot)
    key_combo("enter")
    pending.finish()
    app.wait_closed(dialog)


class PendingCall(threading.Thread):
    """An accessibility action that may wait on a modal dialog.

    The call goes over a bus connection of its own, so that the test keeps
    reading the accessibility tree through pyatspi while it waits."""

    def __init__(self, control, index):
        super().__init__(daemon=True)
        self.bus_name = control.app.bus_name
        self.path = control.path
        self.index = index
        self.error = None
        self.done = threading.Event()

    def run(self):
        try:
            bus = _accessibility_bus()
            bus.call_sync(self.bus_name, self.path, "org.a11y.atspi.Action", "DoAction",
                          GLib.Variant("(i)", (self.index,)), GLib.VariantType("(b)"),
                          Gio.DBusCallFlags.NONE, 10 * 60 * 1000, None)
        except Exception as e:
            self.error = e
        self.done.set()

    def finish(self, timeout=10):
        """Waits for the action to return, which it does once its dialogs closed."""
        self.join(timeout)
        check(not self.is_alive(), "the pressed button did not return after its dialog closed")
        check(self.error is None, "the pressed button failed: %s" % self.error)


_bus = None


def _accessibility_bus():
    """A connection of our own to the accessibility bus."""
    global _bus
    if _bus is None:
        session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                     None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 5000,
                                     None).unpack()[0]
        flags = (Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
                 Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
        _bus = Gio.DBusConnection.new_for_address_sync(address, flags, None, None)
    return _bus


def action_index(node, preferred):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    for wanted in preferred:
        if wanted in names:
            return names.index(wanted)
    check(names, "%r offers no action" % node.name)
    return 0


class EventLog:
    """Records accessibility events (e.g. "object:state-changed:checked") as a
    screen reader receives them."""

    def __init__(self, *kinds):
        self.kinds = kinds
        self.events = []
        self._listener = self.events.append  # kept: the registry holds no reference
        pyatspi.Registry.registerEventListener(self._listener, *kinds)

    def pump(self):
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)

    def wait_for(self, source, timeout=5):
        """Waits for an event sent by the control source."""
        def seen():
            self.pump()
            return any(e.source is not None and e.source.path == source.path for e in self.events)
        wait_for(seen, timeout, "%s from %r" % ("/".join(self.kinds), source.name))

    def stop(self):
        pyatspi.Registry.deregisterEventListener(self._listener, *self.kinds)


# ---- the accessibility tree ----------------------------------------------------

def wait_for(probe, timeout, what, interval=0.05):
    """Calls probe until it gives a true value; fails after timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise Failure("timed out waiting for " + what)
        time.sleep(interval)


def children(node):
    result = []
    try:
        count = node.childCount
    except Exception:
        return result
    for i in range(count):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        if child is not None:
            result.append(child)
    return result


def states(node):
    try:
        return set(node.getState().getStates())
    except Exception:
        return set()


def is_showing(node, default=False):
    s = states(node)
    return pyatspi.STATE_SHOWING in s if s else default


def is_enabled(node):
    return pyatspi.STATE_SENSITIVE in states(node)


def is_checked(node):
    return pyatspi.STATE_CHECKED in states(node)


def role_name(role):
    return Atspi.Role(role).value_nick.replace("-", " ") if Atspi else str(role)


def walk(root, showing=True, roles=None):
    """(control, role) for every control under root, depth first; with showing,
    only those on screen. Each question is a call to the program, so a leaf
    of another role is not asked whether it shows."""
    def visit(node):
        for child in children(node):
            role = child.getRole()
            count = child.childCount
            wanted = roles is None or role in roles
            if showing and (wanted or count) and not is_showing(child):
                continue
            if wanted:
                yield child, role
            if count:
                yield from visit(child)
    yield from visit(root)


def find_all(root, role, name, showing=True):
    """Every control under root with role and name (None: any name)."""
    return [node for node, _ in walk(root, showing, {role})
            if name is None or node.name == name]


class Snapshot:
    """The shown controls under a root, read in one walk: many lookups in one
    screen cost one walk instead of one each."""

    def __init__(self, root):
        self.root = root
        self.controls = [(node, role, node.name) for node, role in walk(root)]

    def all(self, role):
        return [node for node, r, _ in self.controls if r == role]

    def names(self, role):
        return [name for _, r, name in self.controls if r == role]

    def get(self, role, name):
        hits = [node for node, r, n in self.controls if r == role and n == name]
        check(len(hits) == 1, "%d controls %s %r among:\n%s" % (
            len(hits), role_name(role), name,
            "\n".join("%s %r" % (role_name(r), n) for _, r, n in self.controls)))
        return hits[0]


def describe_tree(root, depth=0):
    lines = []
    def visit(node, depth):
        marks = []
        s = states(node)
        for state, mark in ((pyatspi.STATE_SENSITIVE, ""), (pyatspi.STATE_CHECKED, "checked"),
                            (pyatspi.STATE_PRESSED, "pressed"), (pyatspi.STATE_SHOWING, "")):
            if mark and state in s:
                marks.append(mark)
        if pyatspi.STATE_SENSITIVE not in s:
            marks.append("disabled")
        if pyatspi.STATE_SHOWING not in s:
            marks.append("hidden")
        text = ""
        try:
            if node.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_SPIN_BUTTON):
                text = " = %r" % text_of(node)
        except Exception:
            pass
        lines.append("%s%s %r%s%s" % ("  " * depth, node.getRoleName(), node.name, text,
                                      (" [" + ", ".join(marks) + "]") if marks else ""))
        for child in children(node):
            visit(child, depth + 1)
    visit(root, depth)
    return "\n".join(lines)


# Roles of the controls a person acts on: each must carry a name.
CONTROL_ROLES = set() if pyatspi is None else {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_TEXT, pyatspi.ROLE_SPIN_BUTTON,
    pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_PAGE_TAB}


def unnamed_controls(root):
    """Shown controls a person acts on whose accessible name is empty."""
    return [node for node, _ in walk(root, True, CONTROL_ROLES) if not node.name]


def reading(amount):
    """An amount as the window shows it in a computed sum or a list: thousands
    set off by a space and two decimals ("30000,5" -> "30 000,50")."""
    text = str(amount).replace(",", ".")
    whole, _, frac = text.partition(".")
    sign = "-" if whole.startswith("-") else ""
    whole = whole.lstrip("-") or "0"
    groups = []
    while len(whole) > 3:
        groups.insert(0, whole[-3:])
        whole = whole[:-3]
    groups.insert(0, whole)
    return sign + " ".join(groups) + "," + (frac + "00")[:2]


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def do_action(node, preferred):
    node.queryAction().doAction(action_index(node, preferred))


def centre(node):
    """The middle of a control on the screen, in the display's own pixels."""
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return to_screen(node, box.x + box.width / 2, box.y + box.height / 2)


def window_of(node):
    """The top-level window (main window, dialog, menu) a control is in. Qt
    gives a QFrame inside a window the frame role too, so the role alone
    does not tell: the top level is the child of the application."""
    while node is not None:
        parent = node.parent
        if parent is None or parent.getRole() == pyatspi.ROLE_APPLICATION:
            return node
        node = parent
    return None


def to_screen(node, x, y):
    """A point of a control's accessible extents as a pixel of the X display.

    Qt gives the extents in its own device-independent pixels: with
    QT_SCALE_FACTOR=2 a check box at (500, 400) is drawn at (1000, 800) of the
    display, where a synthesised click must land. The factor is read off the
    control's window: its X geometry beside its accessible extents."""
    window = window_of(node)
    if window is None:
        return round(x), round(y)
    try:
        pid = window.get_process_id()
        logical = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    except Exception:
        return round(x), round(y)
    shown = x_windows(pid)
    for title, origin_x, origin_y, width, _ in shown:
        if title == window.name and logical.width > 0:
            ratio = _ratios[pid] = width / logical.width
            return round(origin_x + (x - logical.x) * ratio), round(origin_y + (y - logical.y) * ratio)
    # A window without a title of its own (a menu, a list that drops down),
    # or one retitled in this moment: with one screen Qt scales the whole
    # screen by the one factor, as read off another window of the program.
    ratio = _ratios.get(pid) or _ratio_of_any(window.parent, shown)
    if ratio is None:
        return round(x), round(y)
    _ratios[pid] = ratio
    return round(x * ratio), round(y * ratio)


_ratios = {}  # display pixels per Qt pixel, by the program's process id


def scale_of(window):
    """Display pixels per Qt pixel of a shown top-level window, or None while
    its X window is not found."""
    logical = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    for title, _, _, width, _ in x_windows(window.get_process_id()):
        if title == window.name and logical.width > 0:
            return width / logical.width
    return None


def _ratio_of_any(app, shown):
    """The factor of the first shown window of the program whose X window is
    found by its title, or None."""
    for other in children(app) if app is not None else []:
        if other.name and is_showing(other):
            box = other.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            for title, _, _, width, _ in shown:
                if title == other.name and box.width > 0:
                    return width / box.width
    return None


def steady_centre(node, timeout=5):
    """The middle of a control once it is shown and stays where it is: a
    window still being placed or a screen still being laid out would send a
    click meant for one control to another."""
    last = [None]
    def steady():
        if not is_showing(node):
            return None
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        now = (box.x, box.y, box.width, box.height)
        was, last[0] = last[0], now
        return now if now == was and box.width > 0 and box.height > 0 else None
    x, y, width, height = wait_for(steady, timeout, "%r to stay in place" % node.name, 0.1)
    return to_screen(node, x + width / 2, y + height / 2)


def focus(node):
    """Gives a control the keyboard focus: through the accessibility interface
    while its window is the active one, or with a click when it is not (no
    window manager runs on the private display to activate it). A busy
    machine may take its time over either: the test waits for the focus to
    arrive, never for a guessed while."""
    window = window_of(node)
    if window is not None and pyatspi.STATE_ACTIVE in states(window):
        node.queryComponent().grabFocus()
        try:
            wait_for(lambda: pyatspi.STATE_FOCUSED in states(node), 5, "")
            return
        except Failure:
            pass
    else:
        # An inactive window may still take the focus (the dialog of a modal
        # call): the click is the fallback.
        node.queryComponent().grabFocus()
        try:
            wait_for(lambda: pyatspi.STATE_FOCUSED in states(node), 0.5, "")
            return
        except Failure:
            pass
    x, y = steady_centre(node)
    pyatspi.Registry.generateMouseEvent(x, y, pyatspi.MOUSE_B1C)
    wait_for(lambda: pyatspi.STATE_FOCUSED in states(node), 5, "%r to take the focus" % node.name)


_KEYSYMS = {"ctrl": 0xFFE3, "shift": 0xFFE1, "alt": 0xFFE9, "enter": 0xFF0D,
            "escape": 0xFF1B, "tab": 0xFF09, "space": 0x20, "up": 0xFF52, "down": 0xFF54}


def key_combo(combo):
    """Presses keys like "ctrl+a" or "enter" on the keyboard."""
    parts = combo.split("+")
    syms = [_KEYSYMS.get(p, ord(p) if len(p) == 1 else None) for p in parts]
    check(all(s is not None for s in syms), "unknown key in " + combo)
    for sym in syms[:-1]:
        pyatspi.Registry.generateKeyboardEvent(sym, None, pyatspi.KEY_SYM | pyatspi.KEY_PRESS)
    pyatspi.Registry.generateKeyboardEvent(syms[-1], None, pyatspi.KEY_SYM)
    for sym in reversed(syms[:-1]):
        pyatspi.Registry.generateKeyboardEvent(sym, None, pyatspi.KEY_SYM | pyatspi.KEY_RELEASE)


# ---- screenshots -------------------------------------------------------------------

_x11_lib = None


def _x11():
    """Xlib through ctypes, with the signatures the harness calls."""
    global _x11_lib
    if _x11_lib is not None:
        return _x11_lib
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    c_window = ctypes.c_ulong
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = c_window
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XDefaultScreen.argtypes = [ctypes.c_void_p]
    x11.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XGetImage.restype = ctypes.c_void_p
    x11.XGetImage.argtypes = [ctypes.c_void_p, c_window, ctypes.c_int, ctypes.c_int,
                              ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XQueryTree.argtypes = [ctypes.c_void_p, c_window, ctypes.POINTER(c_window),
                               ctypes.POINTER(c_window), ctypes.POINTER(ctypes.POINTER(c_window)),
                               ctypes.POINTER(ctypes.c_uint)]
    x11.XGetWindowProperty.argtypes = [
        ctypes.c_void_p, c_window, ctypes.c_ulong, ctypes.c_long, ctypes.c_long, ctypes.c_int,
        ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
        ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
        ctypes.POINTER(ctypes.POINTER(ctypes.c_ubyte))]
    x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, c_window, ctypes.POINTER(_XWindowAttributes)]
    x11.XTranslateCoordinates.argtypes = [
        ctypes.c_void_p, c_window, c_window, ctypes.c_int, ctypes.c_int,
        ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int), ctypes.POINTER(c_window)]
    x11.XFree.argtypes = [ctypes.c_void_p]
    _x11_lib = x11
    return x11


class _XWindowAttributes(ctypes.Structure):  # Xlib's XWindowAttributes
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
                ("visual", ctypes.c_void_p), ("root", ctypes.c_ulong), ("c_class", ctypes.c_int),
                ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
                ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
                ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


_IS_VIEWABLE = 2


def _x_property(x11, display, window, atom, kind):
    """The bytes of a window property (None when it is not set)."""
    actual, format_, count, after = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
    data = ctypes.POINTER(ctypes.c_ubyte)()
    if x11.XGetWindowProperty(display, window, atom, 0, 1 << 16, 0, kind, ctypes.byref(actual),
                              ctypes.byref(format_), ctypes.byref(count), ctypes.byref(after),
                              ctypes.byref(data)) != 0 or not data:
        return None
    try:
        if actual.value == 0:
            return None
        unit = {8: 1, 16: ctypes.sizeof(ctypes.c_short), 32: ctypes.sizeof(ctypes.c_long)}[format_.value]
        return ctypes.string_at(data, count.value * unit)
    finally:
        x11.XFree(data)


def x_windows(pid):
    """(title, x, y, width, height) of every shown top-level X window of the
    process pid, in the display's pixels."""
    x11 = _x11()
    display = x11.XOpenDisplay(None)
    check(display, "cannot open the X display")
    result = []
    try:
        root = x11.XDefaultRootWindow(display)
        pid_atom = x11.XInternAtom(display, b"_NET_WM_PID", 0)
        name_atom = x11.XInternAtom(display, b"_NET_WM_NAME", 0)
        utf8 = x11.XInternAtom(display, b"UTF8_STRING", 0)
        cardinal = 6  # XA_CARDINAL
        root_return, parent = ctypes.c_ulong(), ctypes.c_ulong()
        kids, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not x11.XQueryTree(display, root, ctypes.byref(root_return), ctypes.byref(parent),
                              ctypes.byref(kids), ctypes.byref(count)):
            return result
        windows = [kids[i] for i in range(count.value)]
        if kids:
            x11.XFree(kids)
        for window in windows:
            owner = _x_property(x11, display, window, pid_atom, cardinal)
            if not owner or ctypes.c_long.from_buffer_copy(owner[:ctypes.sizeof(ctypes.c_long)]).value != pid:
                continue
            attributes = _XWindowAttributes()
            if not x11.XGetWindowAttributes(display, window, ctypes.byref(attributes)):
                continue
            if attributes.map_state != _IS_VIEWABLE:
                continue
            x, y, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
            x11.XTranslateCoordinates(display, window, root, 0, 0, ctypes.byref(x), ctypes.byref(y),
                                      ctypes.byref(child))
            title = _x_property(x11, display, window, name_atom, utf8)
            result.append(((title or b"").decode("utf-8", "replace"), x.value, y.value,
                           attributes.width, attributes.height))
    finally:
        x11.XCloseDisplay(display)
    return result


def save_screen_png(path):
    """Writes the X display's whole screen as a PNG file, through Xlib alone."""
    x11 = _x11()

    class XImage(ctypes.Structure):  # the leading fields of Xlib's XImage
        _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int),
                    ("xoffset", ctypes.c_int), ("format", ctypes.c_int),
                    ("data", ctypes.POINTER(ctypes.c_ubyte)), ("byte_order", ctypes.c_int),
                    ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                    ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                    ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]

    display = x11.XOpenDisplay(None)
    check(display, "cannot open the X display")
    try:
        screen = x11.XDefaultScreen(display)
        width, height = x11.XDisplayWidth(display, screen), x11.XDisplayHeight(display, screen)
        image_ptr = x11.XGetImage(display, x11.XDefaultRootWindow(display), 0, 0, width, height,
                                  0xFFFFFFFF, 2)  # AllPlanes, ZPixmap
        check(image_ptr, "cannot read the screen")
        image = XImage.from_address(image_ptr)
        check(image.bits_per_pixel == 32, "unexpected screen depth")
        stride = image.bytes_per_line
        raw = ctypes.string_at(image.data, stride * height)
    finally:
        x11.XCloseDisplay(display)
    rows = []
    for y in range(height):
        line = raw[y * stride:y * stride + width * 4]
        # BGRX in memory to RGB
        rgb = bytearray(width * 3)
        rgb[0::3] = line[2::4]
        rgb[1::3] = line[1::4]
        rgb[2::3] = line[0::4]
        rows.append(b"\x00" + bytes(rgb))
    _write_png(path, width, height, b"".join(rows))


def _write_png(path, width, height, filtered_rows):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(filtered_rows, 6)))
        f.write(chunk(b"IEND", b""))
