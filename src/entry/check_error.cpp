/*
 * Builds the two check dialogs on a shared base that sets the window border, places the warning
 * picture and holds the message label. Each derived constructor sets up its Designer form and then
 * calls Wire, which makes every button end the dialog with its check_answer code through done().
 * SetMessage and Message use the label that Wire stores, so they need Wire to have run. Closing by
 * the window or by Escape goes through reject.
 */
#include "entry/check_error.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "entry/prompter.h"
#include "ui_check_all_error.h"
#include "ui_check_error.h"

TCheckDialogBase::TCheckDialogBase(QWidget* owner) : QDialog(owner) {
  // A dialog border: a title and a close button, neither minimise nor
  // maximise; the form fixes the size to what the message needs.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
}

void TCheckDialogBase::Wire(QLabel* message, QLabel* picture,
                            std::initializer_list<std::pair<QAbstractButton*, int>> buttons) {
  message_ = message;
  picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
  // result is copied into the capture because C++17 lambdas cannot capture a structured binding.
  for (const auto& [button, result] : buttons)
    connect(button, &QAbstractButton::clicked, this, [this, result = result] { done(result); });
}

void TCheckDialogBase::SetSection(const QString& name) {
  setWindowTitle(QStringLiteral("Проверка: ") + name);
}

void TCheckDialogBase::SetMessage(const QString& text) {
  message_->setText(text);
}

QString TCheckDialogBase::Message() const {
  return message_->text();
}

// Escape and the close button call reject, so they return kSkip instead of QDialog's Rejected.
void TCheckDialogBase::reject() { done(check_answer::kSkip); }

TfmCheckError::TfmCheckError(QWidget* owner)
    : TCheckDialogBase(owner), ui_(std::make_unique<Ui::fmCheckError>()) {
  ui_->setupUi(this);
  // Button1 to Button3 answer fix, skip and skip all.
  Wire(ui_->lbMessage, ui_->imgWarning,
       {{ui_->Button1, check_answer::kFix},
        {ui_->Button2, check_answer::kSkip},
        {ui_->Button3, check_answer::kSkipAll}});
}

TfmCheckError::~TfmCheckError() = default;

QPushButton* TfmCheckError::FixButton() const {
  return ui_->Button1;
}
QPushButton* TfmCheckError::SkipButton() const {
  return ui_->Button2;
}
QPushButton* TfmCheckError::SkipAllButton() const {
  return ui_->Button3;
}

TfmCheckAllError::TfmCheckAllError(QWidget* owner)
    : TCheckDialogBase(owner), ui_(std::make_unique<Ui::fmCheckAllError>()) {
  ui_->setupUi(this);
  // The second button also returns kSkip, the value the header calls cancel.
  Wire(ui_->lbMessage, ui_->imgWarning,
       {{ui_->Button1, check_answer::kFix}, {ui_->Button2, check_answer::kSkip}});
}

TfmCheckAllError::~TfmCheckAllError() = default;

QPushButton* TfmCheckAllError::FixButton() const {
  return ui_->Button1;
}
QPushButton* TfmCheckAllError::CancelButton() const {
  return ui_->Button2;
}
