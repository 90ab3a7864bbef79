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
// the text put back after a refused change. A bound frame forwards it to its
// context as "document changed" (see bound_frame.h).
//
// Only printable characters and backspace are judged; keys that are not
// characters (arrows, Delete, Tab, Escape, Enter, and shortcuts such as
// Ctrl+V) go to the line edit as usual, and what they do to the text is
// judged by the change handling. Enter therefore never inserts anything.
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

  // The character no stored text may contain.
  static constexpr char16_t kForbidden = u'@';

 signals:
  void changed();
  void edited();

 protected:
  // The character to insert for a typed ch (possibly replaced), or nullopt to
  // drop it. May change the text itself (the separators the control types).
  virtual std::optional<QChar> FilterChar(QChar ch) = 0;
  // Step 2 of the change handling for text(): may replace the text silently
  // (normalising case) through ReplaceSilently, and returns whether the text
  // obeys the rules. A text that does not is restored by the caller.
  virtual bool AcceptText() = 0;

  // The current text with ch inserted at the start of the selection (or at
  // the caret); the selection itself stays in the candidate.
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

  QString lastGoodText_;
  int lastGoodCaret_ = 0;
  bool restoring_ = false;
  bool silent_ = false;
};
