#pragma once
// TfrThirteenPercent: the first sub-frame of "Доходы, полученные в РФ", the
// sources of payment taxed at 13 % as their income statements give them:
// for each source its name and numbers (TfmInput13SourseIncome), its incomes
// by code with their deductions (TfmInput13Income), its income per month
// when it granted standard deductions, and the tax it withheld; for the whole
// section the numbers of supporting documents for appendices Г, Д and К.
// Layout in frame_thirteen_percent.ui.
//
// The lower panel shows the source selected in the list. Its months and tax
// live in the controls until the source is deselected or the frame stored;
// its incomes go to the model at once. Incomes are added to the selected
// source only: with no source row selected the income buttons do nothing.
// Deleting is not confirmed.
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

  void StoreData() override;
  void FocusError(uint16_t code) override;

  // Focuses the list of sources and selects its first row, when there is one
  // (entering the section or the sub-section does this).
  void SelectFirstSource();

  TListPanel* Sourses() const { return sourses_; }
  TListPanel* Incomes() const { return incomes_; }
  TMonthGrid* Months() const;
  int CurrentSource() const { return currentSource_; }
  int CurrentIncome() const { return currentIncome_; }

 protected:
  void Filled() override;

 private:
  // What the controls showed when the source was loaded.
  QStringList loadedShown_;
  QString loadedHoldSum_;

  mTThirteenPercent* Source(int index) const;
  int SourceCount() const;
  void EnablePanel(bool enabled, bool primary = false);
  void StoreSource();
  void LoadSource(int row);
  static QStringList IncomeRow(const mTSourseIncome& entry);
  void ShowIncomeSum();

  void SourseSelected(int row);
  void SourseDeselected(int row);
  void AddSourseClick();
  void EditSourseClick();
  void DeleteSourseClick();
  void IncomeSelected(int row);
  void AddIncomeClick();
  void EditIncomeClick();
  void RemoveIncomeClick();

  std::unique_ptr<Ui::TfrThirteenPercent> ui_;
  TListPanel* sourses_ = nullptr;
  TListPanel* incomes_ = nullptr;
  int currentSource_ = -1;  // the source the lower panel shows, or -1
  int currentIncome_ = -1;  // the chosen income row, or -1
  bool filling_ = false;
  bool deletingSource_ = false;
  bool deletingIncome_ = false;
  bool destroying_ = false;
};
