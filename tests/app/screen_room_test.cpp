// Room to read: on a 1024 x 768 screen the window opens at its default size
// and every section screen, filled from a declaration with records in every
// section, must show its captions and fields whole, without a horizontal
// scroll bar; so must the result bar at the foot, and every record's dialog,
// opened from its screen on each record of the declaration. Checked from the
// widgets' geometry, offscreen. With FISNAR_SHOTS set to a folder, each
// screen and dialog is also saved there as a picture (run it on a real
// display, and with QT_SCALE_FACTOR=2 for the doubled screen).

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "app/form_main.h"
#include "app/window_placement.h"
#include "entry/bound_dialog.h"
#include "entry/flash_button.h"
#include "entry/list_panel.h"
#include "entry/thinking_frame.h"
#include "fisnar/fisblank_library.h"
#include "model/declaration.h"
#include "scripted_prompter.h"

namespace {

struct TScreen {
  TSection Section;
  int Sub;  // the sub-frame of a host section, or -1
  const char* Name;
};

const TScreen kScreens[] = {
    {TSection::InitialData, -1, "initial-data"},
    {TSection::PersonData, 0, "person-name"},
    {TSection::PersonData, 1, "person-address"},
    {TSection::RussianIncome, 0, "income-13"},
    {TSection::RussianIncome, 1, "income-30"},
    {TSection::RussianIncome, 2, "income-35"},
    {TSection::ForeignIncome, -1, "currency"},
    {TSection::BusinessIncome, -1, "business"},
    {TSection::Deduction, 0, "deductions-standard"},
    {TSection::Deduction, 1, "deductions-property"},
};

// An address of the 136 characters the property's address field takes.
const QString kLongestAddress =
    u"Российская Федерация, Московская область, Красногорский район, городское поселение "
    u"Нахабино, улица Красноармейская, д 112, корп 4, кв 18"_qs;

// A record's dialog and the way its screen opens it for the row chosen: the
// list of records (by object name) whose edit button opens it, each row of
// an outer list chosen first when there is one; or, with no list, the check
// box that opens it.
struct TDialog {
  TSection Section;
  int Sub;
  const char* Name;
  const char* List;
  const char* Outer;
  const char* Box;
};

const TDialog kDialogs[] = {
    {TSection::RussianIncome, 0, "source-13", "lvSourseIncomeInfo", nullptr, nullptr},
    {TSection::RussianIncome, 0, "income-13", "lvIncome", "lvSourseIncomeInfo", nullptr},
    {TSection::RussianIncome, 1, "source-30", "lvSourseIncomeInfo", nullptr, nullptr},
    {TSection::RussianIncome, 2, "source-35", "lvSourseIncomeInfo", nullptr, nullptr},
    {TSection::ForeignIncome, -1, "source-currency", "lvSourseIncomeInfo", nullptr, nullptr},
    {TSection::BusinessIncome, -1, "activity", "lvSourseIncomeInfo", nullptr, nullptr},
    {TSection::Deduction, 0, "application", nullptr, nullptr, "chbZayava"},
    {TSection::Deduction, 0, "child-education", "lvSumList", nullptr, nullptr},
};

TListPanel* Panel(QWidget* frame, const char* list) {
  auto* tree = frame->findChild<QTreeWidget*>(QString::fromLatin1(list));
  return tree ? qobject_cast<TListPanel*>(tree->parentWidget()) : nullptr;
}

// The nearest ancestor that clips its children: a scroll area's viewport or
// the window itself.
QWidget* ClippingParent(QWidget* w) {
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
    if (qobject_cast<QAbstractScrollArea*>(p->parentWidget()) &&
        static_cast<QAbstractScrollArea*>(p->parentWidget())->viewport() == p)
      return p;
    if (p->isWindow()) return p;
  }
  return w->window();
}

// Whether a line edit's text is wider than the part of the field that shows
// text.
bool TextRunsPast(const QLineEdit* edit) {
  if (edit->text().isEmpty()) return false;
  const int room = edit->width() - 2 * edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) -
                   edit->textMargins().left() - edit->textMargins().right() - 4;
  return edit->fontMetrics().horizontalAdvance(edit->text()) > room;
}

// Whether a field already takes all the width there is: it reaches the right
// edge of what holds it, nothing beside it could give way, and its window
// cannot grow. Long free text
// may scroll in such a field; a field with room beside it must show its
// text whole.
bool SpansItsRow(const QWidget* field) {
  // A dialog has room while it is narrower than it may grow.
  if (auto* dialog = qobject_cast<const QDialog*>(field->window());
      dialog && dialog->width() < TBoundDialog::MostWidth(dialog) - 2)
    return false;
  const QWidget* parent = field->parentWidget();
  int right = parent->contentsRect().right();
  if (parent->layout()) right -= parent->layout()->contentsMargins().right();
  return field->geometry().right() >= right - 2;
}

// The faults of a list shown: columns that leave part of the list's width
// unused, a column caption narrower than its caption needs, or a row's text
// that does not show whole in the part of its column the list shows — on
// one line, or wrapped within its row where the list wraps its rows.
QStringList ListFaults(const QTreeWidget* list) {
  QStringList cut;
  const QString name = list->objectName();
  const QHeaderView* header = list->header();
  const QRect view = list->viewport()->rect();
  if (header->length() < view.width())
    cut << u"columns leave %1 px unused: %2"_qs.arg(view.width() - header->length()).arg(name);
  // The style's margin on either side of an item's text.
  const int margin =
      2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
  for (int c = 0; c < list->columnCount(); ++c) {
    if (list->isColumnHidden(c)) continue;
    const int left = std::max(header->sectionViewportPosition(c), view.left());
    const int right =
        std::min(header->sectionViewportPosition(c) + header->sectionSize(c) - 1, view.right());
    const int shown = right - left + 1;
    if (!list->isHeaderHidden() && shown < header->sectionSizeHint(c))
      cut << u"column caption cut (%1 < %2): %3 \"%4\""_qs.arg(shown)
                 .arg(header->sectionSizeHint(c))
                 .arg(name, list->headerItem()->text(c));
    const int room = shown - margin;
    for (int r = 0; r < list->topLevelItemCount(); ++r) {
      const QTreeWidgetItem* item = list->topLevelItem(r);
      const QString text = item->text(c);
      if (text.isEmpty() || item->isHidden()) continue;
      const QFontMetrics metrics(item->font(c));
      bool whole = metrics.horizontalAdvance(text) <= room;
      if (!whole && list->wordWrap()) {
        const QRect cell = list->visualRect(list->model()->index(r, c));
        const QRect wrapped =
            metrics.boundingRect(QRect(0, 0, std::max(room, 1), 1 << 20), Qt::TextWordWrap, text);
        whole = wrapped.width() <= room && wrapped.height() <= cell.height();
      }
      if (!whole)
        cut << u"row text cut in %1 px: %2, column %3, \"%4\""_qs.arg(room)
                   .arg(name)
                   .arg(c + 1)
                   .arg(text);
    }
  }
  return cut;
}

QString Describe(const QWidget* w) {
  QString text;
  if (auto* l = qobject_cast<const QLabel*>(w)) text = l->text();
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) text = b->text();
  return w->objectName() + u" \""_qs + text + u'"';
}

// The faults of the screen shown: scroll bars across, cut captions, fields
// too narrow for what they hold, anything squeezed below the height it needs,
// anything that reaches out of what shows it (sideways out of a scroll
// area, which may scroll up and down, or out of the window), and lists
// whose captions or rows show cut.
QStringList Faults(QWidget* frame) {
  QStringList faults;
  for (auto* list : frame->findChildren<QTreeWidget*>()) {
    if (list->isVisibleTo(frame) && list->width() > 0) faults << ListFaults(list);
  }
  for (auto* area : frame->findChildren<QAbstractScrollArea*>()) {
    if (area->isVisibleTo(frame) && area->horizontalScrollBar()->isVisible())
      faults << u"scrolls sideways: "_qs + area->objectName();
  }
  for (QWidget* w : frame->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(frame) || w->width() <= 0) continue;
    auto* label = qobject_cast<QLabel*>(w);
    // A spin box's own line edit is measured with its spin box.
    auto* edit =
        qobject_cast<QAbstractSpinBox*>(w->parentWidget()) ? nullptr : qobject_cast<QLineEdit*>(w);
    auto* spin = qobject_cast<QAbstractSpinBox*>(w);
    const bool text = label && !label->text().isEmpty() && label->pixmap().isNull();
    const bool captioned = (text && !label->wordWrap()) || qobject_cast<QCheckBox*>(w) ||
                           qobject_cast<QRadioButton*>(w);
    if (captioned && w->width() < w->sizeHint().width())
      faults << u"caption cut (%1 < %2): "_qs.arg(w->width()).arg(w->sizeHint().width()) +
                    Describe(w);
    if (text && label->wordWrap() && w->height() < label->heightForWidth(w->width()))
      faults << u"wrapped caption cut: "_qs + Describe(w);
    if (edit && TextRunsPast(edit) && !SpansItsRow(edit))
      faults << u"field narrower than its text \"%1\": "_qs.arg(edit->text()) + Describe(w);
    if (spin && w->width() < w->minimumSizeHint().width())
      faults << u"field narrower than its text \"%1\": "_qs.arg(spin->text()) + Describe(w);
    if ((captioned || edit || spin) && w->height() < w->minimumSizeHint().height())
      faults
          << u"squeezed (%1 < %2 high): "_qs.arg(w->height()).arg(w->minimumSizeHint().height()) +
                 Describe(w);
    if (captioned || edit || spin) {
      QWidget* clip = ClippingParent(w);
      const QRect shown = QRect(w->mapTo(clip, QPoint(0, 0)), w->size());
      const bool scrolls = clip != w->window();
      const bool out = scrolls ? shown.left() < 0 || shown.right() > clip->rect().right()
                               : !clip->rect().contains(shown);
      if (out) faults << u"reaches past %1: "_qs.arg(clip->objectName()) + Describe(w);
    }
  }
  return faults;
}

}  // namespace

class TScreenRoomTest : public QObject {
  Q_OBJECT
 private slots:
  void everyScreenFitsAt1024x768();
  void everyDialogFitsAt1024x768();
  void textWiderThanItsField_data();
  void textWiderThanItsField();
  void listTextCut_data();
  void listTextCut();
};

namespace {

// The window on a 1024 x 768 screen as the user first sees it, its document
// the declaration with records in every section.
struct TWindow {
  TWindow()
      : w({QStringLiteral(FISNAR_TEST_DATA "/form/every_appendix/decl.dcl")}, &library, dir.path(),
          &prompter) {
    w.show();
    // The default placement on 1024 x 768 with a 32-pixel panel.
    w.resize(DefaultWidth(1024), DefaultHeight(768 - 32));
  }
  void Visit(TSection section, int sub) {
    w.SectionButton(section)->Click();
    if (sub >= 0) {
      auto* host = qobject_cast<THostFrame*>(w.ActiveFrame());
      QVERIFY(host);
      host->Button(sub)->Click();
    }
    QApplication::processEvents();
  }
  // The settings in a folder of the test's own, before the window reads them.
  static bool Settings(const QTemporaryDir& d) {
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, d.path());
    return true;
  }
  QTemporaryDir dir;
  bool settings = Settings(dir);
  TScriptedPrompter prompter;
  TFisblankLibrary library;
  TFormMain w;
};

void Shoot(QWidget* w, const QString& name) {
  const QString shots = qEnvironmentVariable("FISNAR_SHOTS");
  if (shots.isEmpty()) return;
  QDir().mkpath(shots);
  w->grab().save(QDir(shots).filePath(name + u".png"_qs));
}

void Report(const QStringList& faults) {
  // One line each: the test's own message is cut after a few hundred characters.
  for (const QString& f : faults) qWarning("%s", qPrintable(f));
}

}  // namespace

void TScreenRoomTest::everyScreenFitsAt1024x768() {
  TWindow window;
  TFormMain& w = window.w;
  QVERIFY(window.prompter.Errors().isEmpty());
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  QStringList faults;
  for (const TScreen& s : kScreens) {
    window.Visit(s.Section, s.Sub);
    w.RefreshResult();
    QTest::qWait(100);
    QCOMPARE(w.size(), QSize(DefaultWidth(1024), DefaultHeight(768 - 32)));
    const QString name = QString::fromLatin1(s.Name);
    for (const QString& f : Faults(w.centralWidget())) faults << name + u": "_qs + f;
    Shoot(&w, name);
    // The longest address the field takes has the whole row to scroll in.
    if (auto* address = w.ActiveFrame()->findChild<QLineEdit*>(u"meObjectAdress"_qs)) {
      const QString shown = address->text();
      address->setText(kLongestAddress);
      QCOMPARE(address->text(), kLongestAddress);
      QApplication::processEvents();
      for (const QString& f : Faults(w.centralWidget()))
        faults << name + u", the longest address: "_qs + f;
      Shoot(&w, name + u"-longest-address"_qs);
      address->setText(shown);
    }
  }
  Report(faults);
  QVERIFY2(faults.isEmpty(),
           qPrintable(u"%1 faults, the first: "_qs.arg(faults.size()) + faults.value(0)));
}

// Each record's dialog opened from its screen, as the user opens it, for
// every record of its list: filled with the record, at the size it opens
// at, it must fit the screen and show its captions and fields whole.
void TScreenRoomTest::everyDialogFitsAt1024x768() {
  TWindow window;
  QVERIFY(window.prompter.Errors().isEmpty());
  QVERIFY(QTest::qWaitForWindowExposed(&window.w));
  QStringList faults;
  for (const TDialog& d : kDialogs) {
    window.Visit(d.Section, d.Sub);
    QWidget* frame = window.w.ActiveFrame();
    if (auto* host = qobject_cast<THostFrame*>(frame)) frame = host->ActiveFrame();
    const QString name = u"dialog-"_qs + QString::fromLatin1(d.Name);
    int opened = 0;
    // Measures the dialog while it is shown, then closes it as it came
    // (the application's months are taken back as they were shown).
    auto look = [&](const QString& shot) {
      window.prompter.Dialog([&, shot](QDialog& dialog) {
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog)) faults << shot + u": not shown"_qs;
        QTest::qWait(50);
        ++opened;
        if (dialog.width() > 1024 || dialog.height() > 768 - 32)
          faults << shot + u": %1 x %2 is larger than the screen"_qs.arg(dialog.width())
                               .arg(dialog.height());
        for (const QString& f : Faults(&dialog)) faults << shot + u": "_qs + f;
        Shoot(&dialog, shot);
        dialog.hide();
        return int(d.Box ? QDialog::Accepted : QDialog::Rejected);
      });
    };
    if (d.Box) {
      auto* box = frame->findChild<QCheckBox*>(QString::fromLatin1(d.Box));
      QVERIFY2(box && box->isChecked(), d.Name);
      box->click();  // off, and on again: the dialog opens with the months kept
      look(name);
      box->click();
      QVERIFY2(box->isChecked(), d.Name);
      QCOMPARE(opened, 1);
      continue;
    }
    TListPanel* outer = d.Outer ? Panel(frame, d.Outer) : nullptr;
    QVERIFY2(!d.Outer || (outer && outer->RowCount() > 0), d.Name);
    for (int o = 0; o < (outer ? outer->RowCount() : 1); ++o) {
      if (outer) outer->SelectRow(o);
      TListPanel* panel = Panel(frame, d.List);
      QVERIFY2(panel && (outer || panel->RowCount() > 0), d.Name);
      for (int row = 0; row < panel->RowCount(); ++row) {
        panel->SelectRow(row);
        QApplication::processEvents();
        const int before = opened;
        look(outer ? u"%1-%2-%3"_qs.arg(name).arg(o + 1).arg(row + 1)
                   : u"%1-%2"_qs.arg(name).arg(row + 1));
        panel->EditButton()->Click();
        QCOMPARE(opened, before + 1);
      }
    }
    QVERIFY2(opened > 0, d.Name);
  }
  QVERIFY(window.prompter.Done());
  QVERIFY(window.prompter.Unexpected().isEmpty());
  Report(faults);
  QVERIFY2(faults.isEmpty(),
           qPrintable(u"%1 faults, the first: "_qs.arg(faults.size()) + faults.value(0)));
}

// The rule for a text wider than its field: a fault while the field has
// room beside it to grow into, none when the field already spans its row.
void TScreenRoomTest::textWiderThanItsField_data() {
  QTest::addColumn<bool>("spans");
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("fault");
  const QString longText = kLongestAddress;
  QTest::newRow("short field, long text") << false << longText << true;
  QTest::newRow("short field, short text") << false << u"Москва"_qs << false;
  QTest::newRow("whole row, long text") << true << longText << false;
}

void TScreenRoomTest::textWiderThanItsField() {
  QFETCH(bool, spans);
  QFETCH(QString, text);
  QFETCH(bool, fault);
  QWidget window;
  auto* row = new QHBoxLayout(&window);
  auto* label = new QLabel(u"Адрес:"_qs, &window);
  auto* edit = new QLineEdit(text, &window);
  edit->setObjectName(u"meAddress"_qs);
  row->addWidget(label);
  row->addWidget(edit, spans ? 1 : 0);
  if (!spans) {
    edit->setFixedWidth(200);
    row->addStretch(1);
  }
  window.resize(600, 60);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  const QStringList faults = Faults(&window);
  Report(faults);
  QCOMPARE(faults.size(), fault ? 1 : 0);
}

// The rule for a list: a name longer than its column is a fault on one line
// and where its row wraps without growing to the wrapped height; a caption
// narrower than its column's caption, and columns narrower than the list, are
// faults too.
void TScreenRoomTest::listTextCut_data() {
  QTest::addColumn<bool>("wrap");
  QTest::addColumn<int>("column");  // width of the first column of two
  QTest::addColumn<QString>("text");
  QTest::addColumn<QStringList>("faults");
  const QString longName = u"Япония, Токио, Ниппон Сёдзи Кабусики Кайся, торговый дом № 2"_qs;
  const QString cut = u"row text cut"_qs;
  QTest::newRow("short name") << false << 150 << u"Брокер 1"_qs << QStringList{};
  QTest::newRow("long name on one line") << false << 150 << longName << QStringList{cut};
  QTest::newRow("long name wrapped, row one line high")
      << true << 150 << longName << QStringList{cut};
  QTest::newRow("caption cut") << false << 20 << u"1"_qs << QStringList{u"column caption cut"_qs};
  QTest::newRow("columns short of the list")
      << false << 100 << u"1"_qs << QStringList{u"columns leave"_qs};
}

void TScreenRoomTest::listTextCut() {
  QFETCH(bool, wrap);
  QFETCH(int, column);
  QFETCH(QString, text);
  QFETCH(QStringList, faults);
  QTreeWidget list;
  list.setObjectName(u"lvThings"_qs);
  list.setHeaderLabels({u"Источники"_qs, u"Код"_qs});
  list.setWordWrap(wrap);
  list.header()->setStretchLastSection(false);
  list.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  new QTreeWidgetItem(&list, {text, u"1"_qs});
  list.resize(300, 200);
  list.show();
  QVERIFY(QTest::qWaitForWindowExposed(&list));
  // The columns fill the list unless the row asks for a shortfall.
  const int second = list.viewport()->width() - column;
  list.setColumnWidth(0, column);
  list.setColumnWidth(1, faults.value(0).startsWith(u"columns"_qs) ? second - 40 : second);
  QApplication::processEvents();
  const QStringList found = ListFaults(&list);
  Report(found);
  QCOMPARE(found.size(), faults.size());
  for (int i = 0; i < faults.size(); ++i)
    QVERIFY2(found[i].startsWith(faults[i]), qPrintable(found[i]));
}

QTEST_MAIN(TScreenRoomTest)
#include "screen_room_test.moc"
