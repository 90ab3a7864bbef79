#pragma once
// TfmInputBusinessIncome: the dialog "Доход" that names a kind of business
// activity (up to 67 characters, any characters). Enter closes it with OK and
// Esc with cancel wherever the focus is. Layout in input_business_income.ui.

#include <memory>

#include "entry/name_dialog.h"

namespace Ui {
class fmInputBusinessIncome;
}

class TfmInputBusinessIncome : public TNameDialog {
  Q_OBJECT
 public:
  explicit TfmInputBusinessIncome(QWidget* owner);
  ~TfmInputBusinessIncome() override;

  QString ActivityType() const { return Name(); }
  void SetActivityType(const QString& text) { SetName(text); }

  TMaskedEdit* ActivityEdit() const { return NameField(); }

 private:
  std::unique_ptr<Ui::fmInputBusinessIncome> ui_;
};
