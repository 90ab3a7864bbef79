#pragma once
// A read-only field for a name looked up elsewhere (the inspection's name
// beside its number). A name longer than the field is drawn cut with "…" at
// its end, so the reader sees that more follows; text() stays the whole name
// (as the accessibility interface reads it), and the whole name is the tip
// and the accessible description. With the focus the field scrolls as any
// line edit does, so the name can be read or copied whole.

#include <QLineEdit>

class TElidedField : public QLineEdit {
  Q_OBJECT
 public:
  explicit TElidedField(QWidget* parent = nullptr);

  // Sets the whole name: the text, the tip and the accessible description.
  void SetName(const QString& name);
  // The text as drawn now: the whole name, or its start and "…".
  QString ShownText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect TextRect() const;
};
