// The list of every fault: a message longer than its column wraps onto a row
// tall enough for all its lines, at whatever width the user gives the window,
// and the rows follow when the window is resized after they were filled.

#include "app/fault_list.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QtTest>

namespace {

TDeclarationFault Fault(const QString& section, const QString& message) {
  TDeclarationFault f;
  f.Fault.Section = section;
  f.Fault.Message = message;
  return f;
}

const QString kLong = u"По данному источнику выплаты общая сумма дохода меньше удержанной суммы"_qs;
const QString kShort = u"Не введено отчество"_qs;

}  // namespace

class TFaultListTest : public QObject {
  Q_OBJECT
 private slots:
  void rowsFollowTheWidth();
};

// Filled wide, then narrowed, widened and narrowed again: after each resize
// every row is as tall as its message wrapped at the column's width, and no
// taller than needed beyond one line.
void TFaultListTest::rowsFollowTheWidth() {
  TfmFaultList list(nullptr);
  list.resize(900, 320);
  list.show();
  QVERIFY(QTest::qWaitForWindowExposed(&list));
  list.ShowFaults({Fault(u"Сведения о декларанте"_qs, kShort),
                   Fault(u"Доходы, облагаемые по ставке 13%"_qs, kLong)},
                  {}, {});
  QTreeWidget* tree = list.List();
  const QFontMetrics metrics(tree->font());
  const auto rowHeight = [tree](int row) {
    return tree->visualItemRect(tree->topLevelItem(row)).height();
  };
  const auto lines = [&](const QString& text) {
    const int width = tree->header()->sectionSize(1) - 8;
    return metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text).height() /
           metrics.height();
  };
  const int oneLine = rowHeight(0);
  QCOMPARE(lines(kLong), 1);
  QCOMPARE(rowHeight(1), oneLine);

  for (const int width : {420, 900, 300}) {
    list.resize(width, 320);
    QTRY_COMPARE(list.width(), width);
    QApplication::processEvents();
    if (width < 900) QVERIFY2(lines(kLong) >= 2, qPrintable(QString::number(lines(kLong))));
    for (const auto& [row, text] : {std::pair{0, kShort}, std::pair{1, kLong}}) {
      const QString at = u"row %1 at width %2: %3 high"_qs.arg(row).arg(width).arg(rowHeight(row));
      QVERIFY2(rowHeight(row) >= lines(text) * metrics.height(), qPrintable(at));
      QVERIFY2(rowHeight(row) < (lines(text) + 1) * metrics.height(), qPrintable(at));
      if (lines(text) == 1) QVERIFY2(rowHeight(row) == oneLine, qPrintable(at));
    }
  }
}

QTEST_MAIN(TFaultListTest)
#include "fault_list_test.moc"
