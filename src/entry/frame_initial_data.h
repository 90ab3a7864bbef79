#pragma once
// TfrInitialData: the section "Задание Условий", the conditions of the
// declaration: the inspection, the date and way of filing, which kinds of
// income it has (which switches sections of the main window on and off), the
// expected business income and deductions, and the number of supporting
// documents.

#include "entry/thinking_frame.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class TMaskedEdit;

class TfrInitialData : public TThinkingFrame {
  Q_OBJECT
 public:
  TfrInitialData(QWidget* owner, TDocumentRef document);

  // Unticking an income kind drops its records from the declaration here,
  // without a question. With automatic counting off, an empty count is 0.
  void StoreData() override;
  // 1: no inspection number.
  uint16_t CheckData() override;
  void FocusError(uint16_t code) override;

  static const QString& SectionName();

  QLabel* lbInspection;
  TMaskedEdit* meInspection;
  QPushButton* bnInspection;
  QDateEdit* dtGetDate;
  QRadioButton* rbGiveSelf;
  QRadioButton* rbGiveTrustFase;
  QRadioButton* rbGiveByMail;
  QRadioButton* rbEmail;
  QCheckBox* chbIncomeInquiry;
  QLabel* lbIncomeComment;
  QCheckBox* chbIncomeCurrency;
  QCheckBox* chbIncomeBusiness;
  QLabel* lbSupposeIncome;
  TMaskedEdit* meSupposeIncome;
  QLabel* lbSupVich;
  TMaskedEdit* meSupVich;
  QCheckBox* chbAutoCalculateApp;
  TMaskedEdit* meAppendixes;

 private:
  void BuildLayout();
  void Fill();
  void IncomeKindClicked(QCheckBox* box);
  void AutoCalculateClicked();
  void InspectionClick();
  bool eventFilter(QObject* watched, QEvent* event) override;
};
