// Room to read: on a 1024 x 768 screen the window opens at its default size
// and every section screen, filled from a declaration with records in every
// section, must show its captions and fields whole, without a horizontal
// scroll bar; so must the result bar at the foot. Checked from the widgets'
// geometry, offscreen. With FISNAR_SHOTS set to a folder, each screen is also
// saved there as a picture (run it on a real display, and with
// QT_SCALE_FACTOR=2 for the doubled screen).

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include "app/form_main.h"
#include "app/window_placement.h"
#include "entry/flash_button.h"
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

QString Describe(const QWidget* w) {
  QString text;
  if (auto* l = qobject_cast<const QLabel*>(w)) text = l->text();
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) text = b->text();
  return w->objectName() + u" \""_qs + text + u'"';
}

// The faults of the screen shown: scroll bars across, cut captions, fields
// too narrow for what they hold, anything squeezed below the height it needs,
// and anything that reaches out of what shows it (sideways out of a scroll
// area, which may scroll up and down, or out of the window).
QStringList Faults(QWidget* frame) {
  QStringList faults;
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
    if (edit && !edit->text().isEmpty()) {
      const int room = edit->width() -
                       2 * edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) -
                       edit->textMargins().left() - edit->textMargins().right() - 4;
      if (edit->fontMetrics().horizontalAdvance(edit->text()) > room)
        faults << u"field narrower than its text \"%1\": "_qs.arg(edit->text()) + Describe(w);
    }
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
};

void TScreenRoomTest::everyScreenFitsAt1024x768() {
  QTemporaryDir dir;
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
  TScriptedPrompter prompter;
  TFisblankLibrary library;
  TFormMain w({QStringLiteral(FISNAR_TEST_DATA "/form/every_appendix/decl.dcl")}, &library,
              dir.path());
  QVERIFY(prompter.Errors().isEmpty());
  w.show();
  // The default placement on 1024 x 768 with a 32-pixel panel.
  w.resize(DefaultWidth(1024), DefaultHeight(768 - 32));
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  const QString shots = qEnvironmentVariable("FISNAR_SHOTS");
  QStringList faults;
  for (const TScreen& s : kScreens) {
    w.SectionButton(s.Section)->Click();
    if (s.Sub >= 0) {
      auto* host = qobject_cast<THostFrame*>(w.ActiveFrame());
      QVERIFY2(host, s.Name);
      host->Button(s.Sub)->Click();
    }
    QApplication::processEvents();
    w.RefreshResult();
    QTest::qWait(100);
    QCOMPARE(w.size(), QSize(DefaultWidth(1024), DefaultHeight(768 - 32)));
    for (const QString& f : Faults(w.centralWidget()))
      faults << QString::fromLatin1(s.Name) + u": "_qs + f;
    if (!shots.isEmpty()) {
      QDir().mkpath(shots);
      w.grab().save(QDir(shots).filePath(QString::fromLatin1(s.Name) + u".png"_qs));
    }
  }
  // One line each: the test's own message is cut after a few hundred characters.
  for (const QString& f : faults) qWarning("%s", qPrintable(f));
  QVERIFY2(faults.isEmpty(),
           qPrintable(u"%1 faults, the first: "_qs.arg(faults.size()) + faults.value(0)));
}

QTEST_MAIN(TScreenRoomTest)
#include "screen_room_test.moc"
