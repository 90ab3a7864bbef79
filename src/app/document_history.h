#pragma once
// TDocumentHistory: the undo and redo of the main window, as whole copies of
// the document. A declaration is a few kilobytes, so a copy per step is
// cheaper to get right than a record of every edit, and undoing gives back
// exactly what was stored, whatever the change was.
//
// Each step remembers where the user was when it was made (section and
// sub-section), so undoing and redoing can show the change. Record() after
// Undo() drops the steps that could have been redone, as editors do.

#include <QByteArray>
#include <cstddef>
#include <optional>
#include <vector>

class mTDeclaration;

class TDocumentHistory {
 public:
  struct TStep {
    QByteArray Bytes;  // the document as stored
    int Section = 0;   // where the change was made
    int Sub = -1;      // sub-section of a host, -1 for none
  };

  // Starts anew from bytes (a document just created, opened or restored).
  void Reset(QByteArray bytes, int section = 0, int sub = -1);
  // Adds bytes as the newest step unless they are the current state; true
  // when a step was added.
  bool Record(QByteArray bytes, int section, int sub);

  bool CanUndo() const { return at_ > 0; }
  bool CanRedo() const { return at_ + 1 < steps_.size(); }
  // Moves one step back or forward. Returns the state to show and where the
  // change undone or redone was made; nullopt when there is none.
  struct TMove {
    const QByteArray* Bytes;
    int Section;
    int Sub;
  };
  std::optional<TMove> Undo();
  std::optional<TMove> Redo();

  const QByteArray& Current() const { return steps_.at(at_).Bytes; }
  size_t Size() const { return steps_.size(); }

 private:
  std::vector<TStep> steps_{TStep{}};
  size_t at_ = 0;
};

// The document as its file would hold it.
QByteArray DocumentBytes(const mTDeclaration& document);
