#pragma once
// TfmInput13SourseIncome: the dialog "Источник выплаты" of a source taxed at
// 13 %: its name, ИНН and КПП, and whether it granted standard deductions.
// "Да" and Enter accept only a source that passes the source check (or whose
// faults were all skipped); "Нет" and Escape cancel.

#include <QDialog>

#include "entry/source_fields.h"

class QCheckBox;
class QPushButton;
class TPrompter;

class TfmInput13SourseIncome : public QDialog {
  Q_OBJECT
 public:
  TfmInput13SourseIncome(QWidget* owner, TPrompter& prompter);

  static const QString& SectionName();  // caption of the check dialog

  TSourceFields* Fields() const { return fields_; }
  bool PrimaryWorkplace() const;
  void SetPrimaryWorkplace(bool on);

  QCheckBox* chbPrimaryWorkplase = nullptr;
  QPushButton* bnOk = nullptr;
  QPushButton* bnCansel = nullptr;

 private:
  void OkClick();

  TPrompter& prompter_;
  TSourceFields* fields_ = nullptr;
};
