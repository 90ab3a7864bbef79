#include "entry/check_error.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "entry/prompter.h"

TCheckDialogBase::TCheckDialogBase(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("Проверка"));
  // A dialog border: a title and a close button, neither minimise nor
  // maximise, and the size the message needs.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  auto* outer = new QHBoxLayout(this);

  auto* panel = new QFrame(this);
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Sunken);
  auto* panelLayout = new QHBoxLayout(panel);
  auto* picture = new QLabel(panel);
  picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
  picture->setFixedSize(32, 32);
  panelLayout->addWidget(picture, 0, Qt::AlignTop);
  lbMessage = new QLabel(panel);
  lbMessage->setObjectName(QStringLiteral("lbMessage"));
  lbMessage->setWordWrap(true);
  lbMessage->setAlignment(Qt::AlignCenter);
  lbMessage->setMinimumWidth(260);
  panelLayout->addWidget(lbMessage, 1);
  outer->addWidget(panel, 1);

  buttons_ = new QVBoxLayout();
  outer->addLayout(buttons_);
  outer->setSizeConstraint(QLayout::SetFixedSize);
}

QPushButton* TCheckDialogBase::AddButton(const QString& objectName, const QString& caption,
                                         int result) {
  auto* button = new QPushButton(caption, this);
  button->setObjectName(objectName);
  connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
  buttons_->addWidget(button);
  return button;
}

void TCheckDialogBase::SetSection(const QString& name) {
  setWindowTitle(QStringLiteral("Проверка: ") + name);
}

void TCheckDialogBase::SetMessage(const QString& text) { lbMessage->setText(text); }

QString TCheckDialogBase::Message() const { return lbMessage->text(); }

void TCheckDialogBase::reject() { done(check_answer::kSkip); }

TfmCheckError::TfmCheckError(QWidget* owner) : TCheckDialogBase(owner) {
  Button1 = AddButton(QStringLiteral("Button1"), QStringLiteral("Исправить"), check_answer::kFix);
  Button2 = AddButton(QStringLiteral("Button2"), QStringLiteral("Пропустить"), check_answer::kSkip);
  Button3 =
      AddButton(QStringLiteral("Button3"), QStringLiteral("Пропустить все"), check_answer::kSkipAll);
  Button1->setDefault(true);
}

TfmCheckAllError::TfmCheckAllError(QWidget* owner) : TCheckDialogBase(owner) {
  Button1 = AddButton(QStringLiteral("Button1"), QStringLiteral("Исправить"), check_answer::kFix);
  Button2 = AddButton(QStringLiteral("Button2"), QStringLiteral("Отмена"), check_answer::kSkip);
  Button1->setDefault(true);
}
