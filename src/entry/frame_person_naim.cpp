#include "entry/frame_person_naim.h"

#include <QDate>
#include <QRadioButton>

#include "entry/code_picker.h"
#include "entry/keyboard.h"
#include "entry/widget_values.h"
#include "ui_frame_person_naim.h"

namespace {
using P = mTPersonInformation;

// No date of a document or of a birth lies ahead; the earliest, 01.01.1900,
// is in the form.
void SetDateRange(QDateEdit* edit) { edit->setMaximumDate(QDate::currentDate()); }

// A date not given yet is stored as day 0 (30.12.1899): the edit's lowest
// date, shown as a word rather than as a date nobody means. The dates typed
// start where the form's do.
void AllowNoDate(QDateEdit* edit) {
  edit->setMinimumDate(QDate(1899, 12, 30));
  edit->setSpecialValueText(QStringLiteral("не указана"));
  SetEarliestTypedDate(edit, QDate(1900, 1, 1));
}
}  // namespace

std::optional<TMaskedDocEdit::TDocumentMaskEnum> TfrPersonNaim::SerialLayout(int kind) {
  using D = TMaskedDocEdit;
  switch (kind) {
    case 1: case 3: return D::edtR_BB;
    case 2: case 9: case 22: return D::edt99;
    case 21: return D::edt99_;
    case 4: case 6: return D::edtBB;
    case 7: case 26: case 27: return D::edtBB0;
    case 10: return D::edtNone1;
    case 5: case 11: case 12: case 13: case 14: case 91: return D::edtNone2;
    default: return std::nullopt;
  }
}

TfrPersonNaim::TfrPersonNaim(QWidget* owner, TFrameContext& context)
    : TBoundFrame(owner, context, check_section::kPersonNaim), ui_(std::make_unique<Ui::TfrPersonNaim>()) {
  ui_->setupUi(this);
  // Before the binding fills them: a lower limit would move day 0 to it.
  AllowNoDate(ui_->dtRegDate);
  AllowNoDate(ui_->dtBirthDate);
  const auto person = &mTDeclaration::PersonInformation;
  Bind().Text(ui_->meSurName, Field(person, &P::SurName));
  Bind().Text(ui_->meName, Field(person, &P::Name));
  Bind().Text(ui_->mePatronymic, Field(person, &P::Patronymic));
  Bind().Text(ui_->meINN, Field(person, &P::INN));
  Bind().Text(ui_->meStrSv, Field(person, &P::StrSv));
  // "0" is male, "1" female; any other text (a new document's empty one)
  // shows neither and is kept until the user chooses.
  Bind()
      .Radio({ui_->rbM, ui_->rbZh}, TField<int>(
                                        [this] {
                                          const std::string& sex = Document().PersonInformation.Sex;
                                          return sex == "0" ? 0 : sex == "1" ? 1 : -1;
                                        },
                                        [this](const int& i) {
                                          Document().PersonInformation.Sex =
                                              std::string(i == 0 ? "0" : "1");
                                        }))
      .StoreIf([this] { return ui_->rbM->isChecked() || ui_->rbZh->isChecked(); });
  docKind_ = &Bind()
                  .Picker(ui_->bnDocType, ui_->pnlDocType, Field(person, &P::DocType),
                          Field(person, &P::DocTypeName),
                          [this](const TPicked& now) { return PickDocType(Context().Prompter(), this, now.Code); })
                  .OnChosen([this](const TPicked&) { DocKindChosen(); })
                  .Typed(ui_->meDocTypeCode, Context().Prompter(), FindDocType, TableCodeText,
                         QStringLiteral("видов документов"));
  // Filled before its layout is set, so a stored number is shown as it is.
  Bind().Text(ui_->meSerial, Field(person, &P::Serial));
  Bind().Date(ui_->dtRegDate, Field(person, &P::RegDate));
  Bind().Date(ui_->dtBirthDate, Field(person, &P::BirthDate));
  Bind().Check(ui_->chbIsForeighner, Field(person, &P::IsForeigner));
  const auto foreign = [this] { return ui_->chbIsForeighner->isChecked(); };
  Bind().Text(ui_->meInnerDays, Field(person, &P::InnerDays)).StoreIf(foreign);
  Bind().Text(ui_->meCitizenship, Field(person, &P::Citizenship)).StoreIf(foreign);
  Bind().Text(ui_->meAdr, Field(person, &P::ForeignAddress)).StoreIf(foreign);

  // toggled(), not clicked(): a screen reader's toggle action makes no click.
  connect(ui_->chbIsForeighner, &QCheckBox::toggled, this, &TfrPersonNaim::ForeignerChanged);

  FocusOn(1, ui_->meSurName);
  FocusOn(2, ui_->meName);
  FocusOn(3, ui_->mePatronymic);
  FocusOn(4, ui_->meINN);
  // The kind's code is typed where the fault leads; the picker opens on it too.
  FocusOn(5, ui_->meDocTypeCode, [this] {
    ui_->meDocTypeCode->setFocus();
    docKind_->Open();
  });
  FocusOn(6, ui_->meSerial);
  FocusOn(7, ui_->dtRegDate);
  FocusOn(8, ui_->dtBirthDate);
  FocusOn(11, ui_->rbM);
  FocusOn(9, ui_->meInnerDays);
  FocusOn(10, ui_->meCitizenship);
  FillFromDocument();
}

TfrPersonNaim::~TfrPersonNaim() = default;

int TfrPersonNaim::DocKind() const { return docKind_->Code(); }

void TfrPersonNaim::Filled() {
  // Sex not chosen: neither button. The pair excludes each other, so one can
  // only be cleared with that rule off for a moment.
  const std::string& sex = Document().PersonInformation.Sex;
  if (sex != "0" && sex != "1") {
    for (QRadioButton* b : {ui_->rbM, ui_->rbZh}) {
      b->setAutoExclusive(false);
      b->setChecked(false);
      b->setAutoExclusive(true);
    }
  }
  SetDateRange(ui_->dtRegDate);
  SetDateRange(ui_->dtBirthDate);
  if (docKind_->Name().isEmpty())
    SetInputEnabled(ui_->meSerial, false);
  else
    EnableSerial();
  ForeignerChanged();
}

void TfrPersonNaim::EnableSerial() {
  SetInputEnabled(ui_->meSerial, true);
  if (const auto layout = SerialLayout(DocKind())) ui_->meSerial->SetEditType(*layout);
}

void TfrPersonNaim::DocKindChosen() {
  if (docKind_->Name().isEmpty()) return;
  ui_->meSerial->clear();
  EnableSerial();
}

void TfrPersonNaim::ForeignerChanged() {
  const bool foreign = ui_->chbIsForeighner->isChecked();
  for (QWidget* label : {static_cast<QWidget*>(ui_->lbInnerDays), static_cast<QWidget*>(ui_->lbCitizenship),
                         static_cast<QWidget*>(ui_->lbAdr)})
    label->setEnabled(foreign);
  for (QWidget* field : {static_cast<QWidget*>(ui_->meInnerDays), static_cast<QWidget*>(ui_->meCitizenship),
                         static_cast<QWidget*>(ui_->meAdr)})
    SetInputEnabled(field, foreign);
}
