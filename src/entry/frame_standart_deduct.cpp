/*
 * Binds the standard and social deduction sections of the declaration to the frame. The standard
 * side covers its code, the parents' child code, the children counted for the year or per month,
 * and the application for recalculation; the social side covers its sums, the list of children's
 * education sums and the shared count of documents. The constructor builds a twelve-field month
 * grid and a list panel, registers the bindings, connects the boxes to their handlers, then fills
 * from the document. Filled sets the boxes no binding covers and calls EnableStandard and
 * EnableSocial, which clear and disable what an unticked group shows. While
 * Context().FrameSwitching() is set, handlers report no edit.
 */
#include "entry/frame_standart_deduct.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTreeWidget>

#include "entry/child_edu_sum.h"
#include "entry/flash_button.h"
#include "entry/frame_context.h"
#include "entry/list_panel.h"
#include "entry/month_grid.h"
#include "entry/prompter.h"
#include "entry/up_down.h"
#include "entry/widget_values.h"
#include "entry/zayava.h"
#include "ui_frame_standart_deduct.h"

namespace {

using S = mTStandartDeduct;
using So = mTSocialDeduct;

// The designed names of the month fields and their labels.
const char* const kMonthSuffix[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Blank or non-numeric text gives 0, because QString::toUInt returns 0 when it fails.
uint32_t CountOf(const QLineEdit* field) {
  return field->text().trimmed().toUInt();
}

// "1 сумма", "3 суммы", "5 сумм".
QString CountedSums(int n) {
  // For example, 21 gives tens/10 = 2 and ones = 1, so "сумма"; 12 gives tens/10 = 1, so "сумм"; 3
  // gives "суммы"; 25 has ones > 4, so "сумм".
  const int tens = n % 100, ones = n % 10;
  const char* noun = tens / 10 == 1 || ones == 0 || ones > 4 ? "сумм"
                     : ones == 1                             ? "сумма"
                                                             : "суммы";
  return QString::number(n) + QLatin1Char(' ') + QString::fromUtf8(noun);
}

}  // namespace

TfrFrameStandartDeduct::TfrFrameStandartDeduct(QWidget* owner, TFrameContext& context)
    : TBoundFrame(owner, context, check_section::kStandartSocial),
      ui_(std::make_unique<Ui::TfrFrameStandartDeduct>()) {
  ui_->setupUi(this);

  // Each field takes a whole number of up to three digits with no fraction, and the twelve months
  // are laid out in four columns.
  TMonthGrid::TOptions grid;
  grid.CheckBoxes = false;
  grid.FieldType = TMaskedEdit::edtDigital;
  grid.WholeLength = 3;
  grid.FractionalLength = 0;
  grid.Columns = 4;
  months_ = new TMonthGrid(ui_->pnlMonths, grid);
  for (int m = 0; m < 12; ++m) {
    // Object names are built from kMonthSuffix, giving meJan through meDec and lbJan through
    // lbDec, which other code can look up by name.
    months_->Field(m)->setObjectName(QStringLiteral("me") + QLatin1String(kMonthSuffix[m]));
    months_->Field(m)->setMaximumWidth(50);
    months_->Label(m)->setObjectName(QStringLiteral("lb") + QLatin1String(kMonthSuffix[m]));
  }
  ui_->pnlMonths->layout()->addWidget(months_);

  sumList_ = new TListPanel(
      ui_->gbSumList, {QStringLiteral("lvSumList"),
                       QStringLiteral("Список сумм, уплаченных за всех детей"),
                       {QStringLiteral("Суммы")},
                       QStringLiteral("fbAddSum"),
                       QStringLiteral("Добавить очередную сумму, уплаченную за обучение детей"),
                       QStringLiteral("fbDeleteSum"),
                       QStringLiteral("Удалить сумму, уплаченную за обучение детей"),
                       QStringLiteral("fbEditSum"),
                       QStringLiteral("Редактировать сумму, уплаченную за обучение детей"),
                       false,
                       true,
                       {0}});
  ui_->gbSumList->layout()->addWidget(sumList_);

  const auto standart = &mTDeclaration::StandartDeduct;
  const auto social = &mTDeclaration::SocialDeduct;
  const auto granted = [this] { return ui_->chbGrantingStanDeduct->isChecked(); };
  // Confirm calls MayDropStandard when the box changes; that method asks only on an untick that
  // would lose data.
  Bind().Check(ui_->chbGrantingStanDeduct, Field(standart, &S::GrantingStanDeduct)).Confirm([this] {
    return MayDropStandard();
  });
  // A code the buttons do not know, or a record whose deductions are not
  // claimed, leaves the buttons as designed.
  // The buttons stand for the codes from first on.
  const auto code = [this](uint32_t S::*member, uint32_t first) {
    // For example, with deductions claimed and StanDeductCode 104, the getter gives 104 − 103 = 1,
    // which ticks rb104; the setter maps index 2 back to 103 + 2 = 105.
    return TField<int>(
        [this, member, first] {
          const S& s = Document().StandartDeduct;
          return s.GrantingStanDeduct ? int(s.*member) - int(first) : -1;
        },
        [this, member, first](const int& i) {
          Document().StandartDeduct.*member = first + uint32_t(i);
        });
  };
  Bind()
      .Radio({ui_->rb103, ui_->rb104, ui_->rb105}, code(&S::StanDeductCode, 103))
      .StoreIf(granted);
  // ChildDeductCode 101 maps to rbTowParents (index 0) and 102 to rbOneParent (index 1).
  Bind()
      .Radio({ui_->rbTowParents, ui_->rbOneParent}, code(&S::ChildDeductCode, 101))
      .StoreIf(granted);
  Bind().Check(ui_->chbGrantingSocDeduct, Field(social, &So::GrantingSocDeduct)).Confirm([this] {
    return MayDropSocial();
  });
  Bind().Sum(ui_->meCharitySum, Field(social, &So::CharitySum));
  Bind().Sum(ui_->meSelfEducationSum, Field(social, &So::SelfEducationSum));
  Bind().Sum(ui_->meMedicalSum, Field(social, &So::MedicalSum));
  Bind().Sum(ui_->meExpensiveMedicalSum, Field(social, &So::ExpensiveMedicalSum));
  // The count of documents is read and written through the document's DocumentsE accessors,
  // converted between int64_t and uint32_t.
  Bind().Integer(ui_->meAppE, TField<int64_t>([this] { return int64_t(Document().DocumentsE()); },
                                              [this](const int64_t& n) {
                                                Document().SetDocumentsE(uint32_t(n));
                                              }));

  // The children: one number for the year, or one per month. Each stores
  // while its way is chosen; a screen that shows no standard deductions
  // shows 0 in the months.
  const auto constant = [this] { return ui_->chbConstChildrens->isChecked(); };
  // Four pieces are given in order: the record's getter and setter, a function that shows a value,
  // and one that reads it back from meChildrens.
  Bind()
      .Value<uint32_t>(
          {[this] { return Document().StandartDeduct.Childrens(); },
           [this](const uint32_t& n) { Document().StandartDeduct.SetChildrens(n); }},
          [this](const uint32_t& n) {
            const S& st = Document().StandartDeduct;
            if (!st.GrantingStanDeduct) return;
            // The up-down moves only in the year way; in the per-month way meChildrens shows 0.
            // For example, a year count of 2 shows 2 only while ConstChildrens is set.
            if (st.ConstChildrens()) ui_->UpDChildrens->SetPosition(int(n));
            ui_->meChildrens->setText(QString::number(st.ConstChildrens() ? n : 0));
          },
          [this] { return CountOf(ui_->meChildrens); })
      .StoreIf([granted, constant] { return granted() && constant(); })
      .SendsOn(ui_->meChildrens, &TMaskedEdit::edited);
  using Months = std::array<uint32_t, 12>;
  auto& months = Bind()
                     .Value<Months>(
                         {[this] {
                            Months n{};
                            for (int m = 0; m < 12; ++m)
                              n[size_t(m)] = Document().StandartDeduct.GetChildrenInMonth(m);
                            return n;
                          },
                          [this](const Months& n) {
                            for (int m = 0; m < 12; ++m)
                              Document().StandartDeduct.SetChildrenInMonth(m, n[size_t(m)]);
                          }},
                         [this](const Months& n) {
                           const S& st = Document().StandartDeduct;
                           // Months show their stored counts only when standard deductions are
                           // claimed and the per-month way is chosen; otherwise every field shows
                           // 0.
                           const bool shown = st.GrantingStanDeduct && !st.ConstChildrens();
                           for (int m = 0; m < 12; ++m)
                             months_->Field(m)->setText(QString::number(shown ? n[size_t(m)] : 0));
                         },
                         [this] {
                           Months n{};
                           for (int m = 0; m < 12; ++m) n[size_t(m)] = CountOf(months_->Field(m));
                           return n;
                         })
                     .StoreIf([granted, constant] { return granted() && !constant(); });
  // Each month field's edited signal is tied to the months binding, as meChildrens is tied to its
  // own binding above.
  for (int m = 0; m < 12; ++m) months.SendsOn(months_->Field(m), &TMaskedEdit::edited);
  // Typing a year count copies it into all twelve months. This is skipped while filling, so the
  // stored per-month counts shown by the binding are kept.
  connect(ui_->meChildrens, &TMaskedEdit::changed, this, [this] {
    if (!Context().FrameSwitching()) CopyChildrensToMonths();
  });

  // The boxes and buttons follow toggled(), not clicked(): a screen reader's
  // toggle action switches a box without a click, and must have the same
  // effect. Filling is no click; the frame's own setting of a box blocks it.
  // A group box the user refused to untick (its question answered "Нет") is
  // already back as it was: that toggle changes nothing.
  auto unlessFilling = [this](QCheckBox* box, void (TfrFrameStandartDeduct::*handler)()) {
    return [this, box, handler](bool on) {
      // For example, on an untick the user refuses, the box is already checked again when
      // toggled(false) arrives, so isChecked() differs from on and the handler does not run.
      if (!Context().FrameSwitching() && box->isChecked() == on) (this->*handler)();
    };
  };
  connect(ui_->chbGrantingStanDeduct, &QCheckBox::toggled, this,
          unlessFilling(ui_->chbGrantingStanDeduct, &TfrFrameStandartDeduct::StandardClick));
  connect(ui_->chbConstChildrens, &QCheckBox::toggled, this,
          unlessFilling(ui_->chbConstChildrens, &TfrFrameStandartDeduct::ConstChildrensClick));
  connect(ui_->chbGrantingSocDeduct, &QCheckBox::toggled, this,
          unlessFilling(ui_->chbGrantingSocDeduct, &TfrFrameStandartDeduct::SocialClick));
  // The application box opens its dialog also when the whole check's advice
  // ticks it (FocusError(2)); the frame's own settings of it are blocked.
  connect(ui_->chbZayava, &QCheckBox::toggled, this, &TfrFrameStandartDeduct::ZayavaClick);
  for (QAbstractButton* radio :
       {static_cast<QAbstractButton*>(ui_->rb103), static_cast<QAbstractButton*>(ui_->rb104),
        static_cast<QAbstractButton*>(ui_->rb105), static_cast<QAbstractButton*>(ui_->rbTowParents),
        static_cast<QAbstractButton*>(ui_->rbOneParent)})
    connect(radio, &QAbstractButton::toggled, this, [this](bool on) {
      // Only the button turning on reports the edit, so one change of choice reports once rather
      // than twice.
      if (on && !Context().FrameSwitching()) Context().DocumentChanged();
    });
  // sum_ shows ChildEduCount rows, each the money text of one sum. Refill, Added, Renamed and
  // Remove keep it in step with the record.
  sum_ = &EditsList(
      sumList_, [this] { return Document().SocialDeduct.ChildEduCount(); },
      [this](int i) {
        return QStringList{ReadingMoneyText(Document().SocialDeduct.GetChildEduSum(i))};
      });
  connect(sumList_, &TListPanel::addClicked, this, &TfrFrameStandartDeduct::AddSumClick);
  connect(sumList_, &TListPanel::editRequested, this, &TfrFrameStandartDeduct::EditSumClick);
  connect(sumList_, &TListPanel::deleteClicked, this, &TfrFrameStandartDeduct::DeleteSumClick);

  FocusOn(1, ui_->meCharitySum);
  // Fault 2 leads to the application box: TickZayava ticks it, which opens its dialog.
  FocusOn(2, ui_->chbZayava, [this] { TickZayava(); });
  FillFromDocument();
}

TfrFrameStandartDeduct::~TfrFrameStandartDeduct() = default;

// The bindings do not cover Zayava or ConstChildrens, so those two boxes are set here. chbZayava's
// signals are blocked so that filling opens no dialog.
void TfrFrameStandartDeduct::Filled() {
  const S& st = Document().StandartDeduct;
  // Without claimed standard deductions, both boxes are left as they are; EnableStandard then
  // disables them.
  if (st.GrantingStanDeduct) {
    const QSignalBlocker quiet(ui_->chbZayava);
    ui_->chbZayava->setChecked(st.Zayava);
    ui_->chbConstChildrens->setChecked(st.ConstChildrens());
  }
  sum_->Refill();
  // The first row is selected so that the list opens with a current sum whenever it has one.
  if (sum_->Count() > 0) sum_->Select(0);
  // The frame opens with the enabling that matches the flags it shows.
  EnableStandard();
  EnableSocial();
}

void TfrFrameStandartDeduct::EnableChildren() {
  const bool standard = ui_->chbGrantingStanDeduct->isChecked();
  const bool constant = ui_->chbConstChildrens->isChecked();
  // The up-down is associated with meChildrens only in the year way.
  ui_->UpDChildrens->SetAssociate(constant ? ui_->meChildrens : nullptr);
  SetInputEnabled(ui_->meChildrens, standard && constant);
  ui_->UpDChildrens->setEnabled(standard && constant);
  ui_->lbChildrens->setEnabled(standard && constant);
  // Month labels follow the standard box alone, while the fields also need the per-month way. For
  // example, with both boxes ticked the labels are enabled but the fields are disabled.
  for (int m = 0; m < 12; ++m) {
    months_->Label(m)->setEnabled(standard);
    SetInputEnabled(months_->Field(m), standard && !constant);
  }
}

void TfrFrameStandartDeduct::EnableStandard() {
  const bool standard = ui_->chbGrantingStanDeduct->isChecked();
  // Unticking standard deductions while the application is ticked also clears Zayava in the record
  // and reports the change, because no handler sees this untick.
  if (!standard && ui_->chbZayava->isChecked()) {
    // Without standard deductions there is nothing to recalculate.
    {
      // Signals are blocked so ZayavaClick does not run; the record is updated by hand just below.
      const QSignalBlocker quiet(ui_->chbZayava);
      ui_->chbZayava->setChecked(false);
    }
    Document().StandartDeduct.Zayava = false;
    Context().DocumentChanged();
  }
  for (QWidget* w :
       {static_cast<QWidget*>(ui_->chbZayava), static_cast<QWidget*>(ui_->rb103),
        static_cast<QWidget*>(ui_->rb104), static_cast<QWidget*>(ui_->rb105),
        static_cast<QWidget*>(ui_->rbTowParents), static_cast<QWidget*>(ui_->rbOneParent),
        static_cast<QWidget*>(ui_->chbConstChildrens)})
    w->setEnabled(standard);
  // Only the shown year count is cleared. The record keeps its value, because the binding stores
  // only while both boxes are ticked.
  if (!standard) ui_->meChildrens->clear();
  EnableChildren();
  // EnableAppE comes last because it looks at both group boxes.
  EnableAppE();
}

void TfrFrameStandartDeduct::EnableSocial() {
  const bool social = ui_->chbGrantingSocDeduct->isChecked();
  const std::pair<QLabel*, QLineEdit*> sums[] = {
      {ui_->lbCharitySum, ui_->meCharitySum},
      {ui_->lbSelfEducationSum, ui_->meSelfEducationSum},
      {ui_->lbMedicalSum, ui_->meMedicalSum},
      {ui_->lbExpensiveMedicalSum, ui_->meExpensiveMedicalSum}};
  for (auto [label, field] : sums) {
    if (!social) field->clear();
    label->setEnabled(social);
    SetInputEnabled(field, social);
  }
  sumList_->SetButtonsEnabled(social);
  sumList_->List()->setEnabled(social);
  // Unlike the four sums, the education sums are deleted from the record itself, not just from the
  // screen.
  if (!social) RemoveAllSums();
  EnableAppE();
}

void TfrFrameStandartDeduct::EnableAppE() {
  const bool any =
      ui_->chbGrantingStanDeduct->isChecked() || ui_->chbGrantingSocDeduct->isChecked();
  // The count of documents belongs to both groups, so it is cleared and disabled only when neither
  // group is ticked.
  if (!any) ui_->meAppE->clear();
  SetInputEnabled(ui_->meAppE, any);
}

// The text is copied exactly as it is, so a blank year count blanks every month.
void TfrFrameStandartDeduct::CopyChildrensToMonths() {
  const QString text = ui_->meChildrens->text();
  for (int m = 0; m < 12; ++m) months_->Field(m)->setText(text);
}

void TfrFrameStandartDeduct::StandardClick() {
  EnableStandard();
  Context().DocumentChanged();
}

void TfrFrameStandartDeduct::ConstChildrensClick() {
  // Switching to the year way overwrites the months with the year count.
  if (ui_->chbConstChildrens->isChecked()) CopyChildrensToMonths();
  EnableChildren();
  Context().DocumentChanged();
}

void TfrFrameStandartDeduct::SocialClick() {
  EnableSocial();
  Context().DocumentChanged();
}

bool TfrFrameStandartDeduct::ChildrenShown() const {
  // In the year way only meChildrens counts; otherwise any month above 0 counts. For example, 0
  // everywhere except March gives true.
  if (ui_->chbConstChildrens->isChecked()) return CountOf(ui_->meChildrens) > 0;
  for (int m = 0; m < 12; ++m)
    if (CountOf(months_->Field(m)) > 0) return true;
  return false;
}

// The count of documents goes with the last of the two groups.
bool TfrFrameStandartDeduct::DocumentsGo(const QCheckBox* other) const {
  // While the other group stays ticked, the count is kept, so it is listed as lost only with the
  // last group.
  return !other->isChecked() && CountOf(ui_->meAppE) > 0;
}

bool TfrFrameStandartDeduct::MayDropStandard() {
  // Nothing is asked while filling, or when the box is being ticked rather than unticked.
  if (Context().FrameSwitching() || ui_->chbGrantingStanDeduct->isChecked()) return true;
  // Code 103 with no children and no application is what a new declaration
  // starts with: nothing the user entered goes.
  QStringList goes;
  if (ui_->rb104->isChecked()) goes << QStringLiteral("код 104");
  if (ui_->rb105->isChecked()) goes << QStringLiteral("код 105");
  if (ChildrenShown()) goes << QStringLiteral("вычет на детей");
  if (ui_->chbZayava->isChecked()) goes << QStringLiteral("заявление о пересчете");
  if (DocumentsGo(ui_->chbGrantingSocDeduct)) goes << QStringLiteral("число документов");
  // With nothing to lose there is no question. Otherwise the items are listed, e.g. "Удалить
  // сведения о стандартных вычетах: код 104, вычет на детей?".
  return goes.isEmpty() || AskRemoval(QStringLiteral("Удалить сведения о стандартных вычетах: ") +
                                      goes.join(QStringLiteral(", ")) + QLatin1Char('?'));
}

bool TfrFrameStandartDeduct::MayDropSocial() {
  if (Context().FrameSwitching() || ui_->chbGrantingSocDeduct->isChecked()) return true;
  QStringList kinds;
  const std::pair<QLineEdit*, const char*> sums[] = {
      {ui_->meCharitySum, "благотворительность"},
      {ui_->meSelfEducationSum, "свое обучение"},
      {ui_->meMedicalSum, "лечение"},
      {ui_->meExpensiveMedicalSum, "дорогостоящее лечение"}};
  // Only the kinds whose sum is non-zero are named.
  for (auto [field, kind] : sums)
    if (!MoneyOfText(field->text()).IsZero()) kinds << QString::fromUtf8(kind);
  QStringList goes;
  if (!kinds.isEmpty()) {
    // For example, one kind gives "сумма на лечение"; two give "суммы на благотворительность и
    // лечение"; with three, the first two are joined by a comma.
    const QString last = kinds.takeLast();
    goes << (kinds.isEmpty() ? QStringLiteral("сумма на ") + last
                             : QStringLiteral("суммы на ") + kinds.join(QStringLiteral(", ")) +
                                   QStringLiteral(" и ") + last);
  }
  // The count comes from the record, not the list; for example, 3 gives "3 суммы за обучение
  // детей".
  if (const int n = Document().SocialDeduct.ChildEduCount())
    goes << CountedSums(n) + QStringLiteral(" за обучение детей");
  if (DocumentsGo(ui_->chbGrantingStanDeduct)) goes << QStringLiteral("число документов");
  return goes.isEmpty() || AskRemoval(QStringLiteral("Удалить сведения о социальных вычетах: ") +
                                      goes.join(QStringLiteral(", ")) + QLatin1Char('?'));
}

void TfrFrameStandartDeduct::RemoveAllSums() {
  mTSocialDeduct& so = Document().SocialDeduct;
  // When both the record and the list are empty there is nothing to do, so repeated calls do not
  // refill.
  if (so.ChildEduCount() == 0 && sumList_->RowCount() == 0) return;
  // Deleting from the last index down keeps the indexes still to be deleted valid.
  for (int i = so.ChildEduCount() - 1; i >= 0; --i) so.DeleteChildEduSum(i);
  sum_->Refill();
}

void TfrFrameStandartDeduct::TickZayava() {
  // Nothing happens if the box is already ticked or disabled, as it is when standard deductions
  // are off.
  if (ui_->chbZayava->isChecked() || !ui_->chbZayava->isEnabled()) return;
  ui_->chbZayava->setFocus();
  ui_->chbZayava->setChecked(true);  // opens the application dialog
}

void TfrFrameStandartDeduct::ZayavaClick() {
  S& st = Document().StandartDeduct;
  if (ui_->chbZayava->isChecked()) {
    TfmZayava dialog(this);
    // The dialog starts from the record's months, numbered 1 to 12, unlike the grid's 0 to 11.
    for (int n = 1; n <= 12; ++n) dialog.SetMonth(n, st.GetZayavaMonth(n));
    // On accept, the flag and all twelve months are stored. On cancel, the box is unticked without
    // re-entering this handler, and the flag is cleared.
    if (Context().Prompter().Exec(dialog) == QDialog::Accepted) {
      st.Zayava = true;
      for (int n = 1; n <= 12; ++n) st.SetZayavaMonth(n, dialog.Month(n));
    } else {
      const QSignalBlocker quiet(ui_->chbZayava);  // the frame puts the box back
      ui_->chbZayava->setChecked(false);
      st.Zayava = false;
    }
  } else {
    // The monthly sums stay in the record; they are saved only with Zayava.
    st.Zayava = false;
  }
  // The change is reported in every branch, including a cancelled tick.
  Context().DocumentChanged();
}

void TfrFrameStandartDeduct::AddSumClick() {
  // The dialog is given a callback that calls DocumentChanged.
  TfmChildEduSum dialog(this, [this] { Context().DocumentChanged(); });
  if (Context().Prompter().Exec(dialog) != QDialog::Accepted) return;
  const Money sum = dialog.Sum();
  // A zero sum adds no row.
  if (sum.IsZero()) return;
  // AddRecord wraps the record's AddChildEduSum, and only an index it returns is shown in the
  // list.
  const std::optional<int> index =
      AddRecord([this, sum] { return Document().SocialDeduct.AddChildEduSum(sum); });
  if (index) sum_->Added(*index);
}

void TfrFrameStandartDeduct::EditSumClick() {
  mTSocialDeduct& so = Document().SocialDeduct;
  const int row = CurrentSum();
  // The method acts only when the list's selected row is the current sum; any other request is
  // ignored.
  if (row < 0 || sumList_->SelectedRow() != row) return;
  TfmChildEduSum dialog(this, [this] { Context().DocumentChanged(); });
  dialog.SetSum(so.GetChildEduSum(row));
  if (Context().Prompter().Exec(dialog) != QDialog::Accepted) return;
  const Money sum = dialog.Sum();
  // A zero result leaves the old sum in place.
  if (sum.IsZero()) return;
  so.SetChildEduSum(row, sum);
  sum_->Renamed(row);
}

void TfrFrameStandartDeduct::DeleteSumClick() {
  mTSocialDeduct& so = Document().SocialDeduct;
  const int row = CurrentSum();
  if (row < 0 || sumList_->SelectedRow() != row) return;
  // Answering "Нет" leaves both the record and the list as they were.
  if (!AskRemoval(QStringLiteral("Удалить сумму расходов на обучение детей %1?")
                      .arg(MoneyText(so.GetChildEduSum(row)))))
    return;
  // The change is reported first, then Remove gets the record's deletion as a callback.
  Context().DocumentChanged();
  sum_->Remove(row, [&so, row] { so.DeleteChildEduSum(row); });
}
