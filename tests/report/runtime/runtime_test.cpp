// The preview window's navigation, printing to a PDF, the painter, and
// FileOut's answers, on declarations made with the program's model.

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>
#include <functional>
#include <map>

#include "base/cp1251.h"
#include "form_fixtures.h"
#include "report/form/sheets.h"
#include "report/runtime/file_out.h"
#include "report/runtime/form_preview.h"
#include "report/runtime/paint_page.h"
#include "report/runtime/pdf_file.h"
#include "report/runtime/print_form.h"
#include "report/runtime/report_session.h"

namespace {

struct Document {
  std::vector<uint8_t> block;
  std::unique_ptr<kTReportSession> session;
  explicit Document(const char* fixture)
      : block(form_fixtures::ToBlock(form_fixtures::Make(fixture))),
        session(
            std::make_unique<kTReportSession>(block.data(), static_cast<uint32_t>(block.size()))) {}
};

int PdfPages(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QString text = QString::fromLatin1(f.readAll());
  return static_cast<int>(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

// The pages of a PDF as grey images, drawn by poppler at dpi; whatever
// poppler complained of while reading the file goes to complaints.
QList<QImage> PdfImages(const QString& file, int dpi, QString& complaints) {
  QTemporaryDir dir;
  QProcess p;
  p.start(QStringLiteral("pdftoppm"),
          {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"), file,
           dir.filePath(QStringLiteral("p"))});
  p.waitForFinished(120000);
  complaints += QString::fromUtf8(p.readAllStandardError());
  QList<QImage> pages;
  QStringList names =
      QDir(dir.path()).entryList({QStringLiteral("p-*.pgm")}, QDir::Files, QDir::Name);
  for (const QString& name : names) pages << QImage(dir.filePath(name));
  return pages;
}

QString PdfText(const QString& file) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
  p.waitForFinished(120000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// How many pixels of two grey images of one size differ by more than by
// levels of 255.
int Differing(const QImage& a, const QImage& b, int by) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y) {
    const uchar* ra = a.constScanLine(y);
    const uchar* rb = b.constScanLine(y);
    for (int x = 0; x < a.width(); ++x) n += std::abs(ra[x] - rb[x]) > by;
  }
  return n;
}

QPageLayout A4() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                     QPageLayout::Millimeter);
}

// The same pages written by Qt's own PDF writer, the reference for ours.
void WriteQtPdf(const kTReportSession& session, const QString& fileName) {
  QSaveFile file(fileName);
  QVERIFY(file.open(QIODevice::WriteOnly));
  {
    QPdfWriter writer(&file);
    writer.setResolution(600);
    writer.setPageLayout(A4());
    PrintPages(session, writer, 1, session.Log().TotalPages);
  }
  QVERIFY(file.commit());
}

// One page drawn by draw into our PDF file and into Qt's, both rendered by
// poppler at dpi; draw is given our file, or null for Qt's writer.
void DrawBoth(const std::function<void(QPainter&, kTPdfFile*)>& draw, int dpi, QImage& ours,
              QImage& qts) {
  QTemporaryDir dir;
  const QString oursFile = dir.filePath(QStringLiteral("ours.pdf"));
  const QString qtsFile = dir.filePath(QStringLiteral("qts.pdf"));
  {
    QFile file(oursFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    kTPdfFile pdf(file, 600, A4());
    QPainter p(&pdf);
    draw(p, &pdf);
    QVERIFY(p.end());
    QCOMPARE(pdf.Error(), QString());
  }
  {
    QPdfWriter writer(qtsFile);
    writer.setResolution(600);
    writer.setPageLayout(A4());
    QPainter p(&writer);
    draw(p, nullptr);
  }
  QString complaints;
  const QList<QImage> a = PdfImages(oursFile, dpi, complaints);
  const QList<QImage> b = PdfImages(qtsFile, dpi, complaints);
  QCOMPARE(complaints, QString());
  QCOMPARE(a.size(), 1);
  QCOMPARE(b.size(), 1);
  QCOMPARE(a[0].size(), b[0].size());
  ours = a[0];
  qts = b[0];
}

template <class T>
T* Child(QWidget& w, const char* name) {
  T* child = w.findChild<T*>(QString::fromLatin1(name));
  if (!child) qFatal("no child %s", name);
  return child;
}

}  // namespace

class RuntimeTest : public QObject {
  Q_OBJECT

 private slots:
  // The list holds the parts that have sheets, in the form's order.
  void partListOfARichDeclaration() {
    Document d("rich");
    TMyFormPreview preview(*d.session, true);
    preview.StartPreview();
    auto* list = Child<QComboBox>(preview, "ComboBox1");
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
    QCOMPARE(items,
             QStringList({QStringLiteral("Лист 01"), QStringLiteral("Лист 02"),
                          QStringLiteral("Приложение А"), QStringLiteral("Приложение Б (13%)"),
                          QStringLiteral("Приложение Б (6%)"), QStringLiteral("Приложение В"),
                          QStringLiteral("Приложение Е"), QStringLiteral("Приложение Ж"),
                          QStringLiteral("Приложение З"), QStringLiteral("Приложение И")}));
    QCOMPARE(list->currentIndex(), 0);
    QCOMPARE(Child<QLabel>(preview, "KolVoStranic")->text(), QStringLiteral("11"));
    QVERIFY(preview.isMaximized());
  }

  // A declaration with every appendix: the list holds all fourteen parts, and
  // choosing one shows its sheets, from its own first page, drawn.
  void everyAppendixListedAndShown() {
    Document d("every_appendix");
    const kTDanLog& log = d.session->Log();
    TMyFormPreview preview(*d.session, false);
    preview.resize(800, 1000);
    preview.StartPreview();
    auto* list = Child<QComboBox>(preview, "ComboBox1");
    auto* pages = Child<kTPagePreview>(preview, "QRPreview1");
    auto* page = Child<QLabel>(preview, "NomStranicy");
    QCOMPARE(list->count(), form::kPartCount);
    for (int part = 0; part < form::kPartCount; ++part) {
      QCOMPARE(list->itemText(part), QString::fromUtf8(form::PartListName(part)));
      // As the user picks it from the list.
      list->setCurrentIndex(part);
      emit list->activated(part);
      QCOMPARE(pages->PageCount(), form::PartSheetCount(log, part));
      QCOMPARE(page->text(), QString::number(form::PartFirstPage(log, part)));
      const QImage shot = pages->grab().toImage();
      bool ink = false;
      for (int y = 0; y < shot.height() && !ink; y += 2)
        for (int x = 0; x < shot.width() && !ink; x += 2) ink = qGray(shot.pixel(x, y)) < 64;
      QVERIFY2(ink, form::PartListName(part));
    }
    QCOMPARE(Child<QLabel>(preview, "KolVoStranic")->text(), QString::number(log.TotalPages));
  }

  void navigationAcrossParts() {
    Document d("rich");  // А on pages 3-4, Б (13 %) on 5
    TMyFormPreview preview(*d.session, false);
    preview.StartPreview();
    auto* list = Child<QComboBox>(preview, "ComboBox1");
    auto* first = Child<QPushButton>(preview, "Button1");
    auto* prev = Child<QPushButton>(preview, "Button2");
    auto* next = Child<QPushButton>(preview, "Button3");
    auto* last = Child<QPushButton>(preview, "Button4");
    auto* page = Child<QLabel>(preview, "NomStranicy");
    auto state = [&] {
      return QStringLiteral("%1 p%2 %3%4%5%6")
          .arg(list->currentText(), page->text())
          .arg(first->isEnabled())
          .arg(prev->isEnabled())
          .arg(next->isEnabled())
          .arg(last->isEnabled());
    };
    QCOMPARE(state(), QStringLiteral("Лист 01 p1 1111"));
    QTest::mouseClick(first, Qt::LeftButton);  // already on Sheet 01: nothing but itself off
    QCOMPARE(state(), QStringLiteral("Лист 01 p1 0111"));
    QTest::mouseClick(prev, Qt::LeftButton);  // no part before Sheet 01
    QCOMPARE(state(), QStringLiteral("Лист 01 p1 0011"));

    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(state(), QStringLiteral("Лист 02 p2 1111"));
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(state(), QStringLiteral("Приложение А p3 1111"));
    QTest::mouseClick(next, Qt::LeftButton);  // the second sheet of the same part
    QCOMPARE(state(), QStringLiteral("Приложение А p4 1111"));
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(state(), QStringLiteral("Приложение Б (13%) p5 1111"));
    // Back from the first page of a part: the first page of the part before.
    QTest::mouseClick(prev, Qt::LeftButton);
    QCOMPARE(state(), QStringLiteral("Приложение А p3 1111"));
    QTest::mouseClick(next, Qt::LeftButton);
    QTest::mouseClick(prev, Qt::LeftButton);  // inside the part
    QCOMPARE(state(), QStringLiteral("Приложение А p3 1111"));

    QTest::mouseClick(last, Qt::LeftButton);
    QCOMPARE(state(), QStringLiteral("Приложение И p11 1111"));
    QTest::mouseClick(last, Qt::LeftButton);  // already there
    QCOMPARE(state(), QStringLiteral("Приложение И p11 1110"));
    QTest::mouseClick(next, Qt::LeftButton);  // no further page anywhere
    QCOMPARE(state(), QStringLiteral("Приложение И p11 1100"));
    QTest::mouseClick(first, Qt::LeftButton);
    QCOMPARE(state(), QStringLiteral("Лист 01 p1 1111"));
    QCOMPARE(preview.FirstPageOfPart, 1);

    // Choosing from the list.
    list->setCurrentIndex(2);
    emit list->activated(2);
    QCOMPARE(state(), QStringLiteral("Приложение А p3 1111"));
    QCOMPARE(preview.FirstPageOfPart, 3);
  }

  // Every change of page shows the new page from its top, whichever button
  // or list entry made it.
  void eachNewPageFromItsTop() {
    Document d("rich");  // Sheet 01, 02, А on pages 3-4
    TMyFormPreview preview(*d.session, false);
    preview.resize(800, 600);
    preview.StartPreview();
    auto* view = Child<kTPagePreview>(preview, "QRPreview1");
    auto* list = Child<QComboBox>(preview, "ComboBox1");
    QScrollBar* bar = view->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);  // the page is taller than the window at its width
    const std::pair<const char*, std::function<void()>> moves[] = {
        {"next part",
         [&] { QTest::mouseClick(Child<QPushButton>(preview, "Button3"), Qt::LeftButton); }},
        {"list",
         [&] {
           list->setCurrentIndex(2);
           emit list->activated(2);
         }},
        {"next page of the part",
         [&] { QTest::mouseClick(Child<QPushButton>(preview, "Button3"), Qt::LeftButton); }},
        {"previous page of the part",
         [&] { QTest::mouseClick(Child<QPushButton>(preview, "Button2"), Qt::LeftButton); }},
        {"previous part",
         [&] { QTest::mouseClick(Child<QPushButton>(preview, "Button2"), Qt::LeftButton); }},
        {"last",
         [&] { QTest::mouseClick(Child<QPushButton>(preview, "Button4"), Qt::LeftButton); }},
        {"first",
         [&] { QTest::mouseClick(Child<QPushButton>(preview, "Button1"), Qt::LeftButton); }},
    };
    for (const auto& [name, move] : moves) {
      bar->setValue(bar->maximum() / 2);
      QVERIFY(bar->value() > 0);
      move();
      QVERIFY2(bar->value() == bar->minimum(), name);
    }
  }

  void printButtonFollowsTheMode() {
    Document d("male");
    for (bool allowed : {false, true}) {
      TMyFormPreview preview(*d.session, allowed);
      preview.StartPreview();
      QCOMPARE(Child<QPushButton>(preview, "Button5")->isEnabled(), allowed);
      QVERIFY(Child<QPushButton>(preview, "Button3")->isEnabled());
    }
  }

  void zoomAndClosing() {
    Document d("six_payers");
    TMyFormPreview preview(*d.session, true);
    preview.StartPreview();
    auto* width = Child<QRadioButton>(preview, "rbWidth");
    auto* height = Child<QRadioButton>(preview, "rbHeight");
    auto* r120 = Child<QRadioButton>(preview, "rb120");
    auto* view = Child<kTPagePreview>(preview, "QRPreview1");
    QVERIFY(width->isChecked());
    QCOMPARE(view->CurrentZoom(), kTPagePreview::Zoom::FitWidth);
    r120->click();
    QCOMPARE(view->CurrentZoom(), kTPagePreview::Zoom::Percent120);
    QVERIFY(qAbs(view->PixelsPerMm() - 1.2 * view->logicalDpiX() / 25.4) < 1e-9);
    height->click();
    QCOMPARE(view->CurrentZoom(), kTPagePreview::Zoom::FitPage);
    QVERIFY(view->PixelsPerMm() * 297 <= view->viewport()->height());
    // A change of part goes back to the page width.
    QTest::mouseClick(Child<QPushButton>(preview, "Button3"), Qt::LeftButton);
    QVERIFY(width->isChecked());
    QCOMPARE(view->CurrentZoom(), kTPagePreview::Zoom::FitWidth);

    QVERIFY(preview.isVisible());
    QTest::keyClick(&preview, Qt::Key_Escape);
    QVERIFY(!preview.isVisible());
    preview.show();
    QTest::mouseClick(Child<QPushButton>(preview, "Button7"), Qt::LeftButton);
    QVERIFY(!preview.isVisible());
  }

  // One job: every page of the declaration in one PDF, in page order.
  void pdfHasOnePagePerSheet() {
    QTemporaryDir dir;
    for (const char* fixture : {"rich", "six_payers", "male", "every_appendix"}) {
      Document d(fixture);
      const QString file = dir.filePath(QString::fromLatin1(fixture) + QStringLiteral(".pdf"));
      QCOMPARE(WritePdf(*d.session, file), d.session->Log().TotalPages);
      QCOMPARE(PdfPages(file), d.session->Log().TotalPages);
    }
    Document d("rich");
    const QString part = dir.filePath(QStringLiteral("part.pdf"));
    QCOMPARE(WritePdf(*d.session, part, 3, 5), 3);
    QCOMPARE(PdfPages(part), 3);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             WritePdf(*d.session, dir.filePath(QStringLiteral("no/such.pdf"))));
  }

  // Our PDF against Qt's own writer on the same pages: the same pages, the
  // same text for a reader to copy or search, and the same look when drawn.
  // The glyphs' outlines are the font's own in ours and Qt's re-encoding in
  // its, so their edges may differ by a shade; a text or line out of place
  // by a pixel, or a glyph missing, is hundreds of pixels.
  void pdfLooksAsQtsOwnWriterWouldHaveIt() {
    QTemporaryDir dir;
    for (const char* fixture : {"every_appendix", "rich"}) {
      Document d(fixture);
      const QString ours = dir.filePath(QStringLiteral("ours.pdf"));
      const QString qts = dir.filePath(QStringLiteral("qts.pdf"));
      WritePdf(*d.session, ours);
      WriteQtPdf(*d.session, qts);
      QCOMPARE(PdfText(ours), PdfText(qts));
      QString complaints;
      const QList<QImage> a = PdfImages(ours, 100, complaints);
      const QList<QImage> b = PdfImages(qts, 100, complaints);
      QCOMPARE(complaints, QString());
      QCOMPARE(a.size(), d.session->Log().TotalPages);
      QCOMPARE(b.size(), a.size());
      for (int i = 0; i < a.size(); ++i) {
        QCOMPARE(a[i].size(), b[i].size());
        const int differing = Differing(a[i], b[i], 96);
        if (differing > 100)
          QFAIL(qPrintable(QStringLiteral("%1 page %2: %3 pixels differ")
                               .arg(QLatin1String(fixture))
                               .arg(i + 1)
                               .arg(differing)));
      }
    }
  }

  // What the form does not draw but a painter may: curves, polygons, a
  // polyline, an image, a transform and a clip come out as Qt's writer draws
  // them.
  void pdfFileDrawsShapesAsQtsWriter() {
    const auto draw = [](QPainter& p) {
      p.fillRect(QRectF(0, 0, 4960, 7016), Qt::white);
      p.setPen(QPen(Qt::black, 12));
      p.setBrush(QColor(200, 30, 30));
      p.drawEllipse(QRectF(300, 300, 1200, 800));
      QPen dotted(QColor(0, 0, 160), 10, Qt::DotLine, Qt::FlatCap, Qt::MiterJoin);
      p.setPen(dotted);
      p.drawLine(QPointF(300, 1300), QPointF(4000, 1300));
      p.setPen(QPen(Qt::darkGreen, 20));
      p.setBrush(Qt::NoBrush);
      const QPointF zigzag[] = {{300, 1600}, {800, 2200}, {1300, 1600}, {1800, 2200}};
      p.drawPolyline(zigzag, 4);
      p.setBrush(Qt::gray);
      const QPointF triangle[] = {{2500, 1600}, {3500, 1600}, {3000, 2400}};
      p.drawPolygon(triangle, 3);
      QImage image(4, 2, QImage::Format_RGB32);
      image.fill(Qt::blue);
      image.setPixel(0, 0, qRgb(255, 255, 0));
      p.drawImage(QRectF(300, 2600, 800, 400), image);
      QImage clear(2, 1, QImage::Format_ARGB32);
      clear.setPixel(0, 0, qRgba(0, 0, 0, 0));
      clear.setPixel(1, 0, qRgb(200, 0, 0));
      p.drawImage(QRectF(1400, 2600, 800, 400), clear);
      p.save();
      p.translate(2000, 3000);
      p.scale(2, 3);
      p.setClipRect(QRectF(0, 0, 400, 200));
      p.setPen(QPen(Qt::black, 5));
      p.setBrush(Qt::yellow);
      p.drawRect(QRectF(-100, -100, 800, 500));
      p.restore();
      p.drawRect(QRectF(300, 4000, 3000, 1000));
    };
    QImage a, b;
    DrawBoth([&](QPainter& p, kTPdfFile*) { draw(p); }, 72, a, b);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(Differing(a, b, 48), 0);
    // The image the right way round: its yellow pixel at the top left (36,
    // 312 at 72 dpi, 24 dots a pixel), blue beside and below it.
    QVERIFY(qGray(a.pixel(45, 320)) > 200);
    QVERIFY(qGray(a.pixel(75, 320)) < 80);
    QVERIFY(qGray(a.pixel(45, 345)) < 80);
  }

  // A face with outlines other than TrueType's (here a CFF face) is not
  // embedded; its glyphs are drawn as filled outlines, where Qt's writer
  // draws them.
  void pdfFileDrawsOtherFacesAsOutlines() {
    const QString face =
        QStringLiteral("/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf");
    QRawFont font(face, 120);
    QVERIFY2(font.isValid(), "fonts-urw-base35 is not installed");
    QVERIFY(font.fontTable("glyf").isEmpty());
    const QList<quint32> glyphs = font.glyphIndexesForString(QStringLiteral("Шрифт Abc"));
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
    QList<QPointF> places;
    QPointF at(600, 1200);
    for (const QPointF& a : advances) {
      places << at;
      at += a;
    }
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes(glyphs);
    run.setPositions(places);
    QImage a, b;
    DrawBoth(
        [&](QPainter& p, kTPdfFile* pdf) {
          p.fillRect(QRectF(0, 0, 4960, 7016), Qt::white);
          if (pdf)
            pdf->DrawGlyphs(font, glyphs.constData(), places.constData(),
                            static_cast<int>(glyphs.size()), Qt::black, QTransform());
          else
            p.drawGlyphRun(QPointF(0, 0), run);
        },
        100, a, b);
    if (QTest::currentTestFailed()) return;
    // The text has ink, and where Qt puts it.
    int ink = 0;
    for (int y = 150; y < 210; ++y)
      for (int x = 90; x < 400; ++x) ink += qGray(a.pixel(x, y)) < 128;
    QVERIFY2(ink > 500, qPrintable(QString::number(ink)));
    QCOMPARE(Differing(a, b, 96), 0);
  }

  // A page drawn as its kind's template and then its own values looks
  // exactly as the page drawn whole: nothing the template leaves to the
  // page is covered by a later part of the template, nothing is drawn twice
  // or left out. The pages of every test declaration and of a longer one,
  // one job each, as a PDF is written; most pages use a template.
  void templatesDrawThePageAsItIs() {
    // An image that keeps templates as a PDF does: a template is drawn on
    // the white page, kept, and put back where the page draws it.
    struct TemplatedImage : QImage, kTTemplateTarget {
      using QImage::QImage;
      std::map<int, QImage> kept;
      int drawn = 0;
      bool open = false;
      void BeginTemplate(int) override { open = true; }
      void EndTemplate() override { open = false; }
      void DrawTemplate(int id) override {
        QVERIFY(!open);
        auto it = kept.find(id);
        if (it == kept.end()) it = kept.emplace(id, copy()).first;
        // Nothing else is on the page yet: the template over white paper.
        std::memcpy(bits(), it->second.constBits(), static_cast<size_t>(sizeInBytes()));
        ++drawn;
      }
    };
    constexpr double kDpi = 60;
    // Returns how many pages drew a template.
    const auto paintAll = [&](const char* name, const mTDeclaration& declaration) {
      const auto block = form_fixtures::ToBlock(declaration);
      kTReportSession session(block.data(), static_cast<uint32_t>(block.size()));
      const QImage blank = RenderPage(form::Page(), kDpi);
      TemplatedImage image(blank.size(), blank.format());
      QPainter painter(&image);
      kTFormPainter paint(painter, kTMmToDevice::FromDpi(kDpi));
      int pages = 0;
      for (int part = 0; part < form::kPartCount; ++part) {
        for (const form::Page& page : form::BuildPart(session.Context(), part)) {
          painter.fillRect(image.rect(), Qt::white);
          paint.Paint(page);
          ++pages;
          if (image != RenderPage(page, kDpi)) {
            QTest::qFail(qPrintable(QStringLiteral("%1 page %2 differs")
                                        .arg(QLatin1String(name))
                                        .arg(page.globalPage)),
                         __FILE__, __LINE__);
            return -1;
          }
        }
      }
      if (pages != session.Log().TotalPages) QTest::qFail("pages left out", __FILE__, __LINE__);
      return image.drawn;
    };
    for (const auto& c : form_fixtures::Cases()) {
      paintAll(c.name, c.make());
      if (QTest::currentTestFailed()) return;
    }
    // Eleven sheets of Appendix А among twenty pages: all but the first of
    // them draw a template.
    const int drawn = paintAll("rich 51", form_fixtures::MakeRich(51));
    QVERIFY2(drawn >= 10, qPrintable(QString::number(drawn)));
  }

  // The painter puts the characters into their cells: the first ИНН cell of
  // Sheet 01 has ink inside its border, an empty cell none.
  void paintedCellsHoldTheirCharacters() {
    Document d("male");
    const form::Page page = form::BuildSheet01(d.session->Context());
    const QImage image = RenderPage(page, 150);
    QCOMPARE(image.width(), 1240);
    const double px = 150 / 25.4;
    auto inkInside = [&](double x, double y) {
      int dark = 0;
      for (int iy = static_cast<int>((y + 0.8) * px); iy < static_cast<int>((y + 4.2) * px); ++iy)
        for (int ix = static_cast<int>((x + 0.8) * px); ix < static_cast<int>((x + 3.2) * px); ++ix)
          if (qGray(image.pixel(ix, iy)) < 128) ++dark;
      return dark;
    };
    const double inn = 33.5 + 10;             // the ИНН row of the declarant band
    QVERIFY(inkInside(32, inn) > 10);         // "7"
    QVERIFY(inkInside(192, 33.5 + 18) == 0);  // an empty surname cell
    // The sample picture is drawn too.
    QVERIFY(inkInside(18, 262.92 + 4.5) > 0);
  }

  // The painter lays a text out once and draws its glyphs wherever it
  // recurs: the pixels are those of Qt drawing the text itself there, at
  // places off the pixel grid, for a caption set in a box, and for glyphs
  // large enough to be filled as outlines.
  void textsLandWhereQtDrawsThem_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<double>("boxWidth");  // 0: at a point
    QTest::addColumn<double>("dpi");
    QTest::newRow("caption") << QStringLiteral("Фамилия, имя, отчество") << 9.0 << false << 0.0
                             << 150.0;
    QTest::newRow("digits and letters")
        << QStringLiteral("1.2.1. Сумма дохода: 12 345,67") << 8.0 << true << 0.0 << 96.0;
    QTest::newRow("box of three lines")
        << QStringLiteral(
               "1.2.2. Сумма дохода, не подлежащая налогообложению (равно значению "
               "п. 1.2.1, но не более 2000 руб.)")
        << 7.0 << false << 48.0 << 150.0;
    QTest::newRow("line break in a box")
        << QStringLiteral("Код\nстроки") << 8.0 << true << 30.0 << 150.0;
    QTest::newRow("outlines") << QStringLiteral("3-НДФЛ 01") << 30.0 << true << 0.0 << 300.0;
  }
  void textsLandWhereQtDrawsThem() {
    QFETCH(QString, text);
    QFETCH(double, size);
    QFETCH(bool, bold);
    QFETCH(double, boxWidth);
    QFETCH(double, dpi);
    form::Item it;
    it.kind = form::ItemKind::Text;
    it.x = 20.37;
    it.y = 40.81;
    it.w = boxWidth;
    it.h = boxWidth > 0 ? 20 : 0;
    it.font.size = size;
    it.font.bold = bold;
    it.text = cp1251::FromUtf8(text.toStdString());
    form::Page page;
    page.items = {it, it};
    page.items[1].y += 30;

    const kTMmToDevice mm = kTMmToDevice::FromDpi(dpi);
    auto blank = [&] {
      QImage image(static_cast<int>(std::lround(mm(form::kPageWidth))),
                   static_cast<int>(std::lround(mm(form::kPageHeight))), QImage::Format_RGB32);
      image.fill(Qt::white);
      return image;
    };
    auto byQt = [&](QPainter& p, const form::Item& item) {
      p.setRenderHint(QPainter::Antialiasing, true);
      p.setRenderHint(QPainter::TextAntialiasing, true);
      const QFont font = FormFont(item.font, mm);
      p.setFont(font);
      p.setPen(Qt::black);
      if (item.w > 0)
        p.drawText(mm.Rect(item.x, item.y, item.w, item.h),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextDontClip, text);
      else
        p.drawText(QPointF(mm(item.x), mm(item.y) + QFontMetricsF(font).ascent()), text);
    };

    // The second item draws what the first laid out.
    QImage painted = blank();
    {
      QPainter p(&painted);
      paintPage(page, p, mm);
    }
    QImage expected = blank();
    {
      QPainter p(&expected);
      for (const form::Item& item : page.items) byQt(p, item);
    }
    QVERIFY(painted != blank());
    QCOMPARE(painted, expected);
  }

  void fileOutAnswers() {
    QTemporaryDir dir;
    const auto block = form_fixtures::ToBlock(form_fixtures::Make("male"));
    QStringList shown;
    int asked = 0;
    kTFileOutPrompts prompts;
    prompts.showMessage = [&](QWidget*, const QString& m) { shown << m; };
    prompts.chooseDirectory = [&](QWidget*) -> std::optional<QString> {
      ++asked;
      return std::nullopt;
    };
    QCOMPARE(RunFileOut(nullptr, block.data(), static_cast<uint32_t>(block.size()), prompts),
             false);
    QCOMPARE(shown, QStringList({QStringLiteral("Директория не выбрана. ")}));

    prompts.chooseDirectory = [&](QWidget*) -> std::optional<QString> {
      ++asked;
      return dir.path();
    };
    shown.clear();
    QCOMPARE(RunFileOut(nullptr, block.data(), static_cast<uint32_t>(block.size()), prompts), true);
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].startsWith(QStringLiteral("Сформирован файл ")), qPrintable(shown[0]));
    QCOMPARE(asked, 2);

    // Nothing to export: said without asking for a directory.
    mTDeclaration empty(37726);
    const auto none = form_fixtures::ToBlock(empty);
    shown.clear();
    QCOMPARE(RunFileOut(nullptr, none.data(), static_cast<uint32_t>(none.size()), prompts), true);
    QCOMPARE(shown, QStringList({QStringLiteral("Отсутствуют данные для выгрузки.")}));
    QCOMPARE(asked, 2);
  }
};

QTEST_MAIN(RuntimeTest)
#include "runtime_test.moc"
