#pragma once
// TfmInput13SourseIncome: the dialog "Источник выплаты" of a source taxed at
// 13 %: its name, ИНН and КПП, and whether it granted standard deductions.
// "Да" and Enter accept only a source that passes the source check (or whose
// faults were all skipped); "Нет" and Escape cancel. Layout in
// input_13_sourse_income.ui.

#include <memory>

#include "entry/source_fields.h"

namespace Ui {
class fmInput13SourseIncome;
}
class QCheckBox;

class TfmInput13SourseIncome : public TSourceDialog {
  Q_OBJECT
 public:
  TfmInput13SourseIncome(QWidget* owner, TPrompter& prompter);
  ~TfmInput13SourseIncome() override;

  bool PrimaryWorkplace() const;
  void SetPrimaryWorkplace(bool on);

  QCheckBox* PrimaryWorkplaceBox() const;

 private:
  std::unique_ptr<Ui::fmInput13SourseIncome> ui_;
  mutable bool primary_ = false;
};
