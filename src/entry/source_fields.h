#pragma once
// The name, ИНН and КПП of a source of payment, as every income-source
// dialog asks them: TSourceFields is the shared part of their forms (layout
// in source_fields.ui, promoted into each dialog's form), TSourceDialog the
// shared part of their behaviour (the names bound once, the source check
// first among the dialog's tests).
//
// Labels are the buddies of their fields, so each field carries its caption.
// The ИНН field takes 12 digits (a person or an organisation) or 10 (dividend
// payers, which are organisations): the form sets InnLength.

#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "entry/bound_dialog.h"

namespace Ui {
class TSourceFields;
}
class TMaskedEdit;
class TPrompter;

class TSourceFields : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int InnLength READ InnLength WRITE SetInnLength)
 public:
  explicit TSourceFields(QWidget* parent = nullptr);
  ~TSourceFields() override;

  int InnLength() const;
  void SetInnLength(int length);

  // What the fields show now.
  QString SourseName() const;
  QString INN() const;
  QString KPP() const;
  void SetSourseName(const QString& name);
  void SetINN(const QString& inn);
  void SetKPP(const QString& kpp);

  TMaskedEdit* NameEdit() const;
  TMaskedEdit* InnEdit() const;
  TMaskedEdit* KppEdit() const;

 private:
  std::unique_ptr<Ui::TSourceFields> ui_;
};

// What every source dialog edits.
struct TSourceNames {
  QString SourseName, INN, KPP;
  bool operator==(const TSourceNames&) const = default;
};

// The base of the income-source dialogs. The names' focus codes are 1 name,
// 2 ИНН, 3 КПП; a dialog's own tests follow the source check, and
// "Пропустить все" there skips them too.
class TSourceDialog : public TBoundDialog {
  Q_OBJECT
 public:
  TSourceFields* Fields() const { return fields_; }

 protected:
  // section: the caption of the check dialog; dividend: the payer must be an
  // organisation.
  TSourceDialog(QWidget* owner, TPrompter& prompter, const QString& section, bool dividend);

  // Binds the names to the fields of the form (after setupUi).
  void BindSource(TSourceFields* fields);
  const QString& Section() const { return section_; }

  // The names as the dialog holds them; Names() reads the fields first.
  TSourceNames& ShownNames() { return names_; }
  const TSourceNames& Names() const;

  // The dialog's own tests, asked after the source check.
  virtual std::vector<TCheckFault> RecordFaults() const { return {}; }

 private:
  std::vector<TCheckFault> Faults() const final;

  QString section_;
  bool dividend_;
  TSourceFields* fields_ = nullptr;
  mutable TSourceNames names_;
};
