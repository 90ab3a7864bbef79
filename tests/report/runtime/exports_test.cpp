// libfisblank.so seen from the program: only its C exports, a block in
// memory, errors as exceptions, nothing kept from one call to the next.

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "form_fixtures.h"
#include "report/runtime/fisblank_api.h"
#include "storage/storage_errors.h"

namespace {

struct Seen {
  QStringList parts;
  QString pages;
  bool print = false;
  int windows = 0;
};

// While Report runs its window, reads it and closes it.
void InspectPreviewSoon(Seen& seen) {
  QTimer::singleShot(0, [&seen] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() != QStringLiteral("TMyFormPreview") || !w->isVisible()) continue;
      ++seen.windows;
      auto* list = w->findChild<QComboBox*>(QStringLiteral("ComboBox1"));
      for (int i = 0; i < list->count(); ++i) seen.parts << list->itemText(i);
      seen.pages = w->findChild<QLabel*>(QStringLiteral("KolVoStranic"))->text();
      seen.print = w->findChild<QPushButton*>(QStringLiteral("Button5"))->isEnabled();
      QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Button7")), Qt::LeftButton);
    }
  });
}

// Counts preview windows that were ever shown.
class ShowCounter : public QObject {
 public:
  int shown = 0;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show && o->objectName() == QStringLiteral("TMyFormPreview")) ++shown;
    return false;
  }
};

}  // namespace

class ExportsTest : public QObject {
  Q_OBJECT

 private slots:
  void twoCallsShowTheirOwnDocuments() {
    const auto male = form_fixtures::ToBlock(form_fixtures::Make("male"));
    const auto rich = form_fixtures::ToBlock(form_fixtures::Make("rich"));
    Seen first, second;
    InspectPreviewSoon(first);
    QVERIFY(Report(male.data(), static_cast<uint32_t>(male.size()), 0));
    InspectPreviewSoon(second);
    QVERIFY(Report(rich.data(), static_cast<uint32_t>(rich.size()), 1));

    QCOMPARE(first.windows, 1);
    QCOMPARE(first.parts, QStringList({QStringLiteral("Лист 01"), QStringLiteral("Лист 02"),
                                       QStringLiteral("Приложение А")}));
    QCOMPARE(first.pages, QStringLiteral("3"));
    QCOMPARE(first.print, false);
    QCOMPARE(second.windows, 1);
    QCOMPARE(second.parts.size(), 10);
    QCOMPARE(second.pages, QStringLiteral("11"));
    QCOMPARE(second.print, true);
    // The window is gone when the call returns.
    for (QWidget* w : QApplication::topLevelWidgets())
      QVERIFY(w->objectName() != QStringLiteral("TMyFormPreview") || !w->isVisible());
  }

  void onlyTheLowByteOfTheModeCounts() {
    const auto male = form_fixtures::ToBlock(form_fixtures::Make("male"));
    Seen seen;
    InspectPreviewSoon(seen);
    QVERIFY(Report(male.data(), static_cast<uint32_t>(male.size()), 0x101));
    QCOMPARE(seen.print, true);
  }

  void notADocumentFailsWithCode71BeforeAnyWindow() {
    ShowCounter counter;
    qApp->installEventFilter(&counter);
    const uint8_t junk[] = "XLSG0000 not a declaration at all, just bytes";
    int code = 0;
    try {
      Report(junk, sizeof junk, 1);
    } catch (const mEPrivBase& e) {
      code = e.ErrorCode;
    }
    QCOMPARE(code, 71);
    // A block cut short inside the header is a format error as well, never a
    // read past its end.
    auto male = form_fixtures::ToBlock(form_fixtures::Make("male"));
    QVERIFY_THROWS_EXCEPTION(std::exception, PrintReport(male.data(), 30));
    QVERIFY_THROWS_EXCEPTION(std::exception,
                             FileOut(nullptr, male.data(), static_cast<uint32_t>(male.size() / 2)));
    qApp->removeEventFilter(&counter);
    QCOMPARE(counter.shown, 0);
  }

  // The summary lines are what `fisblank summary` prints for the same file;
  // a buffer too small for the text and its NUL gets nothing written and the
  // length to ask for, also at exactly the text's length.
  void summaryLinesAreTheSummaryOfFisblank() {
    const QString folder = QStringLiteral(FISNAR_TEST_DATA "/summary/employee/");
    QFile input(folder + QStringLiteral("input.dcl")),
        expected(folder + QStringLiteral("expected.txt"));
    QVERIFY(input.open(QIODevice::ReadOnly) && expected.open(QIODevice::ReadOnly));
    const QByteArray block = input.readAll(), text = expected.readAll();
    const auto* b = reinterpret_cast<const uint8_t*>(block.constData());
    const auto size = static_cast<uint32_t>(block.size());

    QCOMPARE(SummaryLines(b, size, nullptr, 0), uint32_t(text.size()));
    QByteArray buffer(text.size() + 1, '#');
    QCOMPARE(SummaryLines(b, size, buffer.data(), uint32_t(text.size())), uint32_t(text.size()));
    QCOMPARE(buffer, QByteArray(text.size() + 1, '#'));
    QCOMPARE(SummaryLines(b, size, buffer.data(), uint32_t(buffer.size())), uint32_t(text.size()));
    QCOMPARE(buffer, text + '\0');

    // A damaged block is an error, as in the other calls.
    QVERIFY_THROWS_EXCEPTION(std::exception,
                             SummaryLines(b, 30, buffer.data(), uint32_t(buffer.size())));
  }
};

QTEST_MAIN(ExportsTest)
#include "exports_test.moc"
