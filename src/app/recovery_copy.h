#pragma once
// TRecoveryCopy: a copy of a document with unsaved changes, kept so that a
// crash, a kill or a power cut loses at most the last minute of work.
//
// Each running program writes its copy under its own name in one directory
// of the user's data (never beside or over the document itself): the
// document's bytes in "<id>.dcl", the document's file name in "<id>.name",
// both replaced atomically (a temporary file renamed over the old one) and
// readable by the user alone (mode 0600, the directory 0700). The program
// holds an exclusive lock on "<id>.lock" while it lives; the system drops it
// however the program ends, so a copy whose lock can be taken was left by a
// program that did not end normally. A normal end discards the copy.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

class TRecoveryCopy {
 public:
  // dir: the directory of the copies; empty for DefaultDir().
  explicit TRecoveryCopy(QString dir = {});
  ~TRecoveryCopy();
  TRecoveryCopy(const TRecoveryCopy&) = delete;
  TRecoveryCopy& operator=(const TRecoveryCopy&) = delete;

  // "recovery" in the application's data directory of the user.
  static QString DefaultDir();
  const QString& Dir() const { return dir_; }

  // Replaces this program's copy by bytes, remembering documentFile (empty
  // for an untitled document). false when it could not be written; the old
  // copy then stays as it was.
  bool Write(const QByteArray& bytes, const QString& documentFile);
  // Removes this program's copy (the document was saved, replaced or closed).
  void Discard();
  bool Written() const { return written_; }

  // A copy left by a program that ended without discarding it.
  struct TOrphan {
    QString Id;
    QString DocumentFile;  // empty: the document had no name
    QDateTime Written;
  };
  // Newest first; never this program's own copy.
  std::vector<TOrphan> Orphans() const;
  std::optional<QByteArray> Read(const TOrphan& orphan) const;
  void DiscardOrphan(const TOrphan& orphan) const;

 private:
  QString PathOf(const QString& id, const char* suffix) const;
  bool Lock();

  QString dir_;
  QString id_;
  int lockFd_ = -1;
  bool written_ = false;
};
