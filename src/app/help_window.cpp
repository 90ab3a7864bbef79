/*
 * Serves the pages of a compiled help file to a Qt text browser inside a main window. TChmFile
 * opens the file once and returns object bytes by path. THelpBrowser sends every local resource
 * request, page or image, to that file instead of the disk. The window and its browser share one
 * TChmFile, so it stays open while either lives. ShowTopic sets the browser's source, and the
 * browser then loads it through loadResource.
 */
#include "app/help_window.h"

#include <QFile>
#include <QToolBar>
#include <chm_lib.h>

#include "entry/help_topics.h"

// chm_open yields null when the file cannot be opened; IsOpen and Read check for that.
TChmFile::TChmFile(const QString& fileName) : file_(chm_open(QFile::encodeName(fileName).constData())) {}

TChmFile::~TChmFile() {
  if (file_) chm_close(file_);
}

QByteArray TChmFile::Read(const QString& path) const {
  if (!file_) return {};
  chmUnitInfo info{};
  const QByteArray name = path.toUtf8();
  if (chm_resolve_object(file_, name.constData(), &info) != CHM_RESOLVE_SUCCESS) return {};
  // The buffer is sized from the resolved length, then cut down to what was actually retrieved.
  QByteArray bytes(static_cast<qsizetype>(info.length), Qt::Uninitialized);
  const LONGINT64 got = chm_retrieve_object(file_, &info, reinterpret_cast<unsigned char*>(bytes.data()),
                                            0, static_cast<LONGINT64>(info.length));
  if (got < 0) return {};
  bytes.truncate(static_cast<qsizetype>(got));
  return bytes;
}

THelpBrowser::THelpBrowser(std::shared_ptr<TChmFile> chm, QWidget* parent)
    : QTextBrowser(parent), chm_(std::move(chm)) {
  setOpenExternalLinks(true);
}

QVariant THelpBrowser::loadResource(int type, const QUrl& name) {
  if (!name.scheme().isEmpty() && name.scheme() != QLatin1String("file"))
    return QTextBrowser::loadResource(type, name);
  QString path = name.path();
  // Object names inside the file are absolute, so "runprogramm.htm" becomes "/runprogramm.htm".
  if (!path.startsWith(QLatin1Char('/'))) path.prepend(QLatin1Char('/'));
  const QByteArray bytes = chm_->Read(path);
  // A missing object gives a null QVariant rather than an empty page.
  if (bytes.isEmpty()) return {};
  return bytes;
}

THelpWindow::THelpWindow(const QString& fileName, QWidget* parent)
    : QMainWindow(parent, Qt::Window), chm_(std::make_shared<TChmFile>(fileName)) {
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(QStringLiteral("Справка - Фиснар"));
  // Closing only hides the window, so it can be shown again with its history kept.
  setAttribute(Qt::WA_DeleteOnClose, false);
  browser_ = new THelpBrowser(chm_, this);
  browser_->setObjectName(QStringLiteral("HelpBrowser"));
  setCentralWidget(browser_);
  auto* bar = addToolBar(QStringLiteral("Переходы"));
  bar->setMovable(false);
  bar->addAction(QStringLiteral("Назад"), browser_, &QTextBrowser::backward);
  bar->addAction(QStringLiteral("Вперед"), browser_, &QTextBrowser::forward);
  bar->addAction(QStringLiteral("Содержание"), this, [this] { ShowTopic(help_topic::kStart); });
  bar->addAction(QStringLiteral("Указатель"), this, [this] { ShowTopic(help_topic::kIndex); });
}

void THelpWindow::ShowTopic(const QString& topic) { browser_->setSource(QUrl(topic)); }
