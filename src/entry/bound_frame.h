#pragma once
// TBoundFrame: the base of a section frame built from the entry kit.
//
// HOW TO BUILD A NEW SECTION FRAME
//
// 1. Layout: a Qt Designer form, src/entry/frame_<name>.ui, listed in
//    src/entry/CMakeLists.txt (AUTOUIC compiles it to ui_frame_<name>.h).
//    - Top widget: a QFrame named after the frame ("frPersonNaim"), class
//      name of the form = the frame class ("TfrPersonNaim").
//    - Every control's object name is its designed name (meSurName,
//      chbIsForeighner, bnDocType, ...).
//    - Every caption label is the buddy of its control (property "buddy"):
//      that makes the caption the field's accessible name and its Alt key.
//      A control without a label takes its group box's title.
//    - The project's edit controls are promoted (customwidgets: TMaskedEdit
//      extends QLineEdit, header entry/masked_edit.h; TMaskedDocEdit the same
//      with entry/masked_doc_edit.h) with their settings as properties,
//      written with stdset="0":
//        <property name="EditType" stdset="0"><enum>TMaskedEdit::edtDigital</enum></property>
//        <property name="WholeLength" stdset="0"><number>12</number></property>
//        <property name="FractionalLength" stdset="0"><number>2</number></property>
//    - Design-time state (ticked, disabled) goes in the form; behaviour
//      (enabling, greying with SetInputEnabled, pickers) stays in C++.
//
// 2. Class: derive from TBoundFrame; hold the form as
//    std::unique_ptr<Ui::TfrPersonNaim> ui_ (forward-declare Ui::TfrPersonNaim
//    in the header, include "ui_frame_person_naim.h" in the .cpp only: the
//    generated header is private to fis_entry). In the constructor:
//
//      TfrPersonNaim::TfrPersonNaim(QWidget* owner, TFrameContext& context)
//          : TBoundFrame(owner, context, check_section::kPersonNaim),
//            ui_(std::make_unique<Ui::TfrPersonNaim>()) {
//        ui_->setupUi(this);
//        using D = mTDeclaration;
//        using P = mTPersonInformation;
//        Bind().Text(ui_->meSurName, Field(&D::PersonInformation, &P::SurName));
//        Bind().Date(ui_->dtRegDate, Field(&D::PersonInformation, &P::RegDate));
//        Bind().Radio({ui_->rbM, ui_->rbZh},
//                     TField<int>([this] { return Document().PersonInformation.Sex == "0" ? 0 : 1;
//                     },
//                                 [this](const int& i) { Document().PersonInformation.Sex = i ? "1"
//                                 : "0"; }))
//            .Silent();  // the sex buttons send no document-changed
//        docKind_ = &Bind().Picker(ui_->bnDocType, ui_->pnlDocType,
//                                  Field(&D::PersonInformation, &P::DocType),
//                                  Field(&D::PersonInformation, &P::DocTypeName),
//                                  [this](const TPicked& now) { return PickDocType(now); })
//                        .OnChosen([this](const TPicked& p) { SerialLayoutFor(p.Code); });
//        FocusOn(1, ui_->meSurName);
//        FocusOn(5, ui_->bnDocType, [this] { ui_->bnDocType->setFocus(); docKind_->Open(); });
//        FillFromDocument();   // last: fills under FrameSwitching, then Filled()
//      }
//
//    One line per field: it fills, stores and sends "document changed" once.
//    The binding kinds are listed in field_binding.h. A field that needs a
//    setter of the model (SetDocumentsTotal) or a bit of a set is a
//    TField{getter, setter} of two lambdas over Document() (see
//    frame_initial_data.cpp). StoreIf() stores a field only while a condition
//    holds; Silent() sends no notification. Bindings store in the order they
//    were made. A dialog binds its own copy of the record (RecordField):
//    see bound_dialog.h.
//
// 3. State that follows a control (a box enabling fields, a section button):
//    connect the control's clicked() to a frame function that only sets
//    state, and call the same function in Filled(). Never notify there: the
//    binding already does.
//
// 3a. A list of records edited in the frame's controls (sources, incomes,
//    activities): EditsList(panel, count, row) gives the record kit
//    (selected_record.h); bind the record's fields on its Bind() with
//    CurrentField(...) over the selected record. The kit stores the record
//    left and loads the one chosen; the frame keeps no flags of its own
//    about filling, deleting or being destroyed, and writes no load/store.
//
// 4. Checks: the section's tests are rows of the check table in
//    section_checks.cpp (test, message, focus code), shared with the whole
//    check. The frame names its section code in the constructor; CheckData
//    stores nothing and asks the rows of that code with the per-test dialog
//    (TCheckShape::GoOnAfterSkip, or StopAtFirst for the frames that stop at
//    the first fault). FocusError goes through the FocusOn map: a control to
//    focus, or an action (open a picker, select a list row). The control
//    given to FocusOn is also where the check box stands (beside it, never
//    over it); a frame that leads to its faults otherwise overrides
//    FaultControl.
//
// 5. Section table: put the factory in the section's entry (or the sub-frame
//    entry of a host) in section_table.cpp:
//      .Create = Make<TfrPersonNaim>(),
//    The main window, the hosts and the whole check's routing read it there.
//
// 6. Dialogs and pickers: a dialog that edits a record is built as
//    bound_dialog.h says (a form, its copy of the record bound, its check
//    table); a list whose records are each entered whole in such a dialog is
//    a TSourceListFrame (source_list_frame.h). Run dialogs and pickers with
//    Context().Prompter().Exec(dialog), so tests answer them from a script.
//    Nothing in a frame opens a modal dialog itself or reaches a global.
//
// 7. Tests (tests/entry): build the frame on a TLocalFrameContext with a
//    TScriptedPrompter, as a table of fill -> change -> store cases; find
//    controls by object name (findChild); check Context().Changes().

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "entry/check_table.h"
#include "entry/field_binding.h"
#include "entry/selected_record.h"
#include "entry/thinking_frame.h"
#include "model/declaration.h"

class TBoundFrame : public TThinkingFrame {
  Q_OBJECT
 public:
  ~TBoundFrame() override;
  // Stores the records shown in its lists, then every binding in order
  // (those whose StoreIf holds).
  void StoreData() override;
  // Asks the faults of the frame's check section (none: 0).
  uint16_t CheckData() override;
  // Runs the focus entry of code; codes not in the map do nothing.
  void FocusError(uint16_t code) override;

 protected:
  // checkSection: the code of the frame's rows in the check table (0: the
  // frame has no checks).
  TBoundFrame(QWidget* owner, TFrameContext& context, uint16_t checkSection,
              TCheckShape shape = TCheckShape::GoOnAfterSkip);

  TBindingSet& Bind() { return bindings_; }
  // The frame edits the selected record of the list in panel (see
  // selected_record.h): count and row say how many records there are and
  // what a record's row shows. The frame binds the record's fields on what
  // this returns.
  TSelectedRecord& EditsList(TListPanel* panel, std::function<int()> count,
                             std::function<QStringList(int)> row);

  // Runs add (which adds a record to a list of the model and returns its
  // index) and tells the document; a full list shows its error instead.
  std::optional<int> AddRecord(const std::function<int()>& add);

  // What "Исправить" of the fault with code does: focus control, or run
  // action (open a picker, tick a box). near is the control the fault points
  // to: the check box stands beside it.
  void FocusOn(uint16_t code, QWidget* control);
  void FocusOn(uint16_t code, QWidget* near, std::function<void()> action);
  // The control the fault with code points to, beside which its check box
  // stands: the one given to FocusOn. Frames that lead to a fault otherwise
  // (a list's row) say it here.
  virtual QWidget* FaultControl(uint16_t code) const;

  // Fills every binding from the document, then calls Filled(), all under
  // FrameSwitching: nothing of it counts as an edit.
  void FillFromDocument();
  virtual void Filled() {}

  // A field of the declaration, or of one of its records. The getter and
  // setter go through Context() at every call, so they follow the document.
  template <class M>
  TField<M> Field(M mTDeclaration::*member) {
    return {[this, member] { return Document().*member; },
            [this, member](const M& value) { Document().*member = value; }};
  }
  template <class R, class M>
  TField<M> Field(R mTDeclaration::*record, M R::*member) {
    return {[this, record, member] { return (Document().*record).*member; },
            [this, record, member](const M& value) { (Document().*record).*member = value; }};
  }

 private:
  TBindingSet bindings_;
  // Gone with the frame's members, before the base deletes the controls: the
  // selection signals a dying list still sends reach no record.
  std::vector<std::unique_ptr<TSelectedRecord>> records_;
  TFaultFocus faults_;
  uint16_t checkSection_;
  TCheckShape shape_;
};
