#pragma once
// TfmInputCurrencySourseIncome: the dialog "Доход" that asks for the country,
// town and name of a source of foreign-currency income (up to 94 characters).
// Enter closes it with OK and Esc with cancel wherever the focus is.

#include <QDialog>
#include <memory>

namespace Ui {
class fmInputCurrencySourseIncome;
}
class TMaskedEdit;

class TfmInputCurrencySourseIncome : public QDialog {
  Q_OBJECT
 public:
  explicit TfmInputCurrencySourseIncome(QWidget* owner);
  ~TfmInputCurrencySourseIncome() override;

  QString SourseName() const;
  void SetSourseName(const QString& name);

  TMaskedEdit* NameEdit() const;

 private:
  std::unique_ptr<Ui::fmInputCurrencySourseIncome> ui_;
};
