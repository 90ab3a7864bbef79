#pragma once
// TfrThirteenPercent: the first sub-frame of "Доходы, полученные в РФ", the
// sources of payment taxed at 13 % as their income statements give them:
// for each source its name and numbers (TfmInput13SourseIncome), its incomes
// by code with their deductions (TfmInput13Income), its income per month
// when it granted standard deductions, and the tax it withheld; for the whole
// section the numbers of supporting documents for appendices Г, Д and К.
// Layout in frame_thirteen_percent.ui.
//
// The lower panel shows the source selected in the list (the record kit
// loads and stores it). Its months and tax live in the controls until the
// source is deselected or the frame stored; its incomes go to the model at
// once. Incomes are added to the selected
// source only: with no source row selected the income buttons do nothing.
// Deleting a source or an income asks first.
//
// CheckData reports the first source with more tax than income, and the
// first source with standard deductions whose months do not add up to its
// incomes less their deductions; FocusError(n) selects source n (from 1).

#include <QStringList>
#include <memory>

#include "entry/bound_frame.h"

namespace Ui {
class TfrThirteenPercent;
}

class QLineEdit;
class TListPanel;
class TMaskedEdit;
class TMonthGrid;
class mTThirteenPercent;
struct mTSourseIncome;

class TfrThirteenPercent : public TBoundFrame {
  Q_OBJECT
 public:
  TfrThirteenPercent(QWidget* owner, TFrameContext& context);
  ~TfrThirteenPercent() override;

  void FocusError(uint16_t code) override;
  // Every fault points to a source: the list of sources.
  QWidget* FaultControl(uint16_t code) const override;

  // Focuses the list of sources and selects its first row, when there is one
  // (entering the section or the sub-section does this).
  void SelectFirstSource();

  TListPanel* Sourses() const { return sourses_; }
  TListPanel* Incomes() const { return incomes_; }
  TMonthGrid* Months() const;
  int CurrentSource() const { return source_->Current(); }
  int CurrentIncome() const { return income_->Current(); }

 protected:
  void Filled() override;

 private:
  mTThirteenPercent* Source(int index) const;
  int SourceCount() const;
  void EnablePanel(bool enabled, bool primary = false);
  void LoadingSource(int row);
  static QStringList IncomeRow(const mTSourseIncome& entry);
  void ShowIncomeSum();
  int ChosenIncome() const;

  void AddSourseClick();
  void EditSourseClick();
  void DeleteSourseClick();
  void AddIncomeClick();
  void EditIncomeClick();
  void RemoveIncomeClick();

  std::unique_ptr<Ui::TfrThirteenPercent> ui_;
  TListPanel* sourses_ = nullptr;
  TListPanel* incomes_ = nullptr;
  TSelectedRecord* source_ = nullptr;  // the source the lower panel shows
  TSelectedRecord* income_ = nullptr;  // the chosen income of that source
};
