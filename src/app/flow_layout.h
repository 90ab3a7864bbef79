#pragma once
// TFlowLayout: lays its widgets out in a line, left to right, and starts a
// new line when the next one would not fit, as words in a paragraph. The
// result bar uses it so its figures stay whole on a narrow window (or large
// letters) instead of being squeezed until their captions are cut.
//
// Hidden widgets take no room. Every line is as high as its highest item;
// items are centred in their line. With a heading, the first item leads the
// row: the lines after the first start under the second item, not under it.

#include <QLayout>
#include <QList>

class TFlowLayout : public QLayout {
 public:
  TFlowLayout(int horizontalSpacing, int verticalSpacing, bool heading = false);
  ~TFlowLayout() override;

  void addItem(QLayoutItem* item) override;
  int count() const override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;

  Qt::Orientations expandingDirections() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;
  QSize minimumSize() const override;
  QSize sizeHint() const override;
  void setGeometry(const QRect& rect) override;

 private:
  // Places the items in rect (or only measures when place is false); returns
  // the height taken.
  int Arrange(const QRect& rect, bool place) const;

  QList<QLayoutItem*> items_;
  int horizontalSpacing_;
  int verticalSpacing_;
  bool heading_;
};
