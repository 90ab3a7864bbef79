#pragma once
// TUpDown: the small pair of arrow buttons beside a count or year field that
// steps its number within a range. Attached to a field (SetAssociate), a
// click reads the field's number (its own position when the field holds none),
// moves it by one, stops at the ends of the range (no wrap) and writes the
// result back into the field as plain digits, so the field's own change and
// document notifications follow. The Up and Down keys in the attached field
// do the same. Detached, it steps only its own position.
//
// The arrow buttons are named after the up-down's accessible name
// ("… больше" / "… меньше"), so a screen reader tells which field they move.

#include <QWidget>

class QLineEdit;
class QToolButton;

class TUpDown : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int Min READ Min WRITE SetMin)
  Q_PROPERTY(int Max READ Max WRITE SetMax)
  Q_PROPERTY(int Position READ Position WRITE SetPosition)
 public:
  explicit TUpDown(QWidget* parent = nullptr);

  int Min() const { return min_; }
  void SetMin(int min) { min_ = min; }
  int Max() const { return max_; }
  void SetMax(int max) { max_ = max; }
  int Position() const { return position_; }
  // Clamped into the range.
  void SetPosition(int position);

  // nullptr detaches.
  void SetAssociate(QLineEdit* field);
  QLineEdit* Associate() const { return associate_; }

  // One step up (+1) or down (-1), as a click of an arrow does.
  void Step(int delta);

  QToolButton* UpButton() const { return up_; }
  QToolButton* DownButton() const { return down_; }

 signals:
  void stepped(int position);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void NameButtons();

  QLineEdit* associate_ = nullptr;
  QToolButton* up_ = nullptr;
  QToolButton* down_ = nullptr;
  int min_ = 0;
  int max_ = 100;
  int position_ = 0;
};
