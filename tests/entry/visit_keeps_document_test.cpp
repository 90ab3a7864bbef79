// A visit changes nothing: opening a document, entering every section and
// sub-section, selecting every row of every list, storing each frame and
// saving must give the bytes the document had. Run over the documents of
// tests/data, a sample of the fuzz corpus, and declarations made here with
// what the controls cannot take whole: texts longer than their fields, codes
// no dictionary knows, sums with four decimals, dates with a time of day.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "base/cp1251.h"
#include "entry/frame_context.h"
#include "entry/list_panel.h"
#include "entry/section_table.h"
#include "entry/thinking_frame.h"
#include "model/declaration.h"
#include "scripted_prompter.h"

namespace {

// Converts a UTF-8 literal into the Windows-1251 bytes that the model's text fields hold, so the
// Cyrillic texts below reach the document as the program would store them.
std::string Win(const char* utf8) {
  return cp1251::FromUtf8(utf8);
}
// Builds an amount from whole roubles plus 1234 raw units, so the value carries digits below the
// whole unit. For example, Odd(12) is 12 * Money::kScale + 1234 in raw units.
Money Odd(int64_t roubles) {
  return Money::FromRaw(roubles * Money::kScale + 1234);
}

// Saves to the same file name in dir on each call, so the later save overwrites the earlier one.
// Returns an empty array when the file cannot be opened, which the test's isEmpty check and byte
// comparison then catch.
QByteArray Saved(const mTDeclaration& document, const QTemporaryDir& dir) {
  const QString path = dir.filePath(QStringLiteral("saved.dcl"));
  document.SaveToFile(QFile::encodeName(path).toStdString());
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// Selects each row of each list of frame (a row's details load as a user's
// click would load them), then stores the frame.
void VisitShown(TThinkingFrame& frame) {
  // findChildren searches at any depth, so panels nested inside other widgets of the frame are
  // visited too.
  for (TListPanel* panel : frame.findChildren<TListPanel*>())
    for (int row = 0; row < panel->RowCount(); ++row) panel->SelectRow(row);
  // Stores only after every row has been selected, so whatever the controls made of any loaded
  // value is written back into the document before the final save.
  frame.StoreData();
}

void VisitEverySection(TFrameContext& context) {
  // Parent widget for every section frame. Each frame's unique_ptr deletes it at the end of its
  // own iteration, before the next section's frame is created, and owner goes last.
  QWidget owner;
  for (const TSectionEntry& entry : SectionTable()) {
    std::unique_ptr<TThinkingFrame> frame;
    {
      // The inner braces end the guard once the frame exists, so the guard covers only the
      // creation and not the visit that follows.
      TFrameSwitchingGuard switching(context);
      frame.reset(CreateSectionFrame(entry.Section, &owner, context));
    }
    // A host frame is visited through its sub-frames: each one is shown in turn as index i, and
    // the frame that is then active is visited. Any other frame is visited as a whole.
    if (auto* host = qobject_cast<THostFrame*>(frame.get())) {
      for (int i = 0; i < host->SubFrameCount(); ++i) {
        {
          TFrameSwitchingGuard switching(context);
          host->ShowSubFrame(i, 0);
        }
        VisitShown(*host->ActiveFrame());
      }
    } else {
      VisitShown(*frame);
    }
  }
}

// A declaration of every section with values the controls cannot take whole.
std::unique_ptr<mTDeclaration> Awkward() {
  // Turns on the three sections that the lists below fill, so every section frame has data to
  // show.
  auto d = std::make_unique<mTDeclaration>();
  d->SetSections(mTDeclaration::kSectionRussian | mTDeclaration::kSectionCurrency |
                 mTDeclaration::kSectionBusiness);
  d->InspectionNumber = "77123";  // one digit more than the field takes
  d->FilingDate = 37700.25;       // a time of day
  d->FilingWay = 7;               // no such button
  d->SupposeIncome = Odd(1234567890);
  d->SupVich = Odd(12);
  auto& p = d->PersonInformation;
  p.SurName = Win("Константинопольская-Старосветская-Великолукская");
  p.Name = Win("Александра-Виктория-Анастасия");
  p.Patronymic = Win("Вячеславовна Константиновна");
  // Fourteen digits.
  p.INN = "77070707070707";
  p.DocType = 77;
  p.DocTypeName = Win("Документ, которого нет в списке видов");
  p.Serial = Win("серия и номер длиннее любого поля");
  p.RegDate = 30000.5;
  p.BirthDate = 20000.75;
  p.PostIndex = "1234567";
  p.RegionCode = 99;
  p.RegionName = Win("Регион, которого нет");
  p.City = Win("Город с очень длинным названием, какого не бывает на свете");
  p.Street = Win("Улица Героев Советского Союза, Космонавтов и Полярников");
  p.House = "123456789";
  p.Flat = "98765432";
  p.HomePhone = "1234567890123";

  // Add returns the new record's index and Get returns that record, so the fields below are set on
  // the stored entry.
  auto& s13 = d->ThirteenPercentList()->Get(d->ThirteenPercentList()->Add());
  s13.SourseName =
      Win("Общество с ограниченной ответственностью «Очень длинное название источника выплат»");
  s13.INN = "12345678901234";
  s13.KPP = "1234567890";
  s13.PrimaryWorkplace = true;
  s13.HoldSum = Odd(1300);
  for (int m = 0; m < 12; ++m) s13.SetMonth(m, Odd(1000 + m));
  mTSourseIncome income;
  income.IncomeCode = 9999;
  income.IncomeName = Win("Доход, которого нет в справочнике");
  income.IncomeSum = Odd(123456789);
  income.SubtractCode = 777;
  income.SubtractSum = Odd(5);
  income.SubtractPercent = 3;
  // A month number past twelve.
  income.SaleMonth = 13;
  s13.AddIncome(income);

  auto& s30 = d->ThirtyPercentList()->Get(d->ThirtyPercentList()->Add());
  s30.SourseName = Win("Акционерное общество с длинным-предлинным названием для дивидендов");
  s30.IncomeCode = 1011;
  s30.IncomeSum = Odd(300);
  s30.TaxDiscount = Odd(90);
  s30.EnrollTax = Odd(9);
  s30.HoldSum = Odd(81);
  auto& s35 = d->ThirtyFivePercentList()->Get(d->ThirtyFivePercentList()->Add());
  s35.SourseName = Win("Банк с названием, не помещающимся ни в одно поле ввода");
  s35.IncomeCode = 4242;
  s35.SubtractCode = 4343;
  s35.SubtractSum = Odd(35);
  s35.IncomeSum = Odd(3500);
  s35.HoldSum = Odd(350);

  auto& c = d->CurrencyIncomeList()->Get(d->CurrencyIncomeList()->Add());
  c.Stav = 13;
  c.IncomeCode = 8888;
  c.IncomeName = Win("Иностранный доход, которого нет в справочнике");
  c.SourseName = Win("Foreign Source With A Name Longer Than Any Field Of This Program");
  c.IncomeDate = 37400.5;
  c.CurrencyCode = "1234";
  c.Rate = Odd(31);
  c.Units = 123456;
  c.CurrencyName = Win("Валюта без названия в справочнике");
  c.SubtractCode = 9191;
  c.SubtractSum = Odd(4);

  auto& b = d->BusinessIncomeList()->Get(d->BusinessIncomeList()->Add());
  b.ActivityType = Win("Деятельность с очень длинным названием, какого не бывает в жизни вовсе");
  b.IncomeMonths = 0x0ABC;
  b.ExpenseMonths = 0x0123;
  b.ResultExpense = Odd(77);
  for (int m = 0; m < 12; ++m) b.SetMonthIncome(m, Odd(100 + m));

  d->SocialDeduct.GrantingSocDeduct = true;
  d->SocialDeduct.CharitySum = Odd(11);
  d->SocialDeduct.SelfEducationSum = Odd(22);
  d->SocialDeduct.MedicalSum = Odd(33);
  d->SocialDeduct.ExpensiveMedicalSum = Odd(44);
  d->SocialDeduct.AddChildEduSum(Odd(55));

  auto& cd = d->ConstructionDeduct;
  cd.ObjectNaim = Win("Квартира, 2 комнаты");
  cd.PostIndex = "12345678";
  cd.ObjectAdress =
      Win("Город, улица, дом и квартира — адрес длиннее, чем берёт поле ввода адреса объекта");
  cd.RegRightDate = 37300.5;
  cd.BayDate = 37200.25;
  cd.BeginningUsePrivilegeDate = 37257.125;
  cd.TransferringChargeSum = Odd(1);
  cd.ConfirmedChargeSum = Odd(2);
  cd.TransferringCreditSum = Odd(3);
  cd.ConfirmedCreditSum = Odd(4);
  cd.PostYears = Odd(5);
  cd.PostYearsIp = Odd(6);
  return d;
}

// Only the property deduction's object name over its limit: the smallest
// document that showed the fault.
std::unique_ptr<mTDeclaration> LongObjectName() {
  auto d = std::make_unique<mTDeclaration>();
  // Only the Russian section is on, and the object name is the only value set.
  d->SetSections(mTDeclaration::kSectionRussian);
  d->ConstructionDeduct.ObjectNaim = Win("Квартира, 2 комнаты");
  return d;
}

}  // namespace

class TVisitKeepsDocumentTest : public QObject {
  Q_OBJECT
 private slots:
  void visitWritesTheSameBytes_data();
  void visitWritesTheSameBytes();
};

void TVisitKeepsDocumentTest::visitWritesTheSameBytes_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<int>("generated");  // 0: the file; 1, 2: a declaration made above
  QDirIterator data(QStringLiteral(FISNAR_TEST_DATA), {QStringLiteral("*.dcl")}, QDir::Files,
                    QDirIterator::Subdirectories);
  QStringList files;
  while (data.hasNext()) {
    const QString path = data.next();
    // Documents under a "bad" directory are left out.
    if (!path.contains(QStringLiteral("/bad/"))) files << path;
  }
  // Every fourth document of the fuzz corpus: the readable ones are odd documents.
  QStringList corpus = QDir(QStringLiteral(FISNAR_FUZZ_CORPUS)).entryList(QDir::Files, QDir::Name);
  for (int i = 0; i < corpus.size(); i += 4)
    files << QStringLiteral(FISNAR_FUZZ_CORPUS) + QLatin1Char('/') + corpus[i];
  // Sorted so that row order does not depend on the order in which the directory iterator returns
  // files.
  files.sort();
  for (const QString& f : files)
    QTest::addRow("%s",
                  qPrintable(QDir(QStringLiteral(FISNAR_TEST_DATA "/..")).relativeFilePath(f)))
        << f << 0;
  // Generated rows carry an empty path; their number picks the declaration in the test.
  QTest::addRow("generated: awkward values in every section") << QString() << 1;
  QTest::addRow("generated: long property object name") << QString() << 2;
}

void TVisitKeepsDocumentTest::visitWritesTheSameBytes() {
  QFETCH(QString, file);
  QFETCH(int, generated);
  QTemporaryDir dir;
  QVERIFY(dir.isValid());

  std::unique_ptr<mTDeclaration> document;
  if (generated == 1) {
    document = Awkward();
  } else if (generated == 2) {
    document = LongObjectName();
  } else {
    document = std::make_unique<mTDeclaration>();
    try {
      // A file the model cannot load is skipped rather than failed, because most fuzz corpus
      // entries are expected to be unreadable.
      document->LoadFromFile(QFile::encodeName(file).toStdString());
    } catch (const std::exception&) {
      QSKIP("not a readable document");
    }
  }
  QByteArray before;
  try {
    // The baseline is the program's own save of the unvisited document, not the file's raw bytes,
    // so any difference can only come from the visit.
    before = Saved(*document, dir);
  } catch (const std::exception&) {
    QSKIP("a document the program refuses to save as it is");
  }
  QVERIFY(!before.isEmpty());

  TScriptedPrompter prompter;
  // The document now belongs to the context, and document is left empty, so the later save reads
  // it back through context.Document().
  TLocalFrameContext context(prompter, std::move(document));
  VisitEverySection(context);

  // This comparison alone shows that the visit left the document's saved bytes unchanged.
  QCOMPARE(Saved(context.Document(), dir), before);
  // The visit must also register no change with the context and trigger no prompt the scripted
  // prompter did not expect.
  QCOMPARE(context.Changes(), 0);
  QCOMPARE(prompter.Unexpected(), QStringList());
}

QTEST_MAIN(TVisitKeepsDocumentTest)
#include "visit_keeps_document_test.moc"
