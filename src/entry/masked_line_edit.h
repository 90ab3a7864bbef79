#pragma once
// TMaskedLineEdit: what TMaskedEdit and TMaskedDocEdit share. A line edit that
// judges every typed character before it goes in, and every change of its
// text (typed, pasted or set by the program) after it happened, and puts back
// the last text that obeyed its rules when a change breaks them. It never
// shows a message and never beeps.
//
// changed() is the control's change event: it fires only for a text that
// passed the rules and differs from the last good one. Frames connect to it,
// not to textChanged(). edited() is the document notification: it fires for
// every accepted change of the text, typed or set by the program, but not for
// the text put back after a refused change.
//
// Nothing is refused silently: a dropped key or a refused change beeps and
// says why in a tooltip at the control (refused() carries the same words).
// A paste longer than the field takes is cut to the field's length rather
// than thrown away. A bound frame forwards it to its
// context as "document changed" (see bound_frame.h).
//
// Only printable characters and backspace are judged; keys that are not
// characters (arrows, Delete, Tab, Escape, Enter, and shortcuts such as
// Ctrl+V) go to the line edit as usual, and what they do to the text is
// judged by the change handling. Enter therefore never inserts anything.
// A key the control answers by typing a separator of its own is no refusal.
//
// No control of this kind ever holds "@", typed or pasted, whatever its
// type: the document's stream names start with it, and a text holding one
// would be saved in a document that can no longer be opened.

#include <QLineEdit>
#include <optional>

class TMaskedLineEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TMaskedLineEdit(QWidget* parent = nullptr);

  const QString& LastGoodText() const { return lastGoodText_; }

  // Shows a value of the document as it is stored, also one the rules would
  // refuse typed (a name longer than the field takes, a sum with four
  // decimals): a visit must not cut or empty what the user entered before.
  // Such a text stays until the user changes it; deleting part of it is
  // taken, anything the rules refuse is not, and typing obeys the limits.
  // Sends no document notification.
  void ShowStored(const QString& text);
  // Whether the control holds a stored text its rules would refuse.
  bool HoldsStoredText() const { return holdsStored_; }

  // The character no stored text may contain.
  static constexpr char16_t kForbidden = u'@';

  // What the control last said about a refusal (empty: nothing yet).
  const QString& LastNotice() const { return lastNotice_; }

 signals:
  void changed();
  void edited();
  void refused(const QString& notice);

 protected:
  // The character to insert for a typed ch (possibly replaced), or nullopt to
  // drop it. May change the text itself (the separators the control types).
  virtual std::optional<QChar> FilterChar(QChar ch) = 0;
  // Step 2 of the change handling for text(): may replace the text silently
  // (normalising case) through ReplaceSilently, and returns whether the text
  // obeys the rules. A text that does not is restored by the caller.
  virtual bool AcceptText() = 0;
  // A few words on why ch cannot be typed here now, and on why a text was
  // refused; and the most characters the control takes (0: no such limit),
  // to which a longer paste is cut.
  virtual QString KeyNotice(QChar ch) const;
  virtual QString TextNotice() const;
  virtual int MaxLength() const { return 0; }

  // The current text with ch inserted at the start of the selection (or at
  // the caret); the selection itself stays in the candidate. A character
  // typed over a selection is judged with the selection already taken out.
  QString Candidate(QChar ch) const;
  int Caret() const;
  // Replaces the text under Restoring: the change event and the last good
  // text still follow it, the rules and the document notification do not.
  void ReplaceRestoring(const QString& text, int caret);
  // Replaces the text without any of the change handling.
  void ReplaceSilently(const QString& text);

  void keyPressEvent(QKeyEvent* event) override;

 private:
  void OnTextChanged();
  void Restore();
  // The refused text with its inserted part cut so the whole fits
  // MaxLength(), if the rules take that; the text is then in the control.
  bool FitToLength(const QString& before);
  void Notify(const QString& notice);

  QString lastGoodText_;
  int lastGoodCaret_ = 0;
  bool holdsStored_ = false;
  QString lastNotice_;
  bool restoring_ = false;
  bool silent_ = false;
};
