#pragma once
// TfrBusinessIncome: the section "Предприниматели", the kinds of business
// activity (or private practice) of the declaration. For the activity
// selected in the list it edits the income, month by month or as one sum
// for the period, and the expenses: confirmed by documents, month by month in
// four groups or as four sums for the period, or not confirmed, when the
// professional deduction by norm (20 % of the income, rounded to kopecks)
// takes their place. The total panel follows as the user types. Below the
// editor: the number of supporting documents for Appendix В and the advance
// payments actually made, both of the whole declaration. Layout in
// frame_business_income.ui; activities are named in TfmInputBusinessIncome.
//
// The editor shows the activity selected in the list (the record kit loads
// and stores it) and is written into its record when the selection leaves it
// and in StoreData; a month whose fields are all empty leaves its set then.
// With no activity the editor is disabled and reset. Deleting asks first.
//
// CheckData reports the first activity with no income, or with expenses
// above its income, and ends the check there whatever the answer;
// FocusError(n) selects activity n (from 1) and focuses its income.

#include <QStringList>
#include <memory>

#include "entry/bound_frame.h"

namespace Ui {
class TfrBusinessIncome;
}

class QCheckBox;
class QLineEdit;
class TExpenseMonthGrid;
class TListPanel;
class TMaskedEdit;
class TMonthGrid;
class mTBusinessIncome;

class TfrBusinessIncome : public TBoundFrame {
  Q_OBJECT
 public:
  TfrBusinessIncome(QWidget* owner, TFrameContext& context);
  ~TfrBusinessIncome() override;

  void FocusError(uint16_t code) override;
  // Every fault is the income of an activity: its first month.
  QWidget* FaultControl(uint16_t code) const override;

  // Focuses the list of activities and selects its first row, when there is
  // one (entering the section does this).
  void SelectFirstSource();

  TListPanel* Sourses() const { return sourses_; }
  TMonthGrid* IncomeMonths() const { return incomeMonths_; }
  TExpenseMonthGrid* ExpenseMonths() const { return expenseMonths_; }
  int CurrentSource() const { return activity_->Current(); }

 protected:
  void Filled() override;

 private:
  mTBusinessIncome* Source(int index) const;
  int SourceCount() const;

  // The data controls: the whole editor and the two declaration fields.
  void SetDataControls(bool on);
  // Shows and enables the panels the mode boxes ask for.
  void ShowIncomeMode();
  void ShowExpenseMode();
  // The band that sets the income months level with the expense months,
  // shown only while both grids are.
  void ShowMonthAlignment();
  Money IncomeShown() const;
  void ShowNorm();
  void ShowExpenseTotal();
  // The panel shows the total for reading; the exact amount is kept here and
  // stored, since the panel's text is rounded to kopecks.
  void ShowResultExpense(Money total);
  QWidget* IncomeControl() const;

  // The income and the expenses of the activity shown, each as a whole.
  void ShowIncome(const mTBusinessIncome& source);
  void StoreIncome(mTBusinessIncome& source) const;
  void ShowExpenses(const mTBusinessIncome& source);
  void StoreExpenses(mTBusinessIncome& source) const;

  void IncomeByMonthClick();
  void IsConfirmedExpensiesClick();
  void ChargeSumEveryMonthClick();
  void IncomeChanged();
  void ExpenseChanged();

  void AddSourseClick();
  void EditSourseClick();
  void DeleteSourseClick();

  std::unique_ptr<Ui::TfrBusinessIncome> ui_;
  TListPanel* sourses_ = nullptr;
  TMonthGrid* incomeMonths_ = nullptr;
  TExpenseMonthGrid* expenseMonths_ = nullptr;
  TSelectedRecord* activity_ = nullptr;  // the activity the editor shows
  Money resultExpense_;
  bool dataOn_ = false;
};
