#pragma once
// TCodeListDialog: the form every picker of codes shares (code_list_dialog.ui)
// — a list of two columns, "Код" and the name, above "Да" and "Нет". The
// pickers of document kinds, regions, inspections, incomes and deductions
// derive from it and only say what the list holds and what a choice means.
//
// Enter or a double click on a row, and "Да", call Choose(); Escape and
// "Нет" cancel. Typed digits narrow the list to the codes that start with
// them, letters to the names that contain them (FilterCodeList).
//
// The name column takes the width the dialog has to spare, and the dialog
// opens wide enough for the longest name of its list, as far as the screen
// allows: a name cut in the middle says nothing.

#include <QDialog>
#include <memory>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace Ui {
class fmCodeList;
}

class TCodeListDialog : public QDialog {
  Q_OBJECT
 public:
  ~TCodeListDialog() override;

  QTreeWidget* List() const;
  QPushButton* YesButton() const;
  QPushButton* CancelButton() const;

  // Widens the dialog so that the longest name shows whole in its column on
  // a screen whose free area is available (the code column keeps 60, the
  // name column at least 570). Done on the first show for the dialog's own
  // screen unless called before.
  void FitTo(const QSize& available);

 protected:
  // objectName: the dialog's; listName: the list's; nameColumn: the
  // caption of the second column.
  TCodeListDialog(QWidget* owner, const QString& objectName, const QString& caption,
                  const QString& listName, const QString& nameColumn);

  QTreeWidgetItem* AddRow(const QString& code, const QString& name);
  // What Enter, a double click and "Да" do; closes with OK by default.
  virtual void Choose();

  void showEvent(QShowEvent* event) override;

 private:
  std::unique_ptr<Ui::fmCodeList> ui_;
  bool fitted_ = false;
};
