#!/usr/bin/python3
"""One whole declaration entered through the window only, as a screen reader
user would, in one run of the program.

The conditions (inspection, income in Russia, in currency and from
business, next year's expectations), the taxpayer, two 13 % sources (the
employer granted the standard deductions), a dividend payer and two incomes
at 35 %, a wage of 1 000 US dollars, a consulting activity without
documents, the standard deductions (code 104, two children, the
recalculation application), the social deductions with two child-education
sums and the property deduction for a flat. Each section goes in through
the helpers of its own test. Then "Проверить" must report success,
"Сохранить" writes the document, fisblank's summary lines must equal the
figures worked out by hand below, the preview must list every part the
declaration has, and fisblank export must write the export file.

Worked by hand:

  А 2.1   employer 120 000 + 5 000 + 150 000, publisher 10 000 + 8 000 = 293 000
  А 2.2   15 600 + 1 950 = 17 550 withheld
  Б13 2.1 1 000 USD × 31,0237 = 31 023,70;  2.2 100 USD × 31,0237 = 3 102,37
  Б13 2.3 the smaller of 3 102,37 and 31 023,70 × 13 % = 4 033: 3 102,37
  В 3.1   consulting 60 000;  3.2 no documents: the norm 20 % = 12 000;  3.3 8 000
  Г       gift 5 000 (1.2.1), exempt 2 000 (1.2.2, 1.5);
          sale 150 000 (2.3.1) with the fixed 125 000 (2.3.2, 2.7)
  Д 1.1   author's fee: the norm 20 % of 10 000 = 2 000;  Д 2.1 contract 1 000
  З       15 000 income, deduction 2 000, taxable 13 000, tax 35 % 4 550, withheld 4 550
  И       dividends 10 000, tax 6 % 600, withheld 600
  Е 1.1   the application's cumulative incomes replace every other monthly
          income (the business one too): 8 000 … 96 000
  Е 1.2   2 (March's 24 000 is the first above 20 000)
  Е 2.1   code 104: 500 × 12 = 6 000;  Е 2.2 code 101, two children: 300 × 2 × 2 = 1 200
  Е std   7 200 (below December's 96 000)
  Е 3.1   charity 1 000;  3.2 own education 30 000 → 25 000;
  Е 3.3   12 000 + (30 000,50 → 25 000) = 37 000;  3.4 5 000;  3.5 40 000
  Е 4     7 200 + 1 000 + 25 000 + 37 000 + 5 000 + 40 000 = 115 200
  02.1    293 000 + 31 023,70 + 60 000 = 384 023,70 (a quarter, 96 006 in
          whole roubles, does not limit the charity)
  Ж 3.5   384 023,70 − (12 000 + 2 000 + 125 000 + 2 000 + 1 000 + 115 200)
          = 384 023,70 − 257 200 = 126 823,70
  Ж 3.1   100 000;  3.3 650 000;  3.2 10 000;  3.4 35 000,50
  Ж 3.6   100 000 + 650 000 = 750 000 → 600 000 → at most 3.5: 126 823,70
  Ж 3.7   10 000 + 35 000,50 = 45 000,50; 3.5 < 3.6 + 3.7, so 3.5 − 3.6 = 0
  Ж 3.8   600 000 − 126 823,70 = 473 176,30;  3.9 45 000,50 − 0 = 45 000,50
  Ж 3.10  20 000;  3.11 5 000
  02.2    12 000 + 2 000 + 125 000 + 2 000 + 1 000 + 115 200 + 126 823,70 + 0
          = 384 023,70;  02.3 0;  02.4 0
  02.5    И 600;  02.6 З 4 550;  02.7 5 150
  02.8    17 550 + 3 102,37 + 8 000 + 4 550 + 600 = 33 802,37
  02.9    33 802,37 − 5 150 = 28 652,37 to be refunded;  02.10 0
  02.11   150 000 expected income;  02.12 20 000 expected deductions
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # the sections' tests are imported: leave no cache in the sources

import business_e2e as business  # noqa: E402
import currency_e2e as currency  # noqa: E402
import deductions_e2e as deductions  # noqa: E402
import fisnar_atspi as e2e  # noqa: E402
import person_data_e2e as person  # noqa: E402
import thirteen_percent_e2e as thirteen  # noqa: E402
import thirty_percent_e2e as thirty  # noqa: E402
from fisnar_atspi import check  # noqa: E402

EXPECTED = {
    "А.2.1": "293000.0000", "А.2.2": "17550.0000",
    "Б13.2.1": "31023.7000", "Б13.2.2": "3102.3700", "Б13.2.3": "3102.3700",
    "В.3.1": "60000.0000", "В.3.2": "12000.0000", "В.3.3": "8000.0000",
    "Г.1.2.1": "5000.0000", "Г.1.2.2": "2000.0000", "Г.1.5": "2000.0000",
    "Г.2.3.1": "150000.0000", "Г.2.3.2": "125000.0000", "Г.2.7": "125000.0000",
    "Д.1.1": "2000.0000", "Д.2.1": "1000.0000",
    "З.1.1": "15000.0000", "З.1.2": "2000.0000", "З.1.3": "13000.0000", "З.1.4": "4550.0000",
    "З.1.5": "4550.0000",
    "И.1.1": "10000.0000", "И.1.2": "600.0000", "И.1.3": "600.0000",
    "Е.1.1": " ".join("%d.0000" % (8000 * m) for m in range(1, 13)),
    "Е.1.2": "2", "Е.2.1": "6000.0000", "Е.2.2": "1200.0000", "Е.2.3": "0.0000", "Е.std": "7200.0000",
    "Е.3.1": "1000.0000", "Е.3.2": "25000.0000", "Е.3.3": "37000.0000", "Е.3.4": "5000.0000",
    "Е.3.5": "40000.0000", "Е.4": "115200.0000",
    "Ж.3.1": "100000.0000", "Ж.3.2": "10000.0000", "Ж.3.3": "650000.0000", "Ж.3.4": "35000.5000",
    "Ж.3.5": "126823.7000", "Ж.3.6": "126823.7000", "Ж.3.7": "0.0000", "Ж.3.8": "473176.3000",
    "Ж.3.9": "45000.5000", "Ж.3.10": "20000.0000", "Ж.3.11": "5000.0000",
    "02.1": "384023.7000", "02.2": "384023.7000", "02.3": "0.0000", "02.4": "0.0000",
    "02.5": "600.0000", "02.6": "4550.0000", "02.7": "5150.0000", "02.8": "33802.3700",
    "02.9": "28652.3700", "02.10": "0.0000", "02.11": "150000.0000", "02.12": "20000.0000",
}
# Every other money line of the summary (Б at 6 % and 35 %, the unused lines
# of Г, К) must read 0.
ZERO = "0.0000"
# The parts of this declaration, one sheet each (Д: one author's fee and one
# contract fill one sheet), as the preview lists them: no currency income at
# 6 % or 35 %, no securities.
SHEETS = "1 1 1 0 0 1 1 1 1 1 1 1 0"  # 02, А, Б13, Б6, Б35, В, Г, Д, Е, Ж, З, И, К
PAGES = "11"
PARTS = ["Лист 01", "Лист 02", "Приложение А", "Приложение Б (13%)", "Приложение В",
         "Приложение Г", "Приложение Д", "Приложение Е", "Приложение Ж", "Приложение З",
         "Приложение И"]
USD = currency.INCOMES[0]
CONSULTING = "Консультационные услуги"


def body(t):
    import pyatspi
    # The sections' helpers take the screenshots of their own tests: here
    # they keep names of their own, so that neither test overwrites the other's.
    own_screenshot = t.screenshot
    t.screenshot = lambda name: own_screenshot(name if name.startswith("whole-") else "whole-" + name)
    doc = t.new_document("whole.dcl", date="15.04.2003")
    app = t.start_fisnar("-p", doc)
    bar = app.tool_bar()
    t.step("started")

    # The conditions: income in Russia (as a new document has it), in
    # currency and from business, with next year's expectations.
    app.type_text(app.find(pyatspi.ROLE_TEXT, "Номер инспекции"), "7701")
    app.set_checked(app.find(pyatspi.ROLE_CHECK_BOX, "В иностранной валюте"))
    app.set_checked(app.find(pyatspi.ROLE_CHECK_BOX, "От предпринимательской деятельности"))
    check(e2e.is_checked(app.find(pyatspi.ROLE_CHECK_BOX, business.INQUIRY)), "income in Russia is declared")
    business.enter_expected(app, "150000", "20000")
    t.step("conditions entered")

    person.fill_person(t, app, person.RUSSIAN)

    open_section(app, thirteen.SECTION)
    e2e.wait_for(lambda: e2e.is_checked(app.find(pyatspi.ROLE_PUSH_BUTTON, thirteen.THIRTEEN)), 5,
                 "the 13 % sub-section to show")
    screen = app.snapshot()
    for source in (thirteen.EMPLOYER, thirteen.PUBLISHER):
        thirteen.enter_source(t, app, screen, source)
    for caption, count in thirteen.COUNTS:
        app.type_text(screen.get(pyatspi.ROLE_TEXT, caption), count)
    thirty.enter_dividend_payer(t, app, thirty.PAYER)
    thirty.enter_prizes(t, app, thirty.SOURCES)

    open_section(app, currency.SECTION)
    currency.enter_income(t, app, app.snapshot(), USD)
    t.step("the dollar income entered")

    open_section(app, "Предприниматели")
    business.add_period_activity(t, app, CONSULTING, "60000", "12 000,00")
    business.enter(app, app.find(pyatspi.ROLE_TEXT, "Фактические платежи:"), "8000")
    business.enter(app, app.find(pyatspi.ROLE_TEXT, "Подтверждающих док-ов:"), "1")
    t.step("the business activity entered")

    open_section(app, "Вычеты")
    screen = app.snapshot()
    deductions.enter_standart(t, app, screen)
    deductions.enter_social(t, app, screen)
    screen = deductions.enter_property(t, app, screen)

    # The whole check, from the tool bar: its window lists no fault and says
    # the check passed.
    app.press(app.find(pyatspi.ROLE_PUSH_BUTTON, "Проверить", within=bar))
    window = app.wait_dialog("Проверка декларации", timeout=20)
    app.find(pyatspi.ROLE_LABEL, "Проверка декларации завершена успешно", within=window)
    t.screenshot("whole-check-passed")
    app.press(app.find(pyatspi.ROLE_PUSH_BUTTON, "Закрыть", within=window))
    app.wait_closed(window)
    t.step("the check passed")

    app.press(app.find(pyatspi.ROLE_PUSH_BUTTON, "Сохранить", within=bar))
    e2e.wait_for(lambda: saved(t, doc), 10, "the document to be saved")
    summary = t.fisblank_summary(doc)
    check(summary.get("sheets") == SHEETS and summary.get("pages") == PAGES,
          "sheets %r, pages %r" % (summary.get("sheets"), summary.get("pages")))
    wrong = ["%s: %r, worked by hand %r" % (line, summary.get(line), value)
             for line, value in EXPECTED.items() if summary.get(line) != value]
    wrong += ["%s: %r, worked by hand 0" % (line, value) for line, value in summary.items()
              if "." in line and line not in EXPECTED and value != ZERO]
    check(not wrong, "summary lines differ:\n" + "\n".join(wrong))
    t.step("saved; the summary matches the figures worked by hand")

    # The preview lists the declaration's parts in its list of sheets.
    previewing = app.press_async(app.find(pyatspi.ROLE_PUSH_BUTTON, "Просмотр", within=bar))
    preview = app.wait_dialog("Предварительный просмотр", timeout=30)
    # The list of parts: a combo box reads as the part it shows, and its
    # caption is the label that names it (the relation a screen reader uses).
    caption = app.find(pyatspi.ROLE_LABEL, "Название листа или приложения", within=preview)
    parts = labelled(caption)
    check(parts is not None and parts.getRole() == pyatspi.ROLE_COMBO_BOX, "the caption labels the list of parts")
    check(parts.name == PARTS[0], "the preview opens on %r" % parts.name)
    listed = e2e.wait_for(lambda: part_names(parts) or None, 10, "the list of parts")
    check(listed == PARTS, "the preview lists %s" % listed)
    labels = [node.name for node, _ in e2e.walk(preview, True, {pyatspi.ROLE_LABEL})]
    check("из" in labels and labels[labels.index("из") + 1] == PAGES, "the preview's pages: %s" % labels)
    t.screenshot("whole-preview")
    app.press(app.find(pyatspi.ROLE_PUSH_BUTTON, "Закрыть", within=preview))
    previewing.finish()
    app.wait_closed(preview)
    t.step("the preview lists every part")

    folder = t.path("export")
    os.makedirs(folder)
    out = subprocess.run([t.args.fisblank, "export", doc, "--dir", folder], check=True,
                         capture_output=True, text=True).stdout.strip()
    # The file is named by the taxpayer's number: characters 5 to 9 of
    # 123456789047, then 02.
    written = os.path.join(folder, "O5678902.001")
    check(out == "Сформирован файл " + written, "fisblank export says %r" % out)
    check(os.listdir(folder) == ["O5678902.001"], "the export folder holds %s" % os.listdir(folder))
    with open(written, encoding="cp866", newline="") as f:
        lines = f.read().split("\r\n")
    check(lines[0].startswith("ИдФайл:123456789047*********2003"), "the export begins %r" % lines[0])
    for line in ("ИННФЛ:123456789047", "СГДСумм:384023.70", "СуммВыч:384023.70"):
        check(line in lines, "the export has no line %r" % line)
    t.step("exported to " + os.path.basename(written))
    app.stop()


def open_section(app, caption):
    import pyatspi
    section = app.find(pyatspi.ROLE_PUSH_BUTTON, caption)
    e2e.wait_for(lambda: e2e.is_enabled(section), 5, caption + " to be offered")
    app.press(section)
    e2e.wait_for(lambda: e2e.is_checked(section), 5, caption + " to show")


def labelled(label):
    """The control a label is the caption of, by its label-for relation."""
    import pyatspi
    for relation in label.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABEL_FOR and relation.getNTargets() > 0:
            return relation.getTarget(0)
    return None


def part_names(combo):
    """The texts of the combo box's items: its list is not on screen."""
    import pyatspi
    return [node.name for node, _ in e2e.walk(combo, False, {pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_MENU_ITEM})]


def saved(t, path):
    streams = t.dcltool_dump(path) if os.path.exists(path) else {}
    deduct = streams.get("@ConstructionDeduct", ["0"])
    return streams if deduct and deduct[0] == "1" and "@BusinessIncome000" in streams else None


if __name__ == "__main__":
    sys.exit(e2e.run_test(body))
