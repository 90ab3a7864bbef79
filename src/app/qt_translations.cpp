#include "app/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstring>

namespace {

// Texts that Qt's Russian file lacks for this Qt version but that show in
// the file dialog's list (the type column of folders and drives).
class TMissingQtTexts : public QTranslator {
 public:
  using QTranslator::QTranslator;

  bool isEmpty() const override { return false; }

  QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                    int /*n*/) const override {
    struct TText {
      const char* context;
      const char* source;
      const char* russian;
    };
    static const TText kTexts[] = {
        {"QAbstractFileIconProvider", "Folder", "Папка"},
        {"QAbstractFileIconProvider", "Drive", "Диск"},
        {"QAbstractFileIconProvider", "Unknown", "Неизвестно"},
    };
    if (!context || !sourceText) return {};
    for (const TText& t : kTexts)
      if (std::strcmp(context, t.context) == 0 && std::strcmp(sourceText, t.source) == 0)
        return QString::fromUtf8(t.russian);
    return {};
  }
};

}  // namespace

QString QtTranslationsDir() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

bool InstallRussianQtTranslations(QCoreApplication& app, const QString& dir) {
  // qtbase holds the texts of every Qt module the program uses (widgets,
  // dialogs, printing).
  auto* translator = new QTranslator(&app);
  if (!translator->load(QStringLiteral("qtbase_ru"), dir) ||
      !QCoreApplication::installTranslator(translator)) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(new TMissingQtTexts(&app));
  return true;
}
