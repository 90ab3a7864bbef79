#pragma once
// TIncomeDateEdit: the date-of-receipt picker of the foreign-currency section.
// A drop-down calendar over the tax year 2002 only, dates written
// "dd.mm.yyyy". Dates are the program's day numbers.
//
// When the section has no income to show, the picker is switched off and
// shows today; a today outside 2002 cannot be shown, so it shows 01.01.2002,
// the date a new income starts with: what the user sees greyed out is what
// the first income gets.

#include <QDateEdit>

class TIncomeDateEdit : public QDateEdit {
  Q_OBJECT
 public:
  explicit TIncomeDateEdit(QWidget* parent = nullptr);

  static constexpr int kYear = 2002;

  double Day() const;
  // A day outside 2002 shows the nearest end of the year.
  void SetDay(double day);
  // The date shown while switched off, for the given today.
  static double SwitchedOffDay(double today);
};
