#include "entry/frame_construction_deduct.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>

#include "base/date_time.h"
#include "entry/masked_edit.h"
#include "entry/up_down.h"
#include "entry/widget_values.h"
#include "ui_frame_construction_deduct.h"

namespace {
using C = mTConstructionDeduct;
constexpr int kNoYear = 1997;
}  // namespace

TfrConstructionDeduct::TfrConstructionDeduct(QWidget* owner, TFrameContext& context)
    : TBoundFrame(owner, context, check_section::kConstruction, TCheckShape::StopAtFirst),
      ui_(std::make_unique<Ui::TfrConstructionDeduct>()) {
  ui_->setupUi(this);
  const auto record = &mTDeclaration::ConstructionDeduct;
  const auto granted = [this] { return ui_->chbGrantingDeduct->isChecked(); };
  Bind().Check(ui_->chbGrantingDeduct, Field(record, &C::GrantingDeduct)).Confirm([this] {
    return MayDrop();
  });
  Bind().Text(ui_->meObjectNaim, Field(record, &C::ObjectNaim)).StoreIf(granted);
  Bind().Text(ui_->mePostIndex, Field(record, &C::PostIndex)).StoreIf(granted);
  Bind().Text(ui_->meObjectAdress, Field(record, &C::ObjectAdress)).StoreIf(granted);
  Bind().Date(ui_->dtpRegRightDate, Field(record, &C::RegRightDate)).StoreIf(granted);
  Bind().Date(ui_->dtpBayDate, Field(record, &C::BayDate)).StoreIf(granted);
  Bind()
      .Sum(ui_->meTransferringChargeSum, Field(record, &C::TransferringChargeSum))
      .StoreIf(granted);
  Bind().Sum(ui_->meConfirmedChargeSum, Field(record, &C::ConfirmedChargeSum)).StoreIf(granted);
  Bind().Sum(ui_->mePostYears, Field(record, &C::PostYears)).StoreIf(granted);
  Bind()
      .Sum(ui_->meTransferringCreditSum, Field(record, &C::TransferringCreditSum))
      .StoreIf(granted);
  Bind().Sum(ui_->meConfirmedCreditSum, Field(record, &C::ConfirmedCreditSum)).StoreIf(granted);
  Bind().Sum(ui_->mePostYearsIp, Field(record, &C::PostYearsIp)).StoreIf(granted);
  Bind()
      .Integer(ui_->meAppZ,
               TField<int64_t>([this] { return int64_t(Document().DocumentsZ()); },
                               [this](const int64_t& n) { Document().SetDocumentsZ(uint32_t(n)); }))
      .StoreIf(granted);

  // The year is stored by hand (a year, not a date); its edits count.
  connect(ui_->meBeginningUsePrivilegeDate, &TMaskedEdit::edited, this,
          [this] { Context().DocumentChanged(); });
  ui_->updBeginningUsePrivilegeDate->SetAssociate(ui_->meBeginningUsePrivilegeDate);
  ui_->meBeginningUsePrivilegeDate->installEventFilter(this);
  // The dates are picked (calendar, arrow keys), not typed.
  ui_->dtpRegRightDate->installEventFilter(this);
  ui_->dtpBayDate->installEventFilter(this);
  // toggled(), not clicked(): a screen reader's toggle action has the same
  // effect as a click (the notification is ignored while filling). A box
  // put back by "Нет" to the removal question changes nothing.
  connect(ui_->chbGrantingDeduct, &QCheckBox::toggled, this, [this](bool on) {
    if (ui_->chbGrantingDeduct->isChecked() != on) return;
    EnableAll();
    Context().DocumentChanged();
  });

  FocusOn(1, ui_->meObjectNaim);
  FocusOn(2, ui_->mePostIndex);
  FocusOn(3, ui_->meObjectAdress);
  FocusOn(4, ui_->dtpRegRightDate);
  FocusOn(5, ui_->meBeginningUsePrivilegeDate);
  FillFromDocument();
}

TfrConstructionDeduct::~TfrConstructionDeduct() = default;

double TfrConstructionDeduct::YearDate(const QString& text) {
  bool ok = false;
  const int year = text.trimmed().toInt(&ok);
  return dates::EncodeDate(ok && year >= 1 && year <= 9999 ? year : kNoYear, 1, 1);
}

void TfrConstructionDeduct::Filled() {
  if (Document().ConstructionDeduct.GrantingDeduct) {
    const int year = dates::YearOf(Document().ConstructionDeduct.BeginningUsePrivilegeDate);
    ui_->meBeginningUsePrivilegeDate->setText(QString::number(year));
    ui_->updBeginningUsePrivilegeDate->SetPosition(year);
    shownYear_ = ui_->meBeginningUsePrivilegeDate->text();
  } else {
    ShowFormValues();
    shownYear_.reset();  // the form's year, not the record's: stored when ticked
  }
  EnableAll();
}

// Unticked, the record is saved as its flag alone: everything typed into it
// goes, so that asks first when anything was.
bool TfrConstructionDeduct::MayDrop() {
  if (Context().FrameSwitching() || ui_->chbGrantingDeduct->isChecked()) return true;
  bool entered = false;
  for (QLineEdit* field : {ui_->meObjectNaim, ui_->mePostIndex, ui_->meObjectAdress})
    entered |= !field->text().trimmed().isEmpty();
  for (QLineEdit* field :
       {ui_->meTransferringChargeSum, ui_->meConfirmedChargeSum, ui_->mePostYears,
        ui_->meTransferringCreditSum, ui_->meConfirmedCreditSum, ui_->mePostYearsIp})
    entered |= !MoneyOfText(field->text()).IsZero();
  entered |= ui_->meAppZ->text().trimmed().toUInt() > 0;
  if (!entered) return true;
  const QString object = ui_->meObjectNaim->text().trimmed();
  return AskRemoval(
      object.isEmpty() ? QStringLiteral("Удалить сведения об имущественном вычете?")
                       : QStringLiteral("Удалить сведения об имущественном вычете по объекту «%1»?")
                             .arg(object));
}

// What the form shows before anything is filled in.
void TfrConstructionDeduct::ShowFormValues() {
  for (QLineEdit* field : findChildren<QLineEdit*>()) {
    if (qobject_cast<TMaskedEdit*>(field)) field->clear();
  }
  const QDate first(2002, 1, 1);
  ui_->dtpRegRightDate->setDate(first);
  ui_->dtpBayDate->setDate(first);
  ui_->meBeginningUsePrivilegeDate->setText(QStringLiteral("1999"));
  ui_->updBeginningUsePrivilegeDate->SetPosition(1999);
}

void TfrConstructionDeduct::EnableAll() {
  const bool granted = ui_->chbGrantingDeduct->isChecked();
  for (QLabel* label : findChildren<QLabel*>()) label->setEnabled(granted);
  for (QLineEdit* field : findChildren<QLineEdit*>()) {
    if (qobject_cast<TMaskedEdit*>(field)) SetInputEnabled(field, granted);
  }
  for (QDateEdit* picker : {ui_->dtpRegRightDate, ui_->dtpBayDate})
    SetInputEnabled(picker, granted);
  ui_->updBeginningUsePrivilegeDate->setEnabled(granted);
  if (!granted) ui_->meAppZ->clear();
}

bool TfrConstructionDeduct::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return TBoundFrame::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  const bool character = !key->text().isEmpty() && key->text()[0].isPrint();
  if (watched == ui_->dtpRegRightDate || watched == ui_->dtpBayDate) return character;
  if (watched == ui_->meBeginningUsePrivilegeDate) {
    // Only typing edits the year: the editing and moving keys do nothing
    // there (Up and Down belong to its up-down; Tab, Enter and Escape to the
    // window).
    switch (key->key()) {
      case Qt::Key_Backspace:
      case Qt::Key_Tab:
      case Qt::Key_Backtab:
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Escape:
      case Qt::Key_Up:
      case Qt::Key_Down:
        return false;
      default:
        return !character;
    }
  }
  return TBoundFrame::eventFilter(watched, event);
}

void TfrConstructionDeduct::StoreData() {
  TBoundFrame::StoreData();
  // A year left as shown keeps the stored date whole (one outside the
  // years the field shows would otherwise move).
  const QString year = ui_->meBeginningUsePrivilegeDate->text();
  if (!ui_->chbGrantingDeduct->isChecked() || year == shownYear_) return;
  Document().ConstructionDeduct.BeginningUsePrivilegeDate = YearDate(year);
  shownYear_ = year;
}
