#pragma once
// Field bindings: one line ties a control to a field of the model, so a
// frame or dialog names each field once. A binding fills its control from the
// field, stores the control's value back, and forwards the control's edits as
// "document changed" — one connection per binding, none when it is Silent().
//
//   kind      control                     field type     sends on
//   Text      QLineEdit (TMaskedEdit...)  std::string    an accepted edit
//   Sum       QLineEdit                   Money          an accepted edit
//   Integer   QLineEdit                   int64_t        an accepted edit
//   Date      QDateEdit                   double (day)   a changed date
//   Check     QAbstractButton (check box) bool           a click
//   Radio     radio buttons in order      int (index)    a click on any
//   Picker    button + name control       int + string   a different choice
//   Value     the frame's own (show, read) any            SendsOn(...)
//   Group     the frame's own (show, store) a record's part SendsOn(...)
//
// Texts in the model are Windows-1251 bytes; the binding converts. An empty
// sum or integer field stores 0. A control left as it was filled stores
// nothing: the field keeps its value whole, also one the control could not
// show exactly (a visit changes nothing). A Radio field outside the buttons leaves
// them as designed when filled; storing with none checked stores 0.
//
// A field is a getter and a setter (TField). Integer kinds convert, so a
// uint8_t member binds to Integer or Radio directly. See bound_frame.h for
// Field(...) over the declaration and RecordField(...) for a record.

#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "base/money.h"

class QAbstractButton;
class QDateEdit;
class QLineEdit;
class QWidget;
class TPrompter;

template <class T>
struct TField {
  std::function<T()> Get;
  std::function<void(const T&)> Set;

  TField() = default;
  TField(std::function<T()> get, std::function<void(const T&)> set)
      : Get(std::move(get)), Set(std::move(set)) {}
  // A field of another arithmetic type, converted both ways.
  template <class U>
  requires(std::is_arithmetic_v<U>&& std::is_arithmetic_v<T> && !std::is_same_v<U, T>)
      TField(TField<U> other)
      : Get([get = std::move(other.Get)] { return static_cast<T>(get()); }),
        Set([set = std::move(other.Set)](const T& value) { set(static_cast<U>(value)); }) {}
};

// A member of a record that outlives the binding (a dialog's own copy).
template <class R, class M>
TField<M> RecordField(R& record, M R::*member) {
  return {[&record, member] { return record.*member; },
          [&record, member](const M& value) { record.*member = value; }};
}

// A member of whatever record find() returns at each call (the record a list
// has selected); with none, it reads as empty and takes nothing.
template <class Find, class R, class M>
TField<M> CurrentField(Find find, M R::*member) {
  return {[find, member] {
            const R* record = find();
            return record ? record->*member : M{};
          },
          [find, member](const M& value) {
            if (R* record = find()) record->*member = value;
          }};
}

class TBinding {
 public:
  virtual ~TBinding();
  virtual void Fill() = 0;
  virtual void Store() = 0;
  // Takes what the control shows now as the state filled: Store() writes
  // only a change from it.
  virtual void MarkShown() = 0;
  // The control shows no value of the field (its StoreIf did not hold when
  // it was filled): Store() writes whatever it shows.
  virtual void ForgetShown() = 0;

  // The control's edits send no document-changed notification.
  TBinding& Silent();
  // Stores only while condition holds (otherwise the field keeps its value).
  TBinding& StoreIf(std::function<bool()> condition);
  // Check boxes: asks allow() after the user changed the box and before the
  // change counts; false puts the box back silently, as if never touched
  // (a box whose unticking would drop records asks first).
  TBinding& Confirm(std::function<bool()> allow);
  bool StoresNow() const { return !storeIf_ || storeIf_(); }
  // signal of sender is an edit of the field too (a Value binding's
  // controls, which the binding does not know).
  template <class Sender, class Signal>
  TBinding& SendsOn(Sender* sender, Signal signal) {
    connections_.push_back(QObject::connect(sender, signal, [this] {
      if (notify_) notify_();
    }));
    return *this;
  }

 protected:
  friend class TBindingSet;
  std::vector<QMetaObject::Connection> connections_;
  std::function<void()> notify_;
  std::function<bool()> confirm_;

 private:
  std::function<bool()> storeIf_;
};

// A value the frame shows its own way (a month grid, a group of cells):
// show puts it into the controls, read takes it back. It keeps no state of
// what it showed: it stores whenever its set stores, which for a selected
// record means once anything of the record changed.
template <class T>
class TValueBinding : public TBinding {
 public:
  TValueBinding(TField<T> field, std::function<void(const T&)> show, std::function<T()> read)
      : field_(std::move(field)), show_(std::move(show)), read_(std::move(read)) {}
  void Fill() override { show_(field_.Get()); }
  void Store() override { field_.Set(read_()); }
  void MarkShown() override {}
  void ForgetShown() override {}

 private:
  TField<T> field_;
  std::function<void(const T&)> show_;
  std::function<T()> read_;
};

// Controls the frame fills and reads as one (a grid with its mode box):
// show fills them from the record, store writes them into it, whenever its
// set stores.
class TGroupBinding : public TBinding {
 public:
  TGroupBinding(std::function<void()> show, std::function<void()> store)
      : show_(std::move(show)), store_(std::move(store)) {}
  void Fill() override { show_(); }
  void Store() override { store_(); }
  void MarkShown() override {}
  void ForgetShown() override {}

 private:
  std::function<void()> show_, store_;
};

// What a picker shows and what it chose.
struct TPicked {
  int Code = 0;
  QString Name;
};
// Opens a picker preselected on current; nullopt when cancelled.
using TPick = std::function<std::optional<TPicked>(const TPicked& current)>;

// A code the frame holds, shown by its name in a read-only control, chosen
// with a button. A choice whose name differs from the one shown takes the
// code and name, notifies, and runs OnChosen. With Typed() the code shows in
// a field of its own too, where a code typed is taken as the same choice.
class TPickerBinding : public TBinding {
 public:
  TPickerBinding(QAbstractButton* button, QWidget* nameControl, TField<int> code,
                 TField<std::string> name, TPick pick);
  void Fill() override;
  void Store() override;
  void MarkShown() override;
  void ForgetShown() override { forgotten_ = true; }

  // The button's click: opens the picker; true when a different one was chosen.
  bool Open();
  TPickerBinding& OnChosen(std::function<void(const TPicked&)> chosen);
  // codeField shows the code (codeText of it, nothing for 0) and takes a
  // typed one (typed_code.h): find gives the entry of a typed code, what
  // names the reference in the message for an unknown one.
  TPickerBinding& Typed(QLineEdit* codeField, TPrompter& prompter,
                        std::function<std::optional<TPicked>(const QString&)> find,
                        std::function<QString(int)> codeText, const QString& what);
  int Code() const { return code_; }
  QString Name() const;

 private:
  bool Take(const TPicked& picked);
  void ShowCode();

  QPointer<QWidget> nameControl_;
  QPointer<QAbstractButton> button_;
  QPointer<QLineEdit> codeEdit_;
  std::function<QString(int)> codeText_;
  TField<int> codeField_;
  TField<std::string> nameField_;
  TPick pick_;
  std::function<void(const TPicked&)> chosen_;
  int code_ = 0;
  int filledCode_ = 0;
  bool forgotten_ = false;
  QString shownName_;
};

// The bindings of one frame or dialog, in the order they fill and store.
class TBindingSet {
 public:
  // documentChanged: what an edit of a bound control calls (may be empty).
  explicit TBindingSet(std::function<void()> documentChanged);
  ~TBindingSet();
  TBindingSet(const TBindingSet&) = delete;
  TBindingSet& operator=(const TBindingSet&) = delete;

  TBinding& Text(QLineEdit* edit, TField<std::string> field);
  TBinding& Sum(QLineEdit* edit, TField<Money> field);
  TBinding& Integer(QLineEdit* edit, TField<int64_t> field);
  TBinding& Date(QDateEdit* edit, TField<double> field);
  TBinding& Check(QAbstractButton* box, TField<bool> field);
  TBinding& Radio(std::vector<QAbstractButton*> buttons, TField<int> field);
  TPickerBinding& Picker(QAbstractButton* button, QWidget* nameControl, TField<int> code,
                         TField<std::string> name, TPick pick);

  template <class T>
  TBinding& Value(TField<T> field, std::function<void(const T&)> show, std::function<T()> read) {
    return Add(
        std::make_unique<TValueBinding<T>>(std::move(field), std::move(show), std::move(read)));
  }

  TBinding& Group(std::function<void()> show, std::function<void()> store) {
    return Add(std::make_unique<TGroupBinding>(std::move(show), std::move(store)));
  }

  void Fill();
  void Store();
  void MarkShown();

 private:
  template <class B>
  B& Add(std::unique_ptr<B> binding) {
    B& b = *binding;
    b.notify_ = documentChanged_;
    bindings_.push_back(std::move(binding));
    return b;
  }

  std::function<void()> documentChanged_;
  std::vector<std::unique_ptr<TBinding>> bindings_;
};
