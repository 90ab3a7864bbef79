#pragma once
// TfmInputBusinessIncome: the dialog "Доход" that names a kind of business
// activity (up to 67 characters, any characters). Enter closes it with OK and
// Esc with cancel wherever the focus is. Layout in input_business_income.ui.

#include <memory>
#include <string>

#include "entry/bound_dialog.h"

namespace Ui {
class fmInputBusinessIncome;
}
class QPushButton;
class TMaskedEdit;

class TfmInputBusinessIncome : public TBoundDialog {
  Q_OBJECT
 public:
  explicit TfmInputBusinessIncome(QWidget* owner);
  ~TfmInputBusinessIncome() override;

  QString ActivityType() const;
  void SetActivityType(const QString& text);

  TMaskedEdit* ActivityEdit() const;
  QPushButton* OkButton() const;
  QPushButton* CancelButton() const;

 private:
  std::unique_ptr<Ui::fmInputBusinessIncome> ui_;
  mutable std::string activity_;  // Windows-1251, as the record keeps it
};
