/*
 * Implements the bindings declared in the header. Each binding pairs a control with a TField
 * getter and setter. Fill copies the field into the control and records what the control then
 * shows. Store writes back only when the control differs from that record. TBindingSet owns the
 * bindings in the order they were added and hands each one the document-changed callback as
 * notify_. Each factory connects the control's edit signal to that callback and keeps the
 * connection, so the binding's destructor can cut it. The set's MarkShown and Store check each
 * binding's StoreIf condition first.
 */
#include "entry/field_binding.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVariant>

#include "entry/masked_line_edit.h"
#include "entry/typed_code.h"
#include "entry/widget_values.h"

namespace {

// The signal of a line edit that counts as an edit of the document: the
// project's edit controls judge a change first; a plain line edit counts
// what the user typed.
template <class Slot>
QMetaObject::Connection ConnectEdited(QLineEdit* edit, Slot slot) {
  // When qobject_cast finds the project's masked edit, its edited signal is used instead of
  // textEdited.
  if (auto* masked = qobject_cast<TMaskedLineEdit*>(edit))
    return QObject::connect(masked, &TMaskedLineEdit::edited, slot);
  return QObject::connect(edit, &QLineEdit::textEdited, slot);
}

// Every binding remembers what its control showed when it was filled. A
// control the user left as it was stores nothing, so the field keeps its
// value as it was: a visit must not round a sum, cut a name the control
// cannot take whole, drop the time of a date or map an unknown value to a
// button.
template <class T>
class TLineBinding : public TBinding {
 public:
  using ToText = QString (*)(const T&);
  using FromText = T (*)(const QString&);
  // ToText and FromText are plain function pointers, so only non-capturing functions such as
  // TextOf and SumOf fit.
  TLineBinding(QLineEdit* edit, TField<T> field, ToText toText, FromText fromText)
      : edit_(edit), field_(std::move(field)), toText_(toText), fromText_(fromText) {}
  void Fill() override {
    const QString text = toText_(field_.Get());
    // The project's controls show a stored text whole even where their
    // rules would refuse it typed; a plain line edit takes any text.
    if (auto* masked = qobject_cast<TMaskedLineEdit*>(edit_))
      masked->ShowStored(text);
    else
      edit_->setText(text);
    // Reads the text back from the control instead of keeping text, so a later Store compares the
    // control's text with itself, even if the control showed it altered.
    MarkShown();
  }
  void MarkShown() override { shown_ = edit_->text(); }
  void ForgetShown() override { shown_.reset(); }
  void Store() override {
    // After ForgetShown, shown_ is empty, so this test never passes and the control's text is
    // always written.
    if (shown_ && edit_->text() == *shown_) return;
    field_.Set(fromText_(edit_->text()));
    // The written text becomes the new baseline, so a second Store without an edit writes nothing.
    MarkShown();
  }

 private:
  QLineEdit* edit_;
  TField<T> field_;
  ToText toText_;
  FromText fromText_;
  std::optional<QString> shown_;
};

QString TextOf(const std::string& s) {
  return FromCp1251(s);
}
std::string TextFrom(const QString& s) {
  return ToCp1251(s);
}
QString SumOf(const Money& m) {
  return MoneyText(m);
}
Money SumFrom(const QString& s) {
  return MoneyOfText(s);
}
QString IntegerOf(const int64_t& n) {
  return QString::number(n);
}
// toLongLong returns 0 when the text is not a number, so "" and "12a" both store 0.
int64_t IntegerFrom(const QString& s) {
  return s.trimmed().toLongLong();
}

class TDateBinding : public TBinding {
 public:
  // The field is a day count as a double, converted through ToQDate and FromQDate. The comparison
  // is on the QDate, so the double is rewritten only when the date itself changed.
  TDateBinding(QDateEdit* edit, TField<double> field) : edit_(edit), field_(std::move(field)) {}
  void Fill() override {
    edit_->setDate(ToQDate(field_.Get()));
    MarkShown();
  }
  void MarkShown() override { shown_ = edit_->date(); }
  void ForgetShown() override { shown_.reset(); }
  void Store() override {
    if (shown_ && edit_->date() == *shown_) return;
    field_.Set(FromQDate(edit_->date()));
    MarkShown();
  }

 private:
  QDateEdit* edit_;
  TField<double> field_;
  std::optional<QDate> shown_;
};

class TCheckBinding : public TBinding {
 public:
  TCheckBinding(QAbstractButton* box, TField<bool> field) : box_(box), field_(std::move(field)) {}
  void Fill() override {
    box_->setChecked(field_.Get());
    MarkShown();
  }
  void MarkShown() override { shown_ = box_->isChecked(); }
  void ForgetShown() override { shown_.reset(); }
  void Store() override {
    if (shown_ && box_->isChecked() == *shown_) return;
    field_.Set(box_->isChecked());
    MarkShown();
  }

 private:
  QAbstractButton* box_;
  TField<bool> field_;
  std::optional<bool> shown_;
};

class TRadioBinding : public TBinding {
 public:
  TRadioBinding(std::vector<QAbstractButton*> buttons, TField<int> field)
      : buttons_(std::move(buttons)), field_(std::move(field)) {}
  void Fill() override {
    const int value = field_.Get();
    // A value outside 0 to size-1 checks no button and leaves them as they were. With three
    // buttons, a value of 5 changes nothing, and MarkShown then records whatever is checked,
    // possibly -1.
    if (value >= 0 && static_cast<size_t>(value) < buttons_.size())
      buttons_[static_cast<size_t>(value)]->setChecked(true);
    MarkShown();
  }
  void MarkShown() override { shown_ = Checked(); }
  void ForgetShown() override { shown_.reset(); }
  void Store() override {
    const int checked = Checked();
    if (shown_ && checked == *shown_) return;
    // With no button checked, 0 is stored, the index of the first button.
    field_.Set(checked < 0 ? 0 : checked);
    MarkShown();
  }

 private:
  // The first checked button wins. Returns -1 when none is checked.
  int Checked() const {
    for (size_t i = 0; i < buttons_.size(); ++i)
      if (buttons_[i]->isChecked()) return static_cast<int>(i);
    return -1;
  }

  std::vector<QAbstractButton*> buttons_;
  TField<int> field_;
  std::optional<int> shown_;
};

}  // namespace

TBinding::~TBinding() {
  // The connected lambdas capture this binding by reference, so every connection is cut before the
  // binding goes, even if the controls live on.
  for (const auto& c : connections_) QObject::disconnect(c);
}

TBinding& TBinding::Silent() {
  notify_ = nullptr;  // the connections stay: a picker's button still opens it
  return *this;
}

TBinding& TBinding::Confirm(std::function<bool()> allow) {
  confirm_ = std::move(allow);
  return *this;
}

TBinding& TBinding::StoreIf(std::function<bool()> condition) {
  storeIf_ = std::move(condition);
  return *this;
}

TPickerBinding::TPickerBinding(QAbstractButton* button, QWidget* nameControl, TField<int> code,
                               TField<std::string> name, TPick pick)
    : nameControl_(nameControl),
      button_(button),
      codeField_(std::move(code)),
      nameField_(std::move(name)),
      pick_(std::move(pick)) {
  // The picker's click is connected here, not by the set, so the button opens the picker even
  // after Silent(). The notification comes from Take.
  connections_.push_back(QObject::connect(button, &QAbstractButton::clicked, [this] { Open(); }));
}

// code_ is the working copy. Fill loads it and the name, shows the code, and takes both as the
// baseline.
void TPickerBinding::Fill() {
  code_ = codeField_.Get();
  // The name control is reached through its "text" property, so any widget with that property
  // fits. The field holds Windows-1251 bytes.
  nameControl_->setProperty("text", FromCp1251(nameField_.Get()));
  ShowCode();
  MarkShown();
}

void TPickerBinding::ShowCode() {
  if (!codeEdit_) return;
  // Code 0 shows an empty code field. setText runs only on a difference, so a field that already
  // shows the code keeps its cursor.
  const QString text = code_ == 0 ? QString() : codeText_(code_);
  if (codeEdit_->text() != text) codeEdit_->setText(text);
}

void TPickerBinding::MarkShown() {
  // forgotten_ is set only by ForgetShown. While it is set, Store writes whatever the controls
  // hold.
  forgotten_ = false;
  filledCode_ = code_;
  shownName_ = Name();
}

void TPickerBinding::Store() {
  // A change of either the code or the name writes both fields.
  if (!forgotten_ && code_ == filledCode_ && Name() == shownName_) return;
  codeField_.Set(code_);
  nameField_.Set(ToCp1251(Name()));
  MarkShown();
}

QString TPickerBinding::Name() const {
  return nameControl_->property("text").toString();
}

bool TPickerBinding::Open() {
  // The picker opens preselected on the current code and name. A cancel (nullopt) returns false.
  const std::optional<TPicked> picked = pick_(TPicked{code_, Name()});
  return picked && Take(*picked);
}

bool TPickerBinding::Take(const TPicked& picked) {
  // Only the name is compared: a choice with the same name but another code is ignored and returns
  // false. notify_ runs before code_ and the name change.
  if (picked.Name == Name()) return false;
  if (notify_) notify_();
  code_ = picked.Code;
  nameControl_->setProperty("text", picked.Name);
  ShowCode();
  if (chosen_) chosen_(picked);
  return true;
}

TPickerBinding& TPickerBinding::Typed(QLineEdit* codeField, TPrompter& prompter,
                                      std::function<std::optional<TPicked>(const QString&)> find,
                                      std::function<QString(int)> codeText, const QString& what) {
  codeEdit_ = codeField;
  codeText_ = std::move(codeText);
  // Shows the current code at once, before any Fill.
  ShowCode();
  // The three callbacks give the code text now held (empty for 0), take a typed code, and build
  // the message for an unknown one.
  MakeCodeTypeable(codeField, button_, prompter,
                   {[this] { return code_ == 0 ? QString() : codeText_(code_); },
                    [this, find = std::move(find)](const QString& typed) {
                      const std::optional<TPicked> picked = find(typed);
                      // An unknown code returns false, and the third callback then builds the
                      // message that names what.
                      if (!picked) return false;
                      Take(*picked);  // the code already held changes nothing
                      return true;
                    },
                    [what](const QString& typed) { return UnknownCodeMessage(typed, what); }});
  return *this;
}

TPickerBinding& TPickerBinding::OnChosen(std::function<void(const TPicked&)> chosen) {
  chosen_ = std::move(chosen);
  return *this;
}

TBindingSet::TBindingSet(std::function<void()> documentChanged)
    : documentChanged_(std::move(documentChanged)) {}

TBindingSet::~TBindingSet() = default;

TBinding& TBindingSet::Text(QLineEdit* edit, TField<std::string> field) {
  auto& b =
      Add(std::make_unique<TLineBinding<std::string>>(edit, std::move(field), TextOf, TextFrom));
  // b lives in a unique_ptr owned by the set, so its address stays fixed while bindings_ grows.
  // The connection is cut in ~TBinding.
  b.connections_.push_back(ConnectEdited(edit, [&b] {
    if (b.notify_) b.notify_();
  }));
  return b;
}

TBinding& TBindingSet::Sum(QLineEdit* edit, TField<Money> field) {
  auto& b = Add(std::make_unique<TLineBinding<Money>>(edit, std::move(field), SumOf, SumFrom));
  b.connections_.push_back(ConnectEdited(edit, [&b] {
    if (b.notify_) b.notify_();
  }));
  return b;
}

TBinding& TBindingSet::Integer(QLineEdit* edit, TField<int64_t> field) {
  auto& b =
      Add(std::make_unique<TLineBinding<int64_t>>(edit, std::move(field), IntegerOf, IntegerFrom));
  b.connections_.push_back(ConnectEdited(edit, [&b] {
    if (b.notify_) b.notify_();
  }));
  return b;
}

TBinding& TBindingSet::Date(QDateEdit* edit, TField<double> field) {
  auto& b = Add(std::make_unique<TDateBinding>(edit, std::move(field)));
  // dateChanged also fires when Fill calls setDate, so filling can call notify_.
  b.connections_.push_back(QObject::connect(edit, &QDateEdit::dateChanged, [&b] {
    if (b.notify_) b.notify_();
  }));
  return b;
}

// Boxes notify on toggled(), not clicked(): a screen reader's toggle action
// changes a box without a click. Filling happens while the frame switches,
// when the notification counts for nothing.
TBinding& TBindingSet::Check(QAbstractButton* box, TField<bool> field) {
  auto& b = Add(std::make_unique<TCheckBinding>(box, std::move(field)));
  // confirm_ runs on every toggle of the box, including one caused by Fill's setChecked.
  b.connections_.push_back(QObject::connect(box, &QAbstractButton::toggled, [&b, box](bool on) {
    if (b.confirm_ && !b.confirm_()) {
      // Connected first, so the frame's own handlers of this toggle already
      // see the box as it was.
      const QSignalBlocker quiet(box);
      // The blocker silences every signal of the box for this scope, so the revert emits no
      // toggled and this lambda does not run again.
      box->setChecked(!on);
      return;
    }
    if (b.notify_) b.notify_();
  }));
  return b;
}

TBinding& TBindingSet::Radio(std::vector<QAbstractButton*> buttons, TField<int> field) {
  // buttons is copied rather than moved, because the loop below still needs it.
  auto& b = Add(std::make_unique<TRadioBinding>(buttons, std::move(field)));
  for (QAbstractButton* button : buttons)
    b.connections_.push_back(
        // The button switched on speaks for the change; the one switched off is silent.
        QObject::connect(button, &QAbstractButton::toggled, [&b](bool on) {
          if (on && b.notify_) b.notify_();
        }));
  return b;
}

TPickerBinding& TBindingSet::Picker(QAbstractButton* button, QWidget* nameControl, TField<int> code,
                                    TField<std::string> name, TPick pick) {
  // No edit signal is connected here. A picker notifies only from Take, when a different name is
  // chosen.
  return Add(std::make_unique<TPickerBinding>(button, nameControl, std::move(code), std::move(name),
                                              std::move(pick)));
}

void TBindingSet::Fill() {
  for (const auto& b : bindings_) b->Fill();
}

void TBindingSet::MarkShown() {
  // A binding whose StoreIf fails is told it shows nothing of its field. If the condition holds
  // later, Store writes whatever the control shows then.
  for (const auto& b : bindings_) {
    if (b->StoresNow())
      b->MarkShown();
    else
      b->ForgetShown();
  }
}

// Stores in the order the bindings were added, skipping each binding whose StoreIf fails at that
// moment.
void TBindingSet::Store() {
  for (const auto& b : bindings_)
    if (b->StoresNow()) b->Store();
}
