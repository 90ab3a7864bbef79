#include "entry/frame_initial_data.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/cp1251.h"
#include "base/date_time.h"
#include "entry/input_tax_office_number.h"
#include "entry/masked_edit.h"
#include "entry/prompter.h"
#include "model/declaration.h"

namespace {

QDate ToQDate(double day) {
  int y = 0, m = 0, d = 0;
  dates::DecodeDate(day, y, m, d);
  return QDate(y, m, d);
}

double FromQDate(const QDate& date) { return dates::EncodeDate(date.year(), date.month(), date.day()); }

QString MoneyText(Money value) {
  return QString::fromStdString(value.ToStoredText()).replace(QLatin1Char('.'), QLatin1Char(','));
}

Money FieldMoney(const TMaskedEdit* edit) {
  return Money::Parse(edit->text().trimmed().toStdString(), ',').value_or(Money());
}

void SetWhite(QWidget* w, bool white) {
  // Fields that do not take input are painted grey, as the rest of the
  // program does.
  QPalette p = w->palette();
  p.setColor(QPalette::Base, white ? QColor(Qt::white) : w->palette().color(QPalette::Window));
  w->setPalette(p);
}

}  // namespace

const QString& TfrInitialData::SectionName() {
  static const QString name = QStringLiteral("Задание условий");
  return name;
}

TfrInitialData::TfrInitialData(QWidget* owner, TDocumentRef document)
    : TThinkingFrame(owner, document) {
  setObjectName(QStringLiteral("frInitialData"));
  BuildLayout();
  TFrameSwitchingGuard filling;
  Fill();
}

void TfrInitialData::BuildLayout() {
  auto* layout = new QVBoxLayout(this);

  auto* gni = new QGroupBox(QStringLiteral("ГНИ"), this);
  auto* gniRow = new QHBoxLayout(gni);
  lbInspection = new QLabel(QStringLiteral("Номер инспекции"), gni);
  meInspection = new TMaskedEdit(TMaskedEdit::edtDigital, 4, 0, gni);
  meInspection->setObjectName(QStringLiteral("meInspection"));
  meInspection->setFixedWidth(60);
  lbInspection->setBuddy(meInspection);
  bnInspection = new QPushButton(QStringLiteral("..."), gni);
  bnInspection->setObjectName(QStringLiteral("bnInspection"));
  bnInspection->setFixedWidth(28);
  gniRow->addWidget(lbInspection);
  gniRow->addWidget(meInspection);
  gniRow->addWidget(bnInspection);
  gniRow->addStretch();
  layout->addWidget(gni);

  auto* dateBox = new QGroupBox(QStringLiteral("Дата подачи декларации"), this);
  auto* dateRow = new QHBoxLayout(dateBox);
  dtGetDate = new QDateEdit(dateBox);
  dtGetDate->setObjectName(QStringLiteral("dtGetDate"));
  dtGetDate->setCalendarPopup(true);
  dtGetDate->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  dtGetDate->setDateRange(QDate(2001, 1, 1), QDate(2005, 1, 1));
  dtGetDate->installEventFilter(this);  // the date is picked, not typed
  dateRow->addWidget(dtGetDate);
  dateRow->addStretch();
  layout->addWidget(dateBox);

  auto* wayBox = new QGroupBox(QStringLiteral("Способ представления декларации"), this);
  auto* wayGrid = new QGridLayout(wayBox);
  rbGiveSelf = new QRadioButton(QStringLiteral("Лично"), wayBox);
  rbGiveTrustFase = new QRadioButton(QStringLiteral("Через доверенное лицо"), wayBox);
  rbGiveByMail = new QRadioButton(QStringLiteral("По почте"), wayBox);
  rbEmail = new QRadioButton(QStringLiteral("В электронном виде"), wayBox);
  rbGiveSelf->setObjectName(QStringLiteral("rbGiveSelf"));
  rbGiveTrustFase->setObjectName(QStringLiteral("rbGiveTrustFase"));
  rbGiveByMail->setObjectName(QStringLiteral("rbGiveByMail"));
  rbEmail->setObjectName(QStringLiteral("rbEmail"));
  rbGiveSelf->setChecked(true);
  wayGrid->addWidget(rbGiveSelf, 0, 0);
  wayGrid->addWidget(rbGiveTrustFase, 0, 1);
  wayGrid->addWidget(rbGiveByMail, 1, 0);
  wayGrid->addWidget(rbEmail, 1, 1);
  layout->addWidget(wayBox);

  auto* incomeBox = new QGroupBox(QStringLiteral("Имеются доходы"), this);
  auto* incomeGrid = new QGridLayout(incomeBox);
  chbIncomeInquiry = new QCheckBox(
      QStringLiteral("Учитываемые \"справками о доходах физического лица\", доходы по договорам"),
      incomeBox);
  chbIncomeInquiry->setObjectName(QStringLiteral("chbIncomeInquiry"));
  lbIncomeComment = new QLabel(
      QStringLiteral("гражданско-правового характера, по авторским вознаграждениям, от продажи "
                     "имущества и др."),
      incomeBox);
  lbIncomeComment->setObjectName(QStringLiteral("lbIncomeComment"));
  lbIncomeComment->setWordWrap(true);
  lbIncomeComment->setContentsMargins(20, 0, 0, 0);
  chbIncomeCurrency = new QCheckBox(QStringLiteral("В иностранной валюте"), incomeBox);
  chbIncomeCurrency->setObjectName(QStringLiteral("chbIncomeCurrency"));
  chbIncomeBusiness = new QCheckBox(QStringLiteral("От предпринимательской деятельности"), incomeBox);
  chbIncomeBusiness->setObjectName(QStringLiteral("chbIncomeBusiness"));
  lbSupposeIncome = new QLabel(QStringLiteral("Предполагаемый          доход:"), incomeBox);
  lbSupposeIncome->setWordWrap(true);
  lbSupposeIncome->setFixedWidth(110);
  meSupposeIncome = new TMaskedEdit(TMaskedEdit::edtCurrency, 8, 2, incomeBox);
  meSupposeIncome->setObjectName(QStringLiteral("meSupposeIncome"));
  lbSupVich = new QLabel(QStringLiteral("Сумма вычетов по 218 и 221 ст. НК РФ:"), incomeBox);
  lbSupVich->setWordWrap(true);
  lbSupVich->setMinimumWidth(150);
  meSupVich = new TMaskedEdit(TMaskedEdit::edtCurrency, 8, 2, incomeBox);
  meSupVich->setObjectName(QStringLiteral("meSupVich"));
  for (TMaskedEdit* e : {meSupposeIncome, meSupVich}) {
    e->setFixedWidth(110);
    e->setEnabled(false);
    SetWhite(e, false);
  }
  lbSupposeIncome->setEnabled(false);
  lbSupVich->setEnabled(false);
  incomeGrid->addWidget(chbIncomeInquiry, 0, 0, 1, 6);
  incomeGrid->addWidget(lbIncomeComment, 1, 0, 1, 6);
  incomeGrid->addWidget(chbIncomeCurrency, 2, 0, 1, 6);
  incomeGrid->addWidget(chbIncomeBusiness, 3, 0, 1, 6);
  incomeGrid->addWidget(lbSupposeIncome, 4, 0);
  incomeGrid->addWidget(meSupposeIncome, 4, 1);
  incomeGrid->addWidget(lbSupVich, 4, 3);
  incomeGrid->addWidget(meSupVich, 4, 4);
  incomeGrid->setColumnStretch(2, 1);
  incomeGrid->setColumnStretch(5, 1);
  layout->addWidget(incomeBox);

  auto* docsBox =
      new QGroupBox(QStringLiteral("Общее число подтверждающих документов, или их копий"), this);
  auto* docsRow = new QHBoxLayout(docsBox);
  chbAutoCalculateApp = new QCheckBox(QStringLiteral("Автоматический подсчет"), docsBox);
  chbAutoCalculateApp->setObjectName(QStringLiteral("chbAutoCalculateApp"));
  chbAutoCalculateApp->setChecked(true);
  meAppendixes = new TMaskedEdit(TMaskedEdit::edtDigital, 3, 0, docsBox);
  meAppendixes->setObjectName(QStringLiteral("meAppendixes"));
  meAppendixes->setFixedWidth(50);
  meAppendixes->setEnabled(false);
  SetWhite(meAppendixes, false);
  docsRow->addWidget(chbAutoCalculateApp);
  docsRow->addWidget(meAppendixes);
  docsRow->addStretch();
  layout->addWidget(docsBox, 1, Qt::AlignTop);

  for (QCheckBox* box : {chbIncomeInquiry, chbIncomeCurrency, chbIncomeBusiness})
    connect(box, &QCheckBox::clicked, this, [this, box] { IncomeKindClicked(box); });
  connect(chbAutoCalculateApp, &QCheckBox::clicked, this, &TfrInitialData::AutoCalculateClicked);
  for (QRadioButton* rb : {rbGiveSelf, rbGiveTrustFase, rbGiveByMail, rbEmail})
    connect(rb, &QRadioButton::clicked, this, [] { NotifyDocumentChanged(); });
  connect(dtGetDate, &QDateEdit::dateChanged, this, [] { NotifyDocumentChanged(); });
  connect(bnInspection, &QPushButton::clicked, this, &TfrInitialData::InspectionClick);
}

bool TfrInitialData::eventFilter(QObject* watched, QEvent* event) {
  if (watched == dtGetDate && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!key->text().isEmpty() && key->text()[0].isPrint()) return true;
  }
  return TThinkingFrame::eventFilter(watched, event);
}

void TfrInitialData::Fill() {
  const mTDeclaration& doc = Document();
  meInspection->setText(QString::fromStdString(cp1251::ToUtf8(doc.InspectionNumber)));
  dtGetDate->setDate(ToQDate(doc.FilingDate));
  switch (doc.FilingWay) {
    case 1: rbGiveTrustFase->setChecked(true); break;
    case 2: rbGiveByMail->setChecked(true); break;
    case 3: rbEmail->setChecked(true); break;
    default: rbGiveSelf->setChecked(true); break;
  }
  const uint8_t sections = doc.Sections();
  const std::pair<QCheckBox*, uint8_t> kinds[] = {
      {chbIncomeInquiry, mTDeclaration::kSectionRussian},
      {chbIncomeCurrency, mTDeclaration::kSectionCurrency},
      {chbIncomeBusiness, mTDeclaration::kSectionBusiness}};
  for (const auto& [box, bit] : kinds) {
    box->setChecked(sections & bit);
    IncomeKindClicked(box);
  }
  if (sections & mTDeclaration::kSectionBusiness) {
    meSupposeIncome->setText(MoneyText(doc.SupposeIncome));
    meSupVich->setText(MoneyText(doc.SupVich));
  }
  meAppendixes->setText(QString::number(doc.DocumentsTotal()));
  chbAutoCalculateApp->setChecked(doc.AutoCountDocuments);
  AutoCalculateClicked();
  TMainWindowLink* link = MainWindowLink();
  bnInspection->setEnabled(link && link->InspectionPicker());
}

void TfrInitialData::IncomeKindClicked(QCheckBox* box) {
  TMainWindowLink* link = MainWindowLink();
  const bool on = box->isChecked();
  if (box == chbIncomeInquiry && link) link->SetSectionEnabled(TSection::RussianIncome, on);
  if (box == chbIncomeCurrency && link) link->SetSectionEnabled(TSection::ForeignIncome, on);
  if (box == chbIncomeBusiness) {
    if (link) link->SetSectionEnabled(TSection::BusinessIncome, on);
    for (QWidget* w : std::initializer_list<QWidget*>{lbSupposeIncome, meSupposeIncome, lbSupVich, meSupVich})
      w->setEnabled(on);
    SetWhite(meSupposeIncome, on);
    SetWhite(meSupVich, on);
    if (!on) {
      meSupposeIncome->clear();
      meSupVich->clear();
    }
  }
  const bool any = chbIncomeInquiry->isChecked() || chbIncomeCurrency->isChecked() ||
                   chbIncomeBusiness->isChecked();
  if (link) link->SetSectionEnabled(TSection::Deduction, any);
  NotifyDocumentChanged();
}

void TfrInitialData::AutoCalculateClicked() {
  NotifyDocumentChanged();
  const bool manual = !chbAutoCalculateApp->isChecked();
  meAppendixes->setEnabled(manual);
  SetWhite(meAppendixes, manual);
}

void TfrInitialData::InspectionClick() {
  TMainWindowLink* link = MainWindowLink();
  TfmInputInspectionNumber* picker = link ? link->InspectionPicker() : nullptr;
  if (!picker) return;
  picker->Preselect(meInspection->text());
  if (Prompter().Exec(*picker) != QDialog::Accepted) return;
  if (picker->ChosenCode() != meInspection->text()) {
    meInspection->setText(picker->ChosenCode());
    NotifyDocumentChanged();
  }
}

void TfrInitialData::StoreData() {
  mTDeclaration& doc = Document();
  doc.InspectionNumber = cp1251::FromUtf8(meInspection->text().toStdString());
  doc.FilingDate = FromQDate(dtGetDate->date());
  doc.FilingWay = rbGiveSelf->isChecked() ? 0 : rbGiveTrustFase->isChecked() ? 1
                  : rbGiveByMail->isChecked() ? 2 : rbEmail->isChecked() ? 3 : 0;
  uint8_t sections = 0;
  if (chbIncomeInquiry->isChecked()) sections |= mTDeclaration::kSectionRussian;
  if (chbIncomeCurrency->isChecked()) sections |= mTDeclaration::kSectionCurrency;
  if (chbIncomeBusiness->isChecked()) sections |= mTDeclaration::kSectionBusiness;
  doc.SetSections(sections);
  const bool business = chbIncomeBusiness->isChecked();
  doc.SupposeIncome = business ? FieldMoney(meSupposeIncome) : Money();
  doc.SupVich = business ? FieldMoney(meSupVich) : Money();
  doc.AutoCountDocuments = chbAutoCalculateApp->isChecked();
  if (!doc.AutoCountDocuments) doc.SetDocumentsTotal(meAppendixes->text().toUInt());
}

uint16_t TfrInitialData::CheckData() {
  if (!Document().InspectionNumber.empty()) return 0;
  const int answer =
      Prompter().CheckError(this, SectionName(), QStringLiteral("Не введен номер инспекции"));
  return answer == check_answer::kFix ? 1 : 0;
}

void TfrInitialData::FocusError(uint16_t code) {
  if (code != 1) return;
  if (bnInspection->isEnabled()) {
    bnInspection->setFocus();
    InspectionClick();
  } else {
    meInspection->setFocus();
  }
}
