#pragma once
// TfmInputBusinessIncome: the dialog "Доход" that names a kind of business
// activity (up to 67 characters, any characters). Enter closes it with OK and
// Esc with cancel wherever the focus is. Layout in input_business_income.ui.

#include <QDialog>
#include <memory>

namespace Ui {
class fmInputBusinessIncome;
}
class QPushButton;
class TMaskedEdit;

class TfmInputBusinessIncome : public QDialog {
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
};
