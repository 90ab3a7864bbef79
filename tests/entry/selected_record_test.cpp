// The record kit: a probe frame edits the sources of payment of the 13 %
// list, one at a time, through a list panel. Moving the selection stores the
// record left and loads the one chosen without counting as an edit; a record
// only visited keeps its values whole; removing keeps the rows and the
// records in step; a frame destroyed with a row selected hears nothing from
// its dying list.
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/cp1251.h"
#include "entry/bound_frame.h"
#include "entry/list_panel.h"
#include "entry/masked_edit.h"
#include "entry/widget_values.h"
#include "model/declaration.h"
#include "scripted_prompter.h"

namespace {

// The name and tax of the selected source, and a "rounding" control: it shows
// the record's INN and reads back only its first five characters, as a
// control that cannot show a stored value whole would.
class TProbeFrame : public TBoundFrame {
 public:
  TProbeFrame(QWidget* owner, TFrameContext& context) : TBoundFrame(owner, context, 0) {
    auto* layout = new QVBoxLayout(this);
    panel = new TListPanel(this, {QStringLiteral("lvList"),
                                  QString(),
                                  {QString()},
                                  QStringLiteral("add"),
                                  QString(),
                                  QStringLiteral("delete"),
                                  QString(),
                                  QStringLiteral("edit"),
                                  QString()});
    layout->addWidget(panel);
    for (QLineEdit** e : {&meName, &meHold, &meInn}) layout->addWidget(*e = new QLineEdit(this));
    auto* list = Document().ThirteenPercentList();
    record = &EditsList(
        panel, [list] { return list->Count(); },
        [list](int i) { return QStringList{FromCp1251(list->Get(i).SourseName)}; });
    const auto current = std::function<mTThirteenPercent*()>(
        [this, list] { return RecordAt(list, record->Current()); });
    record->Bind().Text(meName, CurrentField(current, &mTThirteenPercent::SourseName));
    record->Bind().Sum(meHold, CurrentField(current, &mTThirteenPercent::HoldSum));
    record->Bind().Value<std::string>(
        CurrentField(current, &mTThirteenPercent::INN),
        [this](const std::string& inn) { meInn->setText(QString::fromStdString(inn)); },
        [this] { return meInn->text().left(5).toStdString(); });
    record->OnLoading([this](int row) { loads << row; });
    record->OnEmptied([this] { ++emptied; });
    FillFromDocument();
  }
  void Filled() override { record->Refill(); }

  TListPanel* panel;
  QLineEdit *meName, *meHold, *meInn;
  TSelectedRecord* record;
  QList<int> loads;
  int emptied = 0;
};

struct TFixture {
  explicit TFixture(int sources) : context(prompter, Doc(sources)) {
    frame = new TProbeFrame(nullptr, context);
    frame->show();
  }
  ~TFixture() { delete frame; }
  static std::unique_ptr<mTDeclaration> Doc(int sources) {
    auto d = std::make_unique<mTDeclaration>();
    d->SetSections(mTDeclaration::kSectionRussian);
    for (int i = 0; i < sources; ++i) {
      mTThirteenPercent& s = d->ThirteenPercentList()->Get(d->ThirteenPercentList()->Add());
      s.SourseName = std::string(1, char('A' + i));
      s.HoldSum = Money::FromRoubles(100 * (i + 1));
      s.INN = "1234567890";
    }
    return d;
  }
  mTThirteenPercent& Source(int i) { return context.Document().ThirteenPercentList()->Get(i); }

  TScriptedPrompter prompter;
  TLocalFrameContext context{prompter};
  TProbeFrame* frame;
};

}  // namespace

class TSelectedRecordTest : public QObject {
  Q_OBJECT
 private slots:
  void switchingStoresTheOneLeftAndLoadsTheOneChosen() {
    TFixture f(3);
    QCOMPARE(f.frame->record->Current(), -1);
    QCOMPARE(f.frame->panel->RowCount(), 3);
    f.frame->panel->SelectRow(0);  // as the user would: the list's own signal
    QCOMPARE(f.frame->meName->text(), u"A"_qs);
    QCOMPARE(f.context.Changes(), 0);
    f.frame->meHold->setText(u"555"_qs);
    f.frame->panel->SelectRow(2);
    QCOMPARE(f.Source(0).HoldSum, Money::FromRoubles(555));
    QCOMPARE(f.frame->record->Current(), 2);
    QCOMPARE(f.frame->meName->text(), u"C"_qs);
    QCOMPARE(f.frame->meHold->text(), u"300"_qs);
    QCOMPARE(f.context.Changes(), 0);  // neither storing nor loading is an edit
    // Clearing the selection stores and shows nothing new.
    f.frame->meHold->setText(u"7"_qs);
    f.frame->record->Select(-1);
    QCOMPARE(f.Source(2).HoldSum, Money::FromRoubles(7));
    QCOMPARE(f.frame->record->Current(), -1);
    f.frame->StoreData();  // nothing shown: nothing stored
    QCOMPARE(f.Source(2).HoldSum, Money::FromRoubles(7));
    QCOMPARE(f.frame->loads, (QList<int>{0, 2}));
  }

  // The control that shows the INN whole but reads back five characters
  // stores nothing on a visit; once the record changed it stores as it reads.
  void aVisitKeepsTheRecordWhole() {
    TFixture f(2);
    f.frame->record->Select(0);
    f.frame->record->Select(1);
    f.frame->StoreData();
    QCOMPARE(f.Source(0).INN, std::string("1234567890"));
    QCOMPARE(f.Source(1).INN, std::string("1234567890"));
    f.frame->meName->setText(u"Б"_qs);
    f.frame->record->Select(0);
    QCOMPARE(f.Source(1).SourseName, cp1251::FromUtf8("Б"));
    QCOMPARE(f.Source(1).INN, std::string("12345"));
    QCOMPARE(f.Source(0).INN, std::string("1234567890"));
  }

  void removingSelectsTheRowBefore_data() {
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("name");
    QTest::newRow("first") << 0 << 0 << u"B"_qs;
    QTest::newRow("middle") << 1 << 0 << u"A"_qs;
    QTest::newRow("last") << 2 << 1 << u"B"_qs;
  }
  void removingSelectsTheRowBefore() {
    QFETCH(int, removed);
    QFETCH(int, shown);
    QFETCH(QString, name);
    TFixture f(3);
    f.frame->record->Select(removed);
    f.frame->meHold->setText(u"1"_qs);  // typed into the record that goes
    auto* list = f.context.Document().ThirteenPercentList();
    f.frame->record->Remove(removed, [&] { list->Delete(removed); });
    QCOMPARE(list->Count(), 2);
    QCOMPARE(f.frame->panel->RowCount(), 2);
    QCOMPARE(f.frame->panel->SelectedRow(), shown);
    QCOMPARE(f.frame->record->Current(), shown);
    QCOMPARE(f.frame->meName->text(), name);
    // What was typed went with its record: no other took it.
    for (int i = 0; i < 2; ++i) QVERIFY(f.Source(i).HoldSum != Money::FromRoubles(1));
    QCOMPARE(f.context.Changes(), 0);
    QCOMPARE(f.frame->emptied, 0);
  }

  void removingTheLastRecordEmpties() {
    TFixture f(1);
    f.frame->record->Select(0);
    auto* list = f.context.Document().ThirteenPercentList();
    f.frame->record->Remove(0, [&] { list->Delete(0); });
    QCOMPARE(f.frame->emptied, 1);
    QCOMPARE(f.frame->record->Current(), -1);
    QCOMPARE(f.frame->panel->RowCount(), 0);
    f.frame->StoreData();
    QCOMPARE(list->Count(), 0);
  }

  // Added selects the new row, storing the one left; Renamed shows the new name.
  void addingAndRenaming() {
    TFixture f(1);
    f.frame->record->Select(0);
    f.frame->meHold->setText(u"42"_qs);
    auto* list = f.context.Document().ThirteenPercentList();
    const int index = list->Add();
    list->Get(index).SourseName = "N";
    f.frame->record->Added(index);
    QCOMPARE(f.Source(0).HoldSum, Money::FromRoubles(42));
    QCOMPARE(f.frame->record->Current(), 1);
    QCOMPARE(f.frame->meName->text(), u"N"_qs);
    list->Get(1).SourseName = "M";
    f.frame->record->Renamed(1);
    QCOMPARE(f.frame->panel->List()->topLevelItem(1)->text(0), u"M"_qs);
  }

  // The list dies after the frame's members: its last selection signals must
  // reach no record.
  void destroyingWithARowSelected() {
    auto f = std::make_unique<TFixture>(2);
    f->frame->record->Select(1);
    f->frame->panel->List()->setFocus();
    f.reset();
  }
};

QTEST_MAIN(TSelectedRecordTest)
#include "selected_record_test.moc"
