// Every text of every page of the golden declarations (tests/data/form/*)
// stands clear of the cells, lines, frame borders and other texts of its
// page, as the painter lays it out for the printer and the PDF. A caption
// that a cell row covers, or that crosses a grey bar's border, fails here with
// its page and text, whatever part of the form it is on.

#include <QFontMetricsF>
#include <QRectF>
#include <QTextLayout>
#include <QtTest>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/cp1251.h"
#include "report/form/sheets.h"
#include "report/model/dan_log.h"
#include "report/model/svod_sum.h"
#include "report/runtime/paint_page.h"

namespace {

namespace fs = std::filesystem;

// The printer's and the PDF writer's resolution.
const kTMmToDevice kMm = kTMmToDevice::FromDpi(600);
// Ink that reaches into a border by less than this (a descender grazing a
// cell's edge, in device units: 0.1 mm) is not seen on paper.
const double kGraze = kMm(0.1);

QString Text(const std::string& cp1251Text) {
  return QString::fromStdString(cp1251::ToUtf8(cp1251Text));
}

// What stands on a page: the ink of texts, and what a text must not touch.
struct Shape {
  QRectF box;  // device units
  size_t item;
  bool text;
  // An area a text may lie wholly inside (a cross in its box, a caption on a
  // grey area) but must not cross the edge of.
  bool area = false;
};

double PenWidth(const form::Item& it) {
  if (it.penStyle == form::PenStyle::None || it.pen <= 0) return 0;
  return std::max(1.0, kMm(it.pen * form::kPixel));
}

// The inked boxes of a text item, one per line, placed by the painter's rules
// (centring, a caption in a grey bar, a mark after the caption before it, a
// word-wrapped box). Returns the right edge the painter records for `after`.
double TextInk(const form::Item& it, const std::vector<double>& rightEdges,
               std::vector<QRectF>& ink) {
  const QFont font = FormFont(it.font, kMm);
  const QFontMetricsF fm(font);
  const QString text = Text(it.text);
  if (it.w > 0 && it.h > 0) {
    // The lines as QPainter::drawText breaks them in a word-wrapped box.
    const QRectF box = kMm.Rect(it.x, it.y, it.w, it.h);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    double height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(box.width());
      height = std::ceil(height + fm.leading());
      const QString part = text.mid(line.textStart(), line.textLength());
      const QRectF tight = fm.tightBoundingRect(part);
      if (!tight.isEmpty())
        ink.push_back(tight.translated(box.left() + line.naturalTextRect().left(),
                                       box.top() + height + line.ascent()));
      height += line.height();
    }
    layout.endLayout();
    return box.right();
  }
  const double width = fm.horizontalAdvance(text);
  double x = kMm(it.x);
  if (it.after >= 0 && static_cast<size_t>(it.after) < rightEdges.size())
    x = rightEdges[static_cast<size_t>(it.after)] + kMm(it.x);
  if (it.centreWidth > 0 && width < kMm(it.centreWidth))
    x = kMm(it.centreLeft) + (kMm(it.centreWidth) - width) / 2;
  double y = kMm(it.y);
  if (it.barHeight > 0) y = std::round(kMm(it.barTop - 1) + (kMm(it.barHeight) - fm.height()) / 2);
  const QRectF tight = fm.tightBoundingRect(text);
  if (!tight.isEmpty()) ink.push_back(tight.translated(x, y + fm.ascent()));
  return x + width;
}

// A stroke from (x1, y1) to (x2, y2) of the given width, as a box.
QRectF Stroke(double x1, double y1, double x2, double y2, double width) {
  return QRectF(QPointF(std::min(x1, x2), std::min(y1, y2)),
                QPointF(std::max(x1, x2), std::max(y1, y2)))
      .adjusted(-width / 2, -width / 2, width / 2, width / 2);
}

std::vector<Shape> Shapes(const form::Page& page) {
  std::vector<Shape> shapes;
  std::vector<double> rightEdges(page.items.size(), 0.0);
  for (size_t i = 0; i < page.items.size(); ++i) {
    const form::Item& it = page.items[i];
    const double pen = PenWidth(it);
    const QRectF box = kMm.Rect(it.x, it.y, it.w, it.h);
    switch (it.kind) {
      case form::ItemKind::Text: {
        std::vector<QRectF> ink;
        rightEdges[i] = TextInk(it, rightEdges, ink);
        for (const QRectF& r : ink) shapes.push_back({r, i, true});
        break;
      }
      case form::ItemKind::Line:
        if (pen > 0)
          shapes.push_back({Stroke(box.left(), box.top(), box.left() + box.width(),
                                   box.top() + box.height(), pen),
                            i, false});
        break;
      case form::ItemKind::Cell:
      case form::ItemKind::Rect:
        if (pen > 0) {
          // A frame or a cell: its four borders. A caption inside a frame, as
          // on a grey bar, or a cross in its box is where it belongs.
          shapes.push_back({Stroke(box.left(), box.top(), box.right(), box.top(), pen), i, false});
          shapes.push_back(
              {Stroke(box.left(), box.bottom(), box.right(), box.bottom(), pen), i, false});
          shapes.push_back({Stroke(box.left(), box.top(), box.left(), box.bottom(), pen), i, false});
          shapes.push_back(
              {Stroke(box.right(), box.top(), box.right(), box.bottom(), pen), i, false});
        } else if (it.fill != form::Fill::None) {
          shapes.push_back({box, i, false, true});  // a grey area, a divider between cells
        }
        break;
      case form::ItemKind::Image:
        break;  // the sample picture is a drawing of its own
    }
  }
  return shapes;
}

std::string Describe(const form::Page& page, size_t index) {
  const form::Item& it = page.items[index];
  std::ostringstream s;
  s.setf(std::ios::fixed);
  s.precision(2);
  const char* kinds[] = {"rect", "line", "cell", "text", "image"};
  s << kinds[static_cast<int>(it.kind)] << " #" << index << " x=" << it.x << " y=" << it.y;
  if (it.kind == form::ItemKind::Text) s << " \"" << cp1251::ToUtf8(it.text) << "\"";
  return s.str();
}

// How far two shapes overlap, in mm, so a fault shows how much to move.
std::string Overlap(const QRectF& common) {
  std::ostringstream s;
  s.setf(std::ios::fixed);
  s.precision(2);
  s << common.width() / kMm(1) << " x " << common.height() / kMm(1) << " mm";
  return s.str();
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

class LayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void textsStandClearOnEveryGoldenPage() {
    int cases = 0, pages = 0;
    QStringList faults;
    for (const auto& entry : fs::directory_iterator(fs::path(FISNAR_TEST_DATA) / "form")) {
      const std::string bytes = ReadFile(entry.path() / "decl.dcl");
      if (bytes.empty()) continue;
      ++cases;
      auto log = kTDanLog::Build(reinterpret_cast<const uint8_t*>(bytes.data()),
                                 static_cast<uint32_t>(bytes.size()));
      kTSvodSum sums;
      QVERIFY(sums.Compute(*log));
      const form::FormContext ctx{*log, sums};
      for (int part = 0; part < form::kPartCount; ++part) {
        for (const form::Page& page : form::BuildPart(ctx, part)) {
          ++pages;
          const std::vector<Shape> shapes = Shapes(page);
          for (size_t a = 0; a < shapes.size(); ++a) {
            if (!shapes[a].text) continue;
            for (size_t b = 0; b < shapes.size(); ++b) {
              if (shapes[b].item == shapes[a].item || (shapes[b].text && b < a)) continue;
              const QRectF common = shapes[a].box.intersected(shapes[b].box);
              if (common.width() <= kGraze || common.height() <= kGraze) continue;
              if (shapes[b].area && shapes[b].box.contains(shapes[a].box)) continue;
              faults << QString::fromStdString(entry.path().filename().string() + " page " +
                                               std::to_string(page.globalPage) + " (" +
                                               form::PartListName(part) + "): " +
                                               Describe(page, shapes[a].item) + " touches " +
                                               Describe(page, shapes[b].item) + " by " +
                                               Overlap(common));
            }
          }
        }
      }
    }
    QVERIFY(cases >= 7);
    QVERIFY(pages >= 40);
    faults.removeDuplicates();
    for (const QString& f : faults) qInfo("%s", qPrintable(f));
    QVERIFY2(faults.isEmpty(), qPrintable(QString::number(faults.size()) +
                                          QStringLiteral(" texts touch something, listed above")));
  }
};

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
