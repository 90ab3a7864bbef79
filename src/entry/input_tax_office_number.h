#pragma once
// TfmInputInspectionNumber: the picker "Справочник инспекций", one row per
// inspection of the reference list. The main window creates it once when the
// list exists and keeps it; the initial-data section borrows it.

#include <QDialog>
#include <vector>

#include "entry/reference_files.h"

class QTreeWidget;
class QPushButton;

class TfmInputInspectionNumber : public QDialog {
  Q_OBJECT
 public:
  TfmInputInspectionNumber(QWidget* owner, const std::vector<TInspectionEntry>& entries);

  // Remembers code as the chosen one and selects the first row with that
  // code; a code not in the list leaves the selection as it was.
  void Preselect(const QString& code);
  const QString& ChosenCode() const { return chosenCode_; }
  const QString& ChosenName() const { return chosenName_; }

  QTreeWidget* lvInspections;
  QPushButton* bnYes;
  QPushButton* bnCansel;

 private:
  QString chosenCode_;
  QString chosenName_;
};
