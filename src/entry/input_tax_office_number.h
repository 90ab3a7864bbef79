#pragma once
// TfmInputInspectionNumber: the picker "Справочник инспекций", one row per
// inspection of the reference list (the form of TCodeListDialog). The main
// window creates it once when the list exists and keeps it; the initial-data
// section borrows it.

#include <vector>

#include "entry/code_list_dialog.h"
#include "entry/reference_files.h"

class TfmInputInspectionNumber : public TCodeListDialog {
  Q_OBJECT
 public:
  TfmInputInspectionNumber(QWidget* owner, const std::vector<TInspectionEntry>& entries);

  // Remembers code as the chosen one and selects the first row with that
  // code; a code not in the list leaves the selection as it was.
  void Preselect(const QString& code);
  const QString& ChosenCode() const { return chosenCode_; }
  const QString& ChosenName() const { return chosenName_; }
  // The name of the first row whose code is code, as the list shows it; ""
  // for a code the list does not have (such a number is still a number: the
  // list is the supplier's, and need not hold every inspection).
  QString NameOf(const QString& code) const;

 private:
  QString chosenCode_;
  QString chosenName_;
};
