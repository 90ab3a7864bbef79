#pragma once
// The About box: a borderless white window with the program's picture and
// where to turn with questions. A click anywhere, or releasing Escape,
// closes it.

#include <QDialog>

class TfmAbout : public QDialog {
  Q_OBJECT
 public:
  explicit TfmAbout(QWidget* owner);

 protected:
  void mouseReleaseEvent(class QMouseEvent* event) override;
  void keyReleaseEvent(class QKeyEvent* event) override;
  void keyPressEvent(class QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};
