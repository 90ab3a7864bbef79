#include "report/runtime/paint_page.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QRawFont>
#include <QString>
#include <QStringList>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/cp1251.h"
#include "report/form/sample_picture.h"
#include "report/runtime/sheet_templates.h"

namespace {

QColor FillColour(form::Fill fill) {
  switch (fill) {
    case form::Fill::White:
      return Qt::white;
    case form::Fill::Grey:
      return QColor(0xC0, 0xC0, 0xC0);  // the blank's button-face grey
    case form::Fill::Black:
      return Qt::black;
    case form::Fill::None:
      break;
  }
  return Qt::transparent;
}

// The characters of Windows-1251 in UTF-16, so a text becomes a QString
// without going through UTF-8; kNone for a byte the code page leaves out.
constexpr char16_t kNone = 0xFFFF;
const std::array<char16_t, 256>& Cp1251Table() {
  static const std::array<char16_t, 256> table = [] {
    std::array<char16_t, 256> t{};
    for (int b = 0; b < 256; ++b) {
      const std::string one(1, static_cast<char>(b));
      const QString u = QString::fromStdString(cp1251::ToUtf8(one));
      t[static_cast<size_t>(b)] = u.isEmpty() ? kNone : u.at(0).unicode();
    }
    return t;
  }();
  return table;
}

QString Text(const std::string& cp1251Text) {
  const auto& table = Cp1251Table();
  QString out(static_cast<qsizetype>(cp1251Text.size()), Qt::Uninitialized);
  char16_t* d = reinterpret_cast<char16_t*>(out.data());
  for (unsigned char c : cp1251Text)
    if (table[c] != kNone) *d++ = table[c];
  out.truncate(d - reinterpret_cast<char16_t*>(out.data()));
  return out;
}

// Qt places glyphs on a grid of 1/64 device unit, cutting a position towards
// zero. A text laid out once is placed at its origin on that grid plus its
// glyphs' offsets (whole 64ths), which lands every glyph exactly where
// drawing the text there would.
double OnGlyphGrid(double v) {
  return std::trunc(v * 64) / 64;
}

}  // namespace

// What the pages of a job share. A form uses a handful of fonts and the same
// captions on every sheet: each font is made and measured once; each text is
// converted, measured and laid out into glyphs once per font, then drawn as
// those glyphs wherever it recurs; each pen and brush is made once, so that
// the painter sees the very same pen or brush again and does not restate it
// (a PDF would write it out again for every item).
struct kTFormPainter::Cache {
  // Glyphs of one font file, at offsets from the text's origin; drawn as
  // they are, a script item of the text at a time, as drawing the text would.
  struct Run {
    QGlyphRun glyphs;  // the font and the glyph indexes; the places are set when drawn
    std::vector<quint32> indexes;
    std::vector<QPointF> at;
  };
  struct Shaped {
    QString text;
    double width = -1;  // device units; measured when first needed
    bool laidOut = false;
    std::vector<Run> runs;
  };
  struct Face {
    form::FontSpec spec;
    QFont font;
    QFontMetricsF metrics;
    double ascent;
    double height;
    double leading = -1;  // between a box's lines, on the device; found when first needed
    std::unordered_map<std::string, Shaped> texts;  // on one line, from the baseline
    std::unordered_map<std::string, Shaped> boxes;  // word-wrapped, from the box's corner
  };
  std::vector<std::unique_ptr<Face>> faces;
  const QPaintDevice* device = nullptr;
  kTGlyphTarget* glyphTarget = nullptr;        // the device, when it takes glyphs itself
  kTTemplateTarget* templateTarget = nullptr;  // the device, when it keeps templates
  kTSheetTemplates templates;
  std::vector<uint8_t> own;     // the parts of a page's items its template leaves to it
  std::vector<QPointF> places;  // a run's glyph places while it is drawn

  // Pens by designer pixels and style after the texts' black and white and
  // no pen; the brushes by fill.
  struct PenKey {
    int pixels;
    form::PenStyle style;
  };
  static constexpr int kBlackText = 0;
  static constexpr int kWhiteText = 1;
  static constexpr int kNoPen = 2;
  std::vector<PenKey> penKeys{
      {0, form::PenStyle::Solid}, {0, form::PenStyle::Solid}, {0, form::PenStyle::None}};
  std::vector<QPen> pens{QPen(Qt::black), QPen(Qt::white), QPen(Qt::NoPen)};
  std::array<QBrush, 4> brushes{QBrush(Qt::NoBrush), QBrush(FillColour(form::Fill::White)),
                                QBrush(FillColour(form::Fill::Grey)),
                                QBrush(FillColour(form::Fill::Black))};
  int pen = -1;  // the painter's pen when set here, else -1

  Face& FaceOf(const form::FontSpec& spec, const kTMmToDevice& mm) {
    for (auto& f : faces)
      if (f->spec.role == spec.role && f->spec.size == spec.size && f->spec.bold == spec.bold &&
          f->spec.italic == spec.italic)
        return *f;
    const QFont font = FormFont(spec, mm);
    const QFontMetricsF fm(font);
    faces.push_back(
        std::unique_ptr<Face>(new Face{spec, font, fm, fm.ascent(), fm.height(), -1, {}, {}}));
    return *faces.back();
  }

  static Shaped& ShapedOf(Face& face, const std::string& text) {
    auto [it, added] = face.texts.try_emplace(text);
    if (added) it->second.text = Text(text);
    return it->second;
  }

  static double Width(Face& face, Shaped& s) {
    if (s.width < 0) s.width = face.metrics.horizontalAdvance(s.text);
    return s.width;
  }

  // The item's pen at the scale of the device.
  int PenOf(const form::Item& it, const kTMmToDevice& mm) {
    if (it.penStyle == form::PenStyle::None || it.pen <= 0) return kNoPen;
    for (size_t i = kNoPen + 1; i < penKeys.size(); ++i)
      if (penKeys[i].pixels == it.pen && penKeys[i].style == it.penStyle)
        return static_cast<int>(i);
    QPen p(Qt::black);
    // A designer pixel never thinner than one device pixel, so thin lines
    // survive the preview's small zooms.
    p.setWidthF(std::max(1.0, mm(it.pen * form::kPixel)));
    p.setStyle(it.penStyle == form::PenStyle::Dotted ? Qt::DotLine : Qt::SolidLine);
    p.setCapStyle(Qt::FlatCap);
    p.setJoinStyle(Qt::MiterJoin);
    penKeys.push_back({it.pen, it.penStyle});
    pens.push_back(p);
    return static_cast<int>(pens.size() - 1);
  }

  void UsePen(QPainter& p, int i) {
    if (pen == i) return;
    p.setPen(pens[static_cast<size_t>(i)]);
    pen = i;
  }

  // Glyphs take only the colour of the pen: a solid pen of the text's
  // colour already set (a cell's border) serves as well as the text's own,
  // and the pen is not changed back and forth between a cell and its
  // character.
  void UseTextPen(QPainter& p, int textPen) {
    if (pen >= 0 && pens[static_cast<size_t>(pen)].style() == Qt::SolidLine &&
        pens[static_cast<size_t>(pen)].color() == pens[static_cast<size_t>(textPen)].color())
      return;
    UsePen(p, textPen);
  }

  static void AddRuns(Shaped& s, const QTextLine& line, double originY) {
    for (const QGlyphRun& g : line.glyphRuns()) {
      const QList<quint32> indexes = g.glyphIndexes();
      if (indexes.isEmpty()) continue;
      Run run;
      run.glyphs.setRawFont(g.rawFont());
      run.indexes.assign(indexes.begin(), indexes.end());
      for (const QPointF& at : g.positions()) run.at.emplace_back(at.x(), at.y() - originY);
      s.runs.push_back(std::move(run));
    }
  }

  // The text on one line, shaped as drawing it at a point shapes it.
  void LayOutLine(Face& face, Shaped& s) const {
    s.laidOut = true;
    if (s.text.isEmpty()) return;
    QTextLayout layout(s.text, face.font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (line.isValid()) AddRuns(s, line, line.ascent());
  }

  // The text word-wrapped into a box of the given width, its lines set as
  // the painter sets a box's lines: each on a whole device unit, a leading
  // apart, line breaks kept, tabs as spaces.
  Shaped& Box(Face& face, const std::string& text, double width) const {
    std::string key = text;
    key.push_back('\0');
    key.append(reinterpret_cast<const char*>(&width), sizeof width);
    auto [it, added] = face.boxes.try_emplace(std::move(key));
    Shaped& s = it->second;
    if (!added) return s;
    s.laidOut = true;
    s.text = Text(text);
    if (s.text.isEmpty()) return s;
    QString t = s.text;
    for (QChar& c : t) {
      if (c == u'\n')
        c = QChar::LineSeparator;
      else if (c == u'\r' || c == u'\t')
        c = u' ';
    }
    QTextLayout layout(t, face.font, device);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    if (face.leading < 0) face.leading = QFontMetricsF(face.font, device).leading();
    const double leading = face.leading;
    double height = -leading;
    std::vector<QTextLine> lines;
    layout.beginLayout();
    for (;;) {
      QTextLine l = layout.createLine();
      if (!l.isValid()) break;
      l.setLineWidth(std::max(0.0, width));
      height += leading;
      height = std::ceil(height);
      l.setPosition(QPointF(0, height));
      height += l.ascent() + l.descent();
      lines.push_back(l);
    }
    layout.endLayout();
    for (const QTextLine& l : lines) AddRuns(s, l, 0);
    return s;
  }

  // Draws the text's glyphs with its origin at (x, y).
  void Draw(QPainter& p, Shaped& s, int textPen, double x, double y) {
    if (s.runs.empty()) return;
    UseTextPen(p, textPen);
    const double gx = OnGlyphGrid(x), gy = OnGlyphGrid(y);
    for (Run& run : s.runs) {
      places.clear();
      for (const QPointF& at : run.at) places.emplace_back(gx + at.x(), gy + at.y());
      if (glyphTarget) {
        glyphTarget->DrawGlyphs(run.glyphs.rawFont(), run.indexes.data(), places.data(),
                                static_cast<int>(places.size()),
                                pens[static_cast<size_t>(textPen)].color(), p.combinedTransform());
        continue;
      }
      run.glyphs.setRawData(run.indexes.data(), places.data(), static_cast<int>(places.size()));
      p.drawGlyphRun(QPointF(0, 0), run.glyphs);
    }
  }
};

namespace {

using Cache = kTFormPainter::Cache;

void PaintRect(QPainter& p, Cache& cache, const form::Item& it, const kTMmToDevice& mm) {
  cache.UsePen(p, cache.PenOf(it, mm));
  p.setBrush(cache.brushes[static_cast<size_t>(it.fill)]);
  p.drawRect(mm.Rect(it.x, it.y, it.w, it.h));
}

void PaintCell(QPainter& p, Cache& cache, const form::Item& it, const kTMmToDevice& mm,
               uint8_t parts) {
  if (parts & kTSheetTemplates::kBox) PaintRect(p, cache, it, mm);
  if (!(parts & kTSheetTemplates::kChar) || it.text.empty() || it.text == " ") return;
  Cache::Face& face = cache.FaceOf(it.font, mm);
  Cache::Shaped& ch = Cache::ShapedOf(face, it.text);
  if (!ch.laidOut) cache.LayOutLine(face, ch);
  // Centred over the cell's width and its pen on both sides, on whole pixels.
  const double left = std::round(
      mm(it.x) + (mm(it.w) + 2 * mm(it.pen * form::kPixel) - Cache::Width(face, ch)) / 2);
  cache.Draw(p, ch, Cache::kBlackText, left, mm(it.y) + face.ascent);
}

// Draws a text item, or with draw false only places it; returns its right
// edge in device units.
double PaintText(QPainter& p, Cache& cache, const form::Item& it, const kTMmToDevice& mm,
                 const std::vector<double>& rightEdges, bool draw = true) {
  Cache::Face& face = cache.FaceOf(it.font, mm);
  const int pen = it.colour == form::Colour::White ? Cache::kWhiteText : Cache::kBlackText;
  if (it.w > 0 && it.h > 0) {
    const QRectF box = mm.Rect(it.x, it.y, it.w, it.h);
    // Word-wrapped from the box's corner and not clipped: a caption a little
    // longer than its box is still read.
    if (draw) cache.Draw(p, cache.Box(face, it.text, box.width()), pen, box.left(), box.top());
    return box.right();
  }
  Cache::Shaped& text = Cache::ShapedOf(face, it.text);
  const double width = Cache::Width(face, text);
  double x = mm(it.x);
  if (it.after >= 0 && static_cast<size_t>(it.after) < rightEdges.size())
    x = rightEdges[static_cast<size_t>(it.after)] + mm(it.x);
  if (it.centreWidth > 0 && width < mm(it.centreWidth))
    x = mm(it.centreLeft) + (mm(it.centreWidth) - width) / 2;
  double y = mm(it.y);
  if (!draw) return x + width;
  if (it.barHeight > 0) y = std::round(mm(it.barTop - 1) + (mm(it.barHeight) - face.height) / 2);
  // Laid out only now, just before it is drawn: on an image, glyphs large
  // enough to be filled as outlines come out a shade different when their
  // text was laid out long before.
  if (!text.laidOut) cache.LayOutLine(face, text);
  cache.Draw(p, text, pen, x, y + face.ascent);
  return x + width;
}

// Paints the page's items, or with parts given only those parts of each.
void PaintItems(const form::Page& page, QPainter& p, Cache& cache, const kTMmToDevice& mm,
                const uint8_t* parts = nullptr);

void PaintImage(QPainter& p, Cache& cache, const form::Item& it, const kTMmToDevice& mm) {
  if (it.text != "OBRAZEC") return;
  // The sample is drawn on its own canvas, stretched over the picture's box.
  p.save();
  p.translate(mm.Point(it.x, it.y));
  p.scale(it.w / form::kSampleWidth, it.h / form::kSampleHeight);
  PaintItems(form::SamplePicture(), p, cache, mm);
  p.restore();
  // restore() brought back the pen of before the picture.
  cache.pen = -1;
}

void PaintItems(const form::Page& page, QPainter& p, Cache& cache, const kTMmToDevice& mm,
                const uint8_t* parts) {
  std::vector<double> rightEdges(page.items.size(), 0.0);
  // A text placed after another counts from its right edge, drawn here or
  // not; the other texts left out need not be placed at all.
  std::vector<bool> anchors;
  if (parts) {
    anchors.assign(page.items.size(), false);
    for (const form::Item& it : page.items)
      if (it.after >= 0 && static_cast<size_t>(it.after) < anchors.size())
        anchors[static_cast<size_t>(it.after)] = true;
  }
  for (size_t i = 0; i < page.items.size(); ++i) {
    const form::Item& it = page.items[i];
    const uint8_t drawn = parts ? parts[i] : kTSheetTemplates::kBox | kTSheetTemplates::kChar;
    if (!drawn) {
      if (it.kind == form::ItemKind::Text && anchors[i])
        rightEdges[i] = PaintText(p, cache, it, mm, rightEdges, false);
      continue;
    }
    switch (it.kind) {
      case form::ItemKind::Rect:
        PaintRect(p, cache, it, mm);
        break;
      case form::ItemKind::Line:
        cache.UsePen(p, cache.PenOf(it, mm));
        p.drawLine(mm.Point(it.x, it.y), mm.Point(it.x + it.w, it.y + it.h));
        break;
      case form::ItemKind::Cell:
        PaintCell(p, cache, it, mm, drawn);
        break;
      case form::ItemKind::Text:
        rightEdges[i] = PaintText(p, cache, it, mm, rightEdges);
        break;
      case form::ItemKind::Image:
        PaintImage(p, cache, it, mm);
        break;
    }
  }
}

}  // namespace

QFont FormFont(const form::FontSpec& spec, const kTMmToDevice& mm) {
  QFont font;
  if (spec.role == form::FontRole::Arial) {
    font.setFamilies({QString::fromLatin1(kArialFamily)});
  } else {
    QStringList families;
    for (const char* f : kFormFamilies) families << QString::fromLatin1(f);
    font.setFamilies(families);
  }
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(mm(spec.size * form::kPoint)))));
  font.setBold(spec.bold);
  font.setItalic(spec.italic);
  font.setKerning(false);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

void paintPage(const form::Page& page, QPainter& painter) {
  const QPaintDevice* device = painter.device();
  paintPage(page, painter, kTMmToDevice::FromDpi(device ? device->logicalDpiX() : 96));
}

void paintPage(const form::Page& page, QPainter& painter, const kTMmToDevice& mm) {
  kTFormPainter(painter, mm).Paint(page);
}

kTFormPainter::kTFormPainter(QPainter& painter, const kTMmToDevice& mm)
    : painter_(painter), mm_(mm), cache_(std::make_unique<Cache>()) {
  cache_->device = painter.device();
  cache_->glyphTarget = dynamic_cast<kTGlyphTarget*>(painter.device());
  cache_->templateTarget = dynamic_cast<kTTemplateTarget*>(painter.device());
}

kTFormPainter::~kTFormPainter() = default;

void kTFormPainter::Paint(const form::Page& page) {
  painter_.save();
  painter_.setRenderHint(QPainter::Antialiasing, true);
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
  cache_->pen = -1;
  kTTemplateTarget* target = cache_->templateTarget;
  const kTSheetTemplates::Use* use = target ? &cache_->templates.Find(page) : nullptr;
  if (use && use->id >= 0) {
    // The same routine twice: the parts the page shares with its kind,
    // once for all its pages, then the page's own, over them.
    if (use->isNew) {
      target->BeginTemplate(use->id);
      PaintItems(page, painter_, *cache_, mm_, use->shared.data());
      target->EndTemplate();
    }
    target->DrawTemplate(use->id);
    std::vector<uint8_t>& own = cache_->own;
    own.resize(page.items.size());
    for (size_t i = 0; i < own.size(); ++i)
      own[i] = kTSheetTemplates::Parts(page.items[i]) & ~use->shared[i];
    PaintItems(page, painter_, *cache_, mm_, own.data());
  } else {
    PaintItems(page, painter_, *cache_, mm_);
  }
  painter_.restore();
  cache_->pen = -1;
}

QImage RenderPage(const form::Page& page, double dpi) {
  const kTMmToDevice mm = kTMmToDevice::FromDpi(dpi);
  QImage image(static_cast<int>(std::lround(mm(form::kPageWidth))),
               static_cast<int>(std::lround(mm(form::kPageHeight))), QImage::Format_RGB32);
  const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  image.fill(Qt::white);
  QPainter painter(&image);
  paintPage(page, painter, mm);
  return image;
}
