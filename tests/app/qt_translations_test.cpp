// Qt's own dialogs read Russian once the program has loaded Qt's Russian
// texts, whatever the locale the tests run under.
#include <QAbstractButton>
#include <QAbstractFileIconProvider>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTest>

#include "app/qt_translations.h"

namespace {

QStringList LabelTexts(const QWidget& w) {
  QStringList texts;
  for (const QLabel* label : w.findChildren<QLabel*>()) texts << label->text();
  return texts;
}

QString SavePromptButtons() {
  QMessageBox box(QMessageBox::Question, u"Фиснар"_qs, u"Вы хотите сохранить декларацию?"_qs,
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  return QStringList{box.button(QMessageBox::Yes)->text(), box.button(QMessageBox::No)->text(),
                     box.button(QMessageBox::Cancel)->text()}
      .join(u'|');
}

}  // namespace

class TQtTranslationsTest : public QObject {
  Q_OBJECT
 private slots:
  void missingFilesChangeNothing();
  void dialogsReadRussian();
};

void TQtTranslationsTest::missingFilesChangeNothing() {
  QVERIFY(!InstallRussianQtTranslations(*QCoreApplication::instance(), u"/nonexistent"_qs));
  QCOMPARE(SavePromptButtons(), u"&Yes|&No|Cancel"_qs);
}

void TQtTranslationsTest::dialogsReadRussian() {
  if (!QFileInfo::exists(QtTranslationsDir() + u"/qtbase_ru.qm"_qs))
    QSKIP("Qt's Russian translations are not installed (package qt6-translations-l10n)");
  QVERIFY(InstallRussianQtTranslations(*QCoreApplication::instance()));

  // The save prompt.
  QCOMPARE(SavePromptButtons(), u"&Да|&Нет|Отмена"_qs);

  // The file dialog as the program shows it: Qt's own, not the desktop's.
  QFileDialog save;
  save.setOption(QFileDialog::DontUseNativeDialog);
  save.setAcceptMode(QFileDialog::AcceptSave);
  QCOMPARE(save.windowTitle(), u"Сохранить как"_qs);
  const QStringList labels = LabelTexts(save);
  for (const QString& expected : {u"Перейти к:"_qs, u"&Имя файла:"_qs, u"Типы файлов:"_qs})
    QVERIFY2(labels.contains(expected), qPrintable(labels.join(u" | ")));
  QCOMPARE(save.labelText(QFileDialog::Accept), u"&Сохранить"_qs);
  QCOMPARE(save.labelText(QFileDialog::Reject), u"Отмена"_qs);
  // The type column of the list: a text Qt's file lacks, supplied by the program.
  QCOMPARE(QAbstractFileIconProvider().type(QFileInfo(QDir::tempPath())), u"Папка"_qs);

  // The folder dialog.
  QFileDialog folder;
  folder.setOption(QFileDialog::DontUseNativeDialog);
  folder.setFileMode(QFileDialog::Directory);
  QCOMPARE(folder.labelText(QFileDialog::Accept), u"&Выбрать"_qs);

  // The print dialog's caption.
  QCOMPARE(QCoreApplication::translate("QPrintDialog", "Print"), u"Печать"_qs);
}

QTEST_MAIN(TQtTranslationsTest)
#include "qt_translations_test.moc"
