// The PDF that fisblank writes, read by the programs people open it with:
// qpdf finds nothing wrong in its structure; poppler, MuPDF and Ghostscript
// draw page 1 without a complaint and as fisblank draws it into an image;
// the text a reader copies is the text of the page's cells and captions;
// every font is embedded, cut down to the glyphs used and tells the
// characters its glyphs stand for. Over the seven test declarations, page 1
// of each, which keeps the run short.

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

namespace {

const char* const kDeclarations[] = {"every_appendix", "female",     "foreigner",  "male",
                                     "rich",           "six_payers", "social_only"};

// How page 1 is compared. fisblank draws its image at the resolution the PDF
// is laid out for (text is laid out for its device, and glyph advances at
// 100 dpi are not those at 600), and that image is brought down to the
// renderers' resolution by averaging, which smooths edges as they do. Then
// the share of pixels with no neighbour within half the grey
// scale: renderers smooth the edges of glyphs and lines their own way, a
// few pixels each; a text, a line or a frame missing or out of place is
// thousands.
constexpr int kPdfDpi = 600;
constexpr int kDpi = 150;
constexpr int kLevels = 128;
constexpr double kBudget = 0.004;

// The image averaged over squares of by x by pixels, in grey.
QImage Reduced(const QImage& image, int by) {
  const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
  QImage out(grey.width() / by, grey.height() / by, QImage::Format_Grayscale8);
  for (int y = 0; y < out.height(); ++y) {
    uchar* row = out.scanLine(y);
    for (int x = 0; x < out.width(); ++x) {
      int sum = 0;
      for (int dy = 0; dy < by; ++dy) {
        const uchar* in = grey.constScanLine(y * by + dy) + x * by;
        for (int dx = 0; dx < by; ++dx) sum += in[dx];
      }
      row[x] = static_cast<uchar>((sum + by * by / 2) / (by * by));
    }
  }
  return out;
}

struct Run {
  int code = -1;
  QString out, err;
};

Run Start(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  Run r;
  if (!p.waitForFinished(120000)) {
    r.err = program + QStringLiteral(" did not run: ") + p.errorString();
    return r;
  }
  r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = QString::fromUtf8(p.readAllStandardOutput());
  r.err = QString::fromUtf8(p.readAllStandardError());
  return r;
}

QString Fixture(const char* name) {
  return QStringLiteral(FISNAR_TEST_DATA "/form/") + QLatin1String(name) +
         QStringLiteral("/decl.dcl");
}

// Pixels of one grey image with no pixel within one of its place in the
// other that is within kLevels of it, both ways, over the part both cover
// (renderers round the page's size their own way). A glyph or line edge
// that one renderer puts half a pixel from another's still matches; ink
// that is missing or added does not.
int Unmatched(const QImage& a, const QImage& b) {
  const int w = std::min(a.width(), b.width()), h = std::min(a.height(), b.height());
  int n = 0;
  for (int y = 0; y < h; ++y) {
    const uchar* ra = a.constScanLine(y);
    for (int x = 0; x < w; ++x) {
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy) {
        if (y + dy < 0 || y + dy >= h) continue;
        const uchar* rb = b.constScanLine(y + dy);
        for (int dx = -1; dx <= 1 && !near; ++dx)
          near = x + dx >= 0 && x + dx < w && std::abs(ra[x] - rb[x + dx]) <= kLevels;
      }
      n += !near;
    }
  }
  return n;
}

int Differing(const QImage& a, const QImage& b) {
  const QImage ga = a.convertToFormat(QImage::Format_Grayscale8);
  const QImage gb = b.convertToFormat(QImage::Format_Grayscale8);
  return Unmatched(ga, gb) + Unmatched(gb, ga);
}

// The characters of a text, spaces left out, in order: what a reader's
// copy of a page must hold, whatever order and spacing it puts them in.
QString Letters(const QString& text) {
  QString out;
  for (QChar c : text)
    if (!c.isSpace()) out.push_back(c);
  std::sort(out.begin(), out.end());
  return out;
}

// The texts of the page's cells and captions, from fisblank's list of its
// items: the last quoted text of each line.
QString ItemTexts(const QString& items) {
  QString all;
  static const QRegularExpression quoted(QStringLiteral("\"((?:[^\"\\\\]|\\\\.)*)\"\\s*$"));
  for (const QString& line : items.split(QLatin1Char('\n'))) {
    if (!line.startsWith(QLatin1String("cell")) && !line.startsWith(QLatin1String("text")))
      continue;
    const QRegularExpressionMatch m = quoted.match(line);
    if (!m.hasMatch()) continue;
    QString t = m.captured(1);
    t.replace(QLatin1String("\\n"), QLatin1String(" "));
    t.replace(QLatin1String("\\\""), QLatin1String("\""));
    t.replace(QLatin1String("\\\\"), QLatin1String("\\"));
    all += t + QLatin1Char(' ');
  }
  return all;
}

}  // namespace

class PdfViewersTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // fisblank's image of a page at 600 dpi is larger than Qt reads by default.
    QImageReader::setAllocationLimit(512);
    for (const char* tool : {"qpdf", "pdftoppm", "mutool", "gs", "pdftotext", "pdffonts"})
      QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(),
               qPrintable(QStringLiteral("%1 is not installed (scripts/setup-debian.sh)")
                              .arg(QLatin1String(tool))));
  }

  void data() {
    QTest::addColumn<QString>("declaration");
    for (const char* name : kDeclarations) QTest::newRow(name) << QString::fromLatin1(name);
  }

  void readByEveryViewer_data() { data(); }
  void readByEveryViewer() {
    QFETCH(QString, declaration);
    const QString dcl = Fixture(declaration.toLatin1().constData());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("form.pdf"));
    const QString fisblank = QStringLiteral(FISBLANK);

    Run r = Start(fisblank, {QStringLiteral("pdf"), dcl, QStringLiteral("-o"), pdf});
    QVERIFY2(r.code == 0, qPrintable(r.err));

    // The structure: cross-references, streams, the page tree.
    r = Start(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    QVERIFY2(r.code == 0 && r.err.isEmpty() && !r.out.contains(QLatin1String("WARNING")),
             qPrintable(r.out + r.err));

    // The fonts: embedded, subset, with the characters of their glyphs.
    r = Start(QStringLiteral("pdffonts"), {pdf});
    QCOMPARE(r.code, 0);
    const QStringList rows = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    QVERIFY2(!rows.isEmpty(), qPrintable(r.out));
    for (const QString& row : rows) {
      const QStringList cols = row.split(QLatin1Char(' '), Qt::SkipEmptyParts);
      QVERIFY2(cols.size() >= 7, qPrintable(row));
      // name ... emb sub uni object generation
      QVERIFY2(QRegularExpression(QStringLiteral("^[A-Z]{6}\\+")).match(cols[0]).hasMatch(),
               qPrintable(row));
      QVERIFY2(cols[cols.size() - 5] == QLatin1String("yes") &&
                   cols[cols.size() - 4] == QLatin1String("yes") &&
                   cols[cols.size() - 3] == QLatin1String("yes"),
               qPrintable(row));
    }

    // The text a reader copies: every character of the page's cells and
    // captions.
    r = Start(fisblank,
              {QStringLiteral("items"), dcl, QStringLiteral("--page"), QStringLiteral("1")});
    QCOMPARE(r.code, 0);
    const QString items = r.out;
    r = Start(QStringLiteral("pdftotext"),
              {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
               pdf, QStringLiteral("-")});
    QVERIFY2(r.code == 0 && r.err.isEmpty(), qPrintable(r.err));
    const QString copied = Letters(r.out), cells = Letters(ItemTexts(items));
    // Each at least as often as the page's items hold it: the sample
    // picture of Sheet 01 adds characters of its own.
    int missing = 0;
    QString which;
    for (qsizetype i = 0, k = 0; i < cells.size(); ++i) {
      while (k < copied.size() && copied[k] < cells[i]) ++k;
      if (k < copied.size() && copied[k] == cells[i]) {
        ++k;
      } else {
        ++missing;
        which.push_back(cells[i]);
      }
    }
    QVERIFY2(missing == 0, qPrintable(QStringLiteral("not in the text: ") + which));

    // Page 1 as the three renderers draw it, against fisblank's own image.
    const QString png = dir.filePath(QStringLiteral("page1.png"));
    r = Start(fisblank,
              {QStringLiteral("png"), dcl, QStringLiteral("--page"), QStringLiteral("1"),
               QStringLiteral("-o"), png, QStringLiteral("--dpi"), QString::number(kPdfDpi)});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    const QImage reference = Reduced(QImage(png), kPdfDpi / kDpi);
    QVERIFY(!reference.isNull());

    const QString dpi = QString::number(kDpi);
    struct Renderer {
      const char* name;
      QString program;
      QStringList args;
      QString image;
    };
    const Renderer renderers[] = {
        {"poppler",
         QStringLiteral("pdftoppm"),
         {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
          QStringLiteral("-singlefile"), QStringLiteral("-gray"), QStringLiteral("-r"), dpi, pdf,
          dir.filePath(QStringLiteral("poppler"))},
         dir.filePath(QStringLiteral("poppler.pgm"))},
        {"mupdf",
         QStringLiteral("mutool"),
         {QStringLiteral("draw"), QStringLiteral("-q"), QStringLiteral("-N"), QStringLiteral("-c"),
          QStringLiteral("gray"), QStringLiteral("-r"), dpi, QStringLiteral("-o"),
          dir.filePath(QStringLiteral("mupdf.pgm")), pdf, QStringLiteral("1")},
         dir.filePath(QStringLiteral("mupdf.pgm"))},
        {"ghostscript",
         QStringLiteral("gs"),
         {QStringLiteral("-q"), QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"),
          QStringLiteral("-dNOPAUSE"), QStringLiteral("-sDEVICE=pgmraw"),
          QStringLiteral("-r") + dpi, QStringLiteral("-dTextAlphaBits=4"),
          QStringLiteral("-dGraphicsAlphaBits=4"), QStringLiteral("-dFirstPage=1"),
          QStringLiteral("-dLastPage=1"),
          QStringLiteral("-sOutputFile=") + dir.filePath(QStringLiteral("gs.pgm")), pdf},
         dir.filePath(QStringLiteral("gs.pgm"))},
    };
    for (const Renderer& renderer : renderers) {
      r = Start(renderer.program, renderer.args);
      const QString what = QLatin1String(renderer.name) + QStringLiteral(": ");
      QVERIFY2(r.code == 0 && r.err.trimmed().isEmpty() && r.out.trimmed().isEmpty(),
               qPrintable(what + r.out + r.err));
      const QImage drawn(renderer.image);
      QVERIFY2(!drawn.isNull(), qPrintable(what + QStringLiteral("no image")));
      QVERIFY2(std::abs(drawn.width() - reference.width()) <= 2 &&
                   std::abs(drawn.height() - reference.height()) <= 2,
               qPrintable(what + QStringLiteral("%1x%2").arg(drawn.width()).arg(drawn.height())));
      const int differing = Differing(drawn, reference);
      const int budget = static_cast<int>(kBudget * reference.width() * reference.height());
      qInfo("%s %s: %d pixels differ", qPrintable(declaration), renderer.name, differing);
      QVERIFY2(
          differing <= budget,
          qPrintable(what +
                     QStringLiteral("%1 pixels differ, %2 allowed").arg(differing).arg(budget)));
    }
  }
};

QTEST_GUILESS_MAIN(PdfViewersTest)
#include "pdf_viewers_test.moc"
