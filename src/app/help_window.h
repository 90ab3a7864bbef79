#pragma once
// The help: the pages of "Fisnar.chm" beside the program, read with chmlib
// and shown in a browser window of our own.

#include <QMainWindow>
#include <QTextBrowser>
#include <memory>

struct chmFile;

// A compiled help file opened for reading.
class TChmFile {
 public:
  explicit TChmFile(const QString& fileName);
  ~TChmFile();
  TChmFile(const TChmFile&) = delete;
  TChmFile& operator=(const TChmFile&) = delete;
  bool IsOpen() const { return file_ != nullptr; }
  // The bytes of an object such as "/runprogramm.htm"; empty when missing.
  QByteArray Read(const QString& path) const;

 private:
  chmFile* file_ = nullptr;
};

class THelpBrowser : public QTextBrowser {
  Q_OBJECT
 public:
  THelpBrowser(std::shared_ptr<TChmFile> chm, QWidget* parent);
  QVariant loadResource(int type, const QUrl& name) override;

 private:
  std::shared_ptr<TChmFile> chm_;
};

class THelpWindow : public QMainWindow {
  Q_OBJECT
 public:
  // Opens fileName; IsOpen() tells whether it could be read.
  explicit THelpWindow(const QString& fileName, QWidget* parent = nullptr);
  bool IsOpen() const { return chm_->IsOpen(); }
  // Shows a topic such as "runprogramm.htm".
  void ShowTopic(const QString& topic);
  THelpBrowser* Browser() const { return browser_; }

 private:
  std::shared_ptr<TChmFile> chm_;
  THelpBrowser* browser_;
};
