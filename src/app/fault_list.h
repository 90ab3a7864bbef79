#pragma once
// TfmFaultList: the window "Проверить" opens, with every fault of the whole
// check at once (section and message, one row each), so the user sees what
// is left to do instead of meeting the faults one modal box at a time.
//
// It is not modal: the user mends a fault in the main window while the list
// stays open, and the main window refreshes it after every change. Enter or
// a double click on a row (or "Исправить") asks to be led to that fault's
// control (faultChosen). With no fault it says so and shows what the
// declaration comes to, the figures of the result bar.

#include <QWidget>
#include <vector>

#include "app/result_bar.h"
#include "entry/declaration_check.h"

class QLabel;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

class TfmFaultList : public QWidget {
  Q_OBJECT
 public:
  explicit TfmFaultList(QWidget* owner);

  // Shows faults; with none, the result's figures (or why there are none).
  // The row chosen stays chosen while it exists.
  void ShowFaults(std::vector<TDeclarationFault> faults,
                  const std::vector<TResultBar::TShown>& result, const QString& resultFailure);

  const std::vector<TDeclarationFault>& Faults() const { return faults_; }
  QTreeWidget* List() const { return lvFaults_; }
  QTreeWidget* ResultList() const { return lvResult_; }
  QString State() const;

 signals:
  void faultChosen(const TDeclarationFault& fault);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Choose(QTreeWidgetItem* item);
  void FitRows();
  // FitRows once the events of a resize are through; several resizes in a
  // row fit the rows once.
  void FitRowsLater();

  std::vector<TDeclarationFault> faults_;
  QLabel* lbState_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QTreeWidget* lvFaults_ = nullptr;
  QTreeWidget* lvResult_ = nullptr;
  QPushButton* bnFix_ = nullptr;
  bool fitPending_ = false;
};
