/*
 * Fills the frame of a section that has no entry yet with a bold title at 1.2 times the label's
 * font size and a wrapped notice, and the stretch holds both at the top.
 */
#include "entry/placeholder_frame.h"

#include <QLabel>
#include <QVBoxLayout>

TPlaceholderFrame::TPlaceholderFrame(QWidget* owner, TFrameContext& context, const QString& sectionName)
    : TThinkingFrame(owner, context) {
  setObjectName(QStringLiteral("frPlaceholder"));
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel(QStringLiteral("Раздел «%1»").arg(sectionName), this);
  QFont f = title->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() * 1.2);
  title->setFont(f);
  title->setObjectName(QStringLiteral("lbSection"));
  auto* text = new QLabel(
      QStringLiteral("Ввод данных этого раздела появится в следующей версии программы. "
                     "Данные раздела, уже имеющиеся в декларации, сохраняются без изменений."),
      this);
  text->setWordWrap(true);
  layout->addWidget(title);
  layout->addWidget(text);
  layout->addStretch();
}
