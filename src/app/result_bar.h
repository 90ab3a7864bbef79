#pragma once
// TResultBar: the strip at the foot of the main window that keeps in sight
// what the declaration comes to: its total income, deductions, tax base, the
// tax computed, the tax withheld and paid, and the tax to pay or to get back;
// below them the totals of the section shown (the 13 % incomes, the business
// income and expenses, the deductions...).
//
// Every figure is a line of the report library's own summary (the text
// `fisblank summary` prints, TSummaryLines below); the bar computes nothing
// itself, so it can never disagree with the printed form or the export.
// Each figure is a read-only field named by its caption, for screen readers
// as for the eye.

#include <QFrame>
#include <QHash>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "base/money.h"
#include "entry/section_table.h"

class QLabel;
class QLineEdit;

// The summary text of the report library, read into its lines.
class TSummaryLines {
 public:
  TSummaryLines() = default;
  // text: "<key> <value>" a line, UTF-8.
  explicit TSummaryLines(const std::string& text);

  bool IsEmpty() const { return values_.isEmpty(); }
  // The value of a money line, or nullopt when the line is missing or holds
  // no amount.
  std::optional<Money> Sum(const QString& key) const;

 private:
  QHash<QString, QString> values_;
};

// One figure: the summary line it shows and its caption.
struct TResultItem {
  QString Key;
  QString Caption;
};

// The figures of the result, in their order; the last is the tax to pay, or
// to get back when the summary says so.
std::vector<TResultItem> ResultItems(const TSummaryLines& summary);
// The totals a section shows under its title (sub: the sub-section of a
// host section); no items for the sections without sums.
struct TSectionTotals {
  QString Title;
  std::vector<TResultItem> Items;
};
TSectionTotals SectionTotals(TSection section, int sub);
// A sum as people read it: "93 071,10".
QString ReadingText(Money sum);

class TResultBar : public QFrame {
  Q_OBJECT
 public:
  explicit TResultBar(QWidget* parent);

  // Shows the summary's figures, and the totals of the section shown.
  void ShowSummary(const TSummaryLines& summary, TSection section, int sub);
  // The summary could not be made (message: why); the figures go blank.
  void ShowFailure(const QString& message);

  // What the bar shows, in order: caption and text of every figure shown.
  struct TShown {
    QString Caption;
    QString Key;
    QString Text;
  };
  std::vector<TShown> Shown() const;
  QString Failure() const;

 private:
  struct TSlot {
    QWidget* Cell = nullptr;  // the caption over the value
    QLabel* Caption = nullptr;
    QLineEdit* Value = nullptr;
    QString Key;
  };
  void Fill(std::vector<TSlot>& cells, const std::vector<TResultItem>& items,
            const TSummaryLines& summary);

  QLabel* title_ = nullptr;
  QLabel* failure_ = nullptr;
  QLabel* sectionTitle_ = nullptr;
  std::vector<TSlot> result_;
  std::vector<TSlot> section_;
};
