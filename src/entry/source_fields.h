#pragma once
// TSourceFields: the name, ИНН and КПП of a source of payment, as every
// income-source dialog asks them, with the common check of a source.
//
// Labels are the buddies of their fields, so each field carries its caption.
// The ИНН field takes 12 digits (a person or an organisation) or 10 (dividend
// payers, which are organisations).

#include <QWidget>
#include <cstdint>

class QLabel;
class TMaskedEdit;
class TPrompter;

class TSourceFields : public QWidget {
  Q_OBJECT
 public:
  TSourceFields(QWidget* parent, int innLength = 12);

  QString SourseName() const;
  QString INN() const;
  QString KPP() const;
  void SetSourseName(const QString& name);
  void SetINN(const QString& inn);
  void SetKPP(const QString& kpp);

  // Runs the source check (CheckSource, or CheckDividendSource for a
  // dividend payer) with section as the dialog's caption, focuses the field
  // of a fault the user chose to fix and returns its code: 0 accepted (or
  // every fault skipped), 1 name, 2 ИНН, 3 КПП.
  // skippedAll, when given, tells whether the user answered "Пропустить все".
  uint16_t Check(TPrompter& prompter, const QString& section, bool dividend = false, bool* skippedAll = nullptr);
  void FocusField(uint16_t code);

  TMaskedEdit* meSourseName = nullptr;
  TMaskedEdit* meINN = nullptr;
  TMaskedEdit* meKPP = nullptr;
};
