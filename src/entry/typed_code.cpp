#include "entry/typed_code.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QTimer>

#include "entry/prompter.h"
#include "entry/widget_values.h"

namespace {

// The keys that open a field's picker: F4, and Alt+Down as for a drop-down.
bool IsPickerKey(const QKeyEvent* key) {
  return (key->key() == Qt::Key_F4 && key->modifiers() == Qt::NoModifier) ||
         (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier));
}

// The helper of OpenPickerByKey, a child of its field.
class TPickerKey : public QObject {
 public:
  TPickerKey(QWidget* field, QAbstractButton* pick) : QObject(field), pick_(pick) {
    field->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !IsPickerKey(static_cast<QKeyEvent*>(event)))
      return false;
    if (pick_ && pick_->isEnabled()) pick_->click();
    return true;
  }

 private:
  QPointer<QAbstractButton> pick_;
};

// The helper of MakeCodeTypeable, a child of its field.
class TTypedCode : public QObject {
 public:
  TTypedCode(QLineEdit* field, QAbstractButton* pick, TPrompter& prompter, TCodeTyping typing)
      : QObject(field),
        field_(field),
        pick_(pick),
        prompter_(prompter),
        typing_(std::move(typing)) {
    setObjectName(Name());
    field->installEventFilter(this);
    // Only what the user typed is looked up: a field the program filled, or
    // one merely passed through, is left as it is.
    connect(field, &QLineEdit::textEdited, this, [this] { edited_ = true; });
  }

  static QString Name() { return QStringLiteral("fisnarTypedCode"); }
  static TTypedCode* Of(const QLineEdit* field) {
    return static_cast<TTypedCode*>(field->findChild<QObject*>(Name(), Qt::FindDirectChildrenOnly));
  }

  // later: the focus is changing, and the message waits until it changed.
  bool Finish(bool later) {
    if (refused_) return false;
    if (!edited_ || !field_->isEnabled() || field_->isReadOnly()) return true;
    edited_ = false;
    const QString typed = field_->text().trimmed();
    const QString held = typing_.Held();
    if (typed == held) return true;
    if (!typed.isEmpty() && typing_.Take(typed)) {
      field_->setText(typing_.Held());
      return true;
    }
    field_->setText(held);
    if (typed.isEmpty()) return true;
    Refuse(typing_.Unknown(typed), later);
    return false;
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::FocusOut:
        // A menu or a message of our own takes the focus for a while.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason &&
            !QApplication::activePopupWidget())
          Finish(true);
        break;
      case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsPickerKey(key)) {
          if (pick_ && pick_->isEnabled() && Finish(false)) pick_->click();
          return true;
        }
        // Enter takes the code and stays: the sum or the next field is
        // still to come, and a dialog must not close on a code half read.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
          Finish(false);
          return true;
        }
        break;
      }
      default:
        break;
    }
    return false;
  }

 private:
  void Refuse(const QString& message, bool later) {
    if (!later) return Tell(message);
    refused_ = true;
    // Not from inside the focus change that ended the typing.
    QTimer::singleShot(0, this, [this, message] {
      refused_ = false;
      Tell(message);
    });
  }

  void Tell(const QString& message) {
    prompter_.ShowError(field_, message);
    field_->setFocus(Qt::OtherFocusReason);
    field_->selectAll();
  }

  QLineEdit* field_;
  QPointer<QAbstractButton> pick_;
  TPrompter& prompter_;
  TCodeTyping typing_;
  bool edited_ = false;
  bool refused_ = false;
};

}  // namespace

void MakeCodeTypeable(QLineEdit* field, QAbstractButton* pick, TPrompter& prompter,
                      TCodeTyping typing) {
  field->setReadOnly(false);
  field->setFocusPolicy(Qt::StrongFocus);
  field->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), field));
  SetWhite(field, field->isEnabled());
  new TTypedCode(field, pick, prompter, std::move(typing));
}

void OpenPickerByKey(QWidget* field, QAbstractButton* pick) {
  new TPickerKey(field, pick);
}

bool TakeTypedCodes(QWidget* root) {
  bool taken = true;
  for (QLineEdit* field : root->findChildren<QLineEdit*>())
    if (TTypedCode* typed = TTypedCode::Of(field)) taken = typed->Finish(false) && taken;
  return taken;
}

QString UnknownCodeMessage(const QString& typed, const QString& what) {
  return QStringLiteral(
             "Кода %1 нет в справочнике %2. Выберите код из справочника кнопкой «...» "
             "или клавишей F4.")
      .arg(typed, what);
}
