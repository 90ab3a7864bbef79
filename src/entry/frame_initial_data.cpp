#include "entry/frame_initial_data.h"

#include <QEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionButton>

#include "entry/elided_field.h"
#include "entry/input_tax_office_number.h"
#include "entry/prompter.h"
#include "entry/typed_code.h"
#include "entry/widget_values.h"
#include "model/filing_date.h"
#include "model/record_list.h"
#include "ui_frame_initial_data.h"

TfrInitialData::TfrInitialData(QWidget* owner, TFrameContext& context)
    : TBoundFrame(owner, context, check_section::kInitialData),
      ui_(std::make_unique<Ui::TfrInitialData>()) {
  ui_->setupUi(this);
  ui_->dtGetDate->setDateRange(ToQDate(FirstFilingDate()), ToQDate(LastFilingDate()));

  using D = mTDeclaration;
  Bind().Text(ui_->meInspection, Field(&D::InspectionNumber));
  Bind().Date(ui_->dtGetDate, Field(&D::FilingDate));
  Bind().Radio({ui_->rbGiveSelf, ui_->rbGiveTrustFase, ui_->rbGiveByMail, ui_->rbEmail},
               Field(&D::FilingWay));
  Bind().Check(ui_->chbIncomeInquiry, SectionBit(D::kSectionRussian)).Confirm([this] {
    return MayDropKind(ui_->chbIncomeInquiry, D::kSectionRussian);
  });
  Bind().Check(ui_->chbIncomeCurrency, SectionBit(D::kSectionCurrency)).Confirm([this] {
    return MayDropKind(ui_->chbIncomeCurrency, D::kSectionCurrency);
  });
  Bind().Check(ui_->chbIncomeBusiness, SectionBit(D::kSectionBusiness)).Confirm([this] {
    return MayDropKind(ui_->chbIncomeBusiness, D::kSectionBusiness);
  });
  // Unticking business income empties both fields, so they store 0.
  Bind().Sum(ui_->meSupposeIncome, Field(&D::SupposeIncome));
  Bind().Sum(ui_->meSupVich, Field(&D::SupVich));
  Bind().Check(ui_->chbAutoCalculateApp, Field(&D::AutoCountDocuments));
  // Counted automatically, the total stays as the model keeps it.
  Bind()
      .Integer(ui_->meAppendixes,
               TField<int64_t>([this] { return int64_t{Document().DocumentsTotal()}; },
                               [this](const int64_t& n) {
                                 Document().SetDocumentsTotal(static_cast<uint32_t>(n));
                               }))
      .StoreIf([this] { return !ui_->chbAutoCalculateApp->isChecked(); });

  // The first income kind's caption is too long for one line, and a check
  // box draws one: it goes on in the label under the box. The label starts
  // where the box's text starts, whatever the style; a click on it is a
  // click on the box, and a screen reader hears the rest of the caption.
  QCheckBox* inquiry = ui_->chbIncomeInquiry;
  QStyleOptionButton option;
  option.initFrom(inquiry);
  option.text = inquiry->text();
  ui_->lbIncomeComment->setIndent(
      inquiry->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, inquiry).left());
  inquiry->setAccessibleDescription(ui_->lbIncomeComment->text());
  ui_->lbIncomeComment->installEventFilter(this);

  for (QCheckBox* box : {ui_->chbIncomeInquiry, ui_->chbIncomeCurrency, ui_->chbIncomeBusiness})
    connect(box, &QCheckBox::toggled, this, &TfrInitialData::IncomeKindsChanged);
  // toggled(), not clicked(): a screen reader's toggle action makes no click.
  connect(ui_->chbAutoCalculateApp, &QCheckBox::toggled, this,
          &TfrInitialData::AutoCalculateChanged);
  connect(ui_->bnInspection, &QPushButton::clicked, this, &TfrInitialData::InspectionClick);
  // The number is typed from paper as often as it is picked; F4 opens the
  // list on it. Whatever puts a number into the field (typing, the picker,
  // a document loaded) shows the inspection's name beside it.
  OpenPickerByKey(ui_->meInspection, ui_->bnInspection);
  SetWhite(ui_->pnlInspectionName, false);  // read, not typed
  connect(ui_->meInspection, &QLineEdit::textChanged, this, &TfrInitialData::ShowInspectionName);

  // The number is the thing to fix: the focus goes where it is typed, and
  // the list, when there is one, opens on it to choose from.
  FocusOn(1, ui_->meInspection, [this] {
    ui_->meInspection->setFocus();
    InspectionClick();
  });
  FillFromDocument();
}

TfrInitialData::~TfrInitialData() = default;

bool TfrInitialData::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui_->lbIncomeComment && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
      ui_->chbIncomeInquiry->isEnabled()) {
    ui_->chbIncomeInquiry->setFocus(Qt::MouseFocusReason);
    ui_->chbIncomeInquiry->click();
    return true;
  }
  return TBoundFrame::eventFilter(watched, event);
}

// One income kind of Sections(); storing a cleared bit drops that kind's
// records (SetSections).
TField<bool> TfrInitialData::SectionBit(uint8_t bit) {
  return {[this, bit] { return (Document().Sections() & bit) != 0; },
          [this, bit](const bool& on) {
            const uint8_t now = Document().Sections();
            Document().SetSections(on ? uint8_t(now | bit) : uint8_t(now & ~bit));
          }};
}

bool TfrInitialData::MayDropKind(const QCheckBox* box, uint8_t bit) {
  if (Context().FrameSwitching() || box->isChecked()) return true;
  mTDeclaration& d = Document();
  QString question;
  if (bit == mTDeclaration::kSectionRussian) {
    const int sources = RecordCount(d.ThirteenPercentList()) + RecordCount(d.ThirtyPercentList()) +
                        RecordCount(d.ThirtyFivePercentList());
    if (sources > 0)
      question = QStringLiteral("Удалить сведения о ") +
                 CountedAbout(sources, QStringLiteral("источнике"), QStringLiteral("источниках")) +
                 QStringLiteral(" выплат доходов в РФ?");
  } else if (bit == mTDeclaration::kSectionCurrency) {
    if (const int incomes = RecordCount(d.CurrencyIncomeList()))
      question = QStringLiteral("Удалить сведения о ") +
                 CountedAbout(incomes, QStringLiteral("доходе"), QStringLiteral("доходах")) +
                 QStringLiteral(" в иностранной валюте?");
  } else {
    if (const int activities = RecordCount(d.BusinessIncomeList()))
      question = QStringLiteral("Удалить сведения о ") +
                 CountedAbout(activities, QStringLiteral("виде"), QStringLiteral("видах")) +
                 QStringLiteral(" предпринимательской деятельности?");
    else if (!ui_->meSupposeIncome->text().isEmpty() || !ui_->meSupVich->text().isEmpty())
      question = QStringLiteral("Удалить суммы предполагаемого дохода и вычетов?");
  }
  return question.isEmpty() || AskRemoval(question);
}

void TfrInitialData::Filled() {
  IncomeKindsChanged();
  AutoCalculateChanged();
  const bool listed = Context().InspectionPicker() != nullptr;
  ui_->bnInspection->setEnabled(listed);
  // Without the list there is never a name to show.
  ui_->pnlInspectionName->setVisible(listed);
  ShowInspectionName();
}

// Only shown: the document keeps the number alone. A number the list does
// not have is no fault (the list need not be complete) and shows no name.
void TfrInitialData::ShowInspectionName() {
  const TfmInputInspectionNumber* picker = Context().InspectionPicker();
  const QString name = picker ? picker->NameOf(ui_->meInspection->text()) : QString();
  TElidedField* shown = ui_->pnlInspectionName;
  if (shown->text() == name) return;
  shown->SetName(name);  // a name too long for the field shows its start and "…"
}

void TfrInitialData::IncomeKindsChanged() {
  uint8_t kinds = 0;
  if (ui_->chbIncomeInquiry->isChecked()) kinds |= mTDeclaration::kSectionRussian;
  if (ui_->chbIncomeCurrency->isChecked()) kinds |= mTDeclaration::kSectionCurrency;
  if (ui_->chbIncomeBusiness->isChecked()) kinds |= mTDeclaration::kSectionBusiness;
  Context().EnableSections(kinds);
  const bool business = ui_->chbIncomeBusiness->isChecked();
  ui_->lbSupposeIncome->setEnabled(business);
  ui_->lbSupVich->setEnabled(business);
  SetInputEnabled(ui_->meSupposeIncome, business);
  SetInputEnabled(ui_->meSupVich, business);
  if (!business) {
    ui_->meSupposeIncome->clear();
    ui_->meSupVich->clear();
  }
}

void TfrInitialData::AutoCalculateChanged() {
  SetInputEnabled(ui_->meAppendixes, !ui_->chbAutoCalculateApp->isChecked());
}

void TfrInitialData::InspectionClick() {
  TfmInputInspectionNumber* picker = Context().InspectionPicker();
  if (!picker) return;
  picker->Preselect(ui_->meInspection->text());
  if (Context().Prompter().Exec(*picker) != QDialog::Accepted) return;
  // The field's own change notification marks the document.
  if (picker->ChosenCode() != ui_->meInspection->text())
    ui_->meInspection->setText(picker->ChosenCode());
}
