/*
 * Keeps this program's crash copy in a per-user directory and finds the copies that other runs
 * left behind. Lock must succeed before anything is written, and Write calls it first. The lock
 * held on lockFd_ until destruction is what Orphans tests through HeldByOther, which tells a live
 * program from one that died. Each copy is a set of files sharing one id and is written through
 * WriteAtomically. Discard removes this run's pair of files; DiscardOrphan removes all three files
 * of another run.
 */
#include "app/recovery_copy.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

namespace {

// Writes bytes to path through a temporary file in the same directory, so a
// reader finds the old copy or the new one whole, never half of one.
bool WriteAtomically(const QString& path, const QByteArray& bytes) {
  const QByteArray target = QFile::encodeName(path);
  const QByteArray temporary = target + ".tmp";
  // O_TRUNC drops whatever an interrupted earlier attempt left in the temporary.
  const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // An old temporary left by a kill may carry other permissions.
  bool ok = ::fchmod(fd, 0600) == 0;
  qsizetype done = 0;
  while (ok && done < bytes.size()) {
    const ssize_t n =
        ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
    // An interrupted write is retried; a zero count counts as failure, so the loop cannot spin
    // forever.
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += n;
  }
  // The data reach the disk before the rename makes them the copy.
  ok = ok && ::fsync(fd) == 0;
  // close runs even after a failure, so the descriptor is always released.
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = ::rename(temporary.constData(), target.constData()) == 0;
  // A failed attempt leaves the previous copy in place and no temporary behind.
  if (!ok) ::unlink(temporary.constData());
  return ok;
}

// Whether a program holds the lock at path; a missing lock counts as free.
bool HeldByOther(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  // A lock that cannot be taken without waiting belongs to a running program.
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  ::close(fd);  // closing drops a lock just taken
  return held;
}

}  // namespace

TRecoveryCopy::TRecoveryCopy(QString dir) : dir_(dir.isEmpty() ? DefaultDir() : std::move(dir)) {
  // Process id plus the current time in milliseconds, e.g. pid 4211 gives "4211-" followed by the
  // milliseconds, so a reused pid still gets a new id.
  id_ = QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-') +
        QString::number(QDateTime::currentMSecsSinceEpoch());
}

TRecoveryCopy::~TRecoveryCopy() {
  if (lockFd_ >= 0) {
    ::close(lockFd_);
    QFile::remove(PathOf(id_, ".lock"));
  }
}

QString TRecoveryCopy::DefaultDir() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
         QStringLiteral("/recovery");
}

QString TRecoveryCopy::PathOf(const QString& id, const char* suffix) const {
  return dir_ + QLatin1Char('/') + id + QLatin1String(suffix);
}

bool TRecoveryCopy::Lock() {
  // The lock is taken once; later writes reuse the open descriptor.
  if (lockFd_ >= 0) return true;
  if (!QDir().mkpath(dir_)) return false;
  ::chmod(QFile::encodeName(dir_).constData(), 0700);
  const int fd = ::open(QFile::encodeName(PathOf(id_, ".lock")).constData(),
                        O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // Non-blocking, so when another holder exists, Write fails at once instead of waiting.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  lockFd_ = fd;
  return true;
}

bool TRecoveryCopy::Write(const QByteArray& bytes, const QString& documentFile) {
  if (!Lock()) return false;
  if (!WriteAtomically(PathOf(id_, ".name"), documentFile.toUtf8())) return false;
  if (!WriteAtomically(PathOf(id_, ".dcl"), bytes)) return false;
  written_ = true;
  return true;
}

void TRecoveryCopy::Discard() {
  // When nothing was written, nothing is removed; the lock file stays until destruction either
  // way.
  if (!written_) return;
  QFile::remove(PathOf(id_, ".dcl"));
  QFile::remove(PathOf(id_, ".name"));
  written_ = false;
}

std::vector<TRecoveryCopy::TOrphan> TRecoveryCopy::Orphans() const {
  std::vector<TOrphan> found;
  const QFileInfoList copies = QDir(dir_).entryInfoList({QStringLiteral("*.dcl")}, QDir::Files);
  for (const QFileInfo& copy : copies) {
    // The id is the name before ".dcl": "4211-99.dcl" gives "4211-99".
    const QString id = copy.completeBaseName();
    if (id == id_ || HeldByOther(PathOf(id, ".lock"))) continue;
    QFile name(PathOf(id, ".name"));
    const QString documentFile =
        name.open(QIODevice::ReadOnly) ? QString::fromUtf8(name.readAll()) : QString();
    found.push_back({id, documentFile, copy.lastModified()});
  }
  std::sort(found.begin(), found.end(),
            [](const TOrphan& a, const TOrphan& b) { return a.Written > b.Written; });
  return found;
}

std::optional<QByteArray> TRecoveryCopy::Read(const TOrphan& orphan) const {
  QFile file(PathOf(orphan.Id, ".dcl"));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
}

void TRecoveryCopy::DiscardOrphan(const TOrphan& orphan) const {
  for (const char* suffix : {".dcl", ".name", ".lock"}) QFile::remove(PathOf(orphan.Id, suffix));
}
