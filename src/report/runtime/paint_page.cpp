#include "report/runtime/paint_page.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QString>
#include <QStringList>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/cp1251.h"
#include "report/form/sample_picture.h"

namespace {

QColor FillColour(form::Fill fill) {
  switch (fill) {
    case form::Fill::White: return Qt::white;
    case form::Fill::Grey: return QColor(0xC0, 0xC0, 0xC0);  // the blank's button-face grey
    case form::Fill::Black: return Qt::black;
    case form::Fill::None: break;
  }
  return Qt::transparent;
}

QPen ItemPen(const form::Item& it, const kTMmToDevice& mm) {
  if (it.penStyle == form::PenStyle::None || it.pen <= 0) return Qt::NoPen;
  QPen pen(Qt::black);
  // A designer pixel never thinner than one device pixel, so thin lines
  // survive the preview's small zooms.
  pen.setWidthF(std::max(1.0, mm(it.pen * form::kPixel)));
  pen.setStyle(it.penStyle == form::PenStyle::Dotted ? Qt::DotLine : Qt::SolidLine);
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  return pen;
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

}  // namespace

// What the pages of a job share. A form uses a handful of fonts and the same
// captions on every sheet: each font is made and measured once, and each
// text converted and measured once per font.
struct kTFormPainter::Cache {
  struct Shaped {
    QString text;
    double width = -1;  // device units; measured when first needed
  };
  struct Face {
    form::FontSpec spec;
    QFont font;
    QFontMetricsF metrics;
    double ascent;
    double height;
    std::unordered_map<std::string, Shaped> texts;
  };
  std::vector<std::unique_ptr<Face>> faces;
  const Face* current = nullptr;  // the painter's font, when set by us

  Face& FaceOf(const form::FontSpec& spec, const kTMmToDevice& mm) {
    for (auto& f : faces)
      if (f->spec.role == spec.role && f->spec.size == spec.size && f->spec.bold == spec.bold &&
          f->spec.italic == spec.italic)
        return *f;
    const QFont font = FormFont(spec, mm);
    const QFontMetricsF fm(font);
    faces.push_back(std::unique_ptr<Face>(new Face{spec, font, fm, fm.ascent(), fm.height(), {}}));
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
};

namespace {

using Cache = kTFormPainter::Cache;

void UseFont(QPainter& p, Cache& cache, const Cache::Face& face) {
  if (cache.current == &face) return;
  p.setFont(face.font);
  cache.current = &face;
}

void PaintRect(QPainter& p, const form::Item& it, const kTMmToDevice& mm) {
  p.setPen(ItemPen(it, mm));
  p.setBrush(it.fill == form::Fill::None ? QBrush(Qt::NoBrush) : QBrush(FillColour(it.fill)));
  p.drawRect(mm.Rect(it.x, it.y, it.w, it.h));
}

void PaintCell(QPainter& p, Cache& cache, const form::Item& it, const kTMmToDevice& mm) {
  PaintRect(p, it, mm);
  if (it.text.empty() || it.text == " ") return;
  Cache::Face& face = cache.FaceOf(it.font, mm);
  Cache::Shaped& ch = Cache::ShapedOf(face, it.text);
  // Centred over the cell's width and its pen on both sides, on whole pixels.
  const double left = std::round(
      mm(it.x) + (mm(it.w) + 2 * mm(it.pen * form::kPixel) - Cache::Width(face, ch)) / 2);
  UseFont(p, cache, face);
  p.setPen(Qt::black);
  p.drawText(QPointF(left, mm(it.y) + face.ascent), ch.text);
}

// Draws a text item; returns its right edge in device units.
double PaintText(QPainter& p, Cache& cache, const form::Item& it, const kTMmToDevice& mm,
                 const std::vector<double>& rightEdges) {
  Cache::Face& face = cache.FaceOf(it.font, mm);
  Cache::Shaped& text = Cache::ShapedOf(face, it.text);
  UseFont(p, cache, face);
  p.setPen(it.colour == form::Colour::White ? Qt::white : Qt::black);
  p.setBrush(Qt::NoBrush);
  if (it.w > 0 && it.h > 0) {
    const QRectF box = mm.Rect(it.x, it.y, it.w, it.h);
    // Not clipped: a caption a little longer than its box is still read.
    p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextDontClip,
               text.text);
    return box.right();
  }
  const double width = Cache::Width(face, text);
  double x = mm(it.x);
  if (it.after >= 0 && static_cast<size_t>(it.after) < rightEdges.size())
    x = rightEdges[static_cast<size_t>(it.after)] + mm(it.x);
  if (it.centreWidth > 0 && width < mm(it.centreWidth))
    x = mm(it.centreLeft) + (mm(it.centreWidth) - width) / 2;
  double y = mm(it.y);
  if (it.barHeight > 0) y = std::round(mm(it.barTop - 1) + (mm(it.barHeight) - face.height) / 2);
  p.drawText(QPointF(x, y + face.ascent), text.text);
  return x + width;
}

void PaintItems(const form::Page& page, QPainter& p, Cache& cache, const kTMmToDevice& mm);

void PaintImage(QPainter& p, Cache& cache, const form::Item& it, const kTMmToDevice& mm) {
  if (it.text != "OBRAZEC") return;
  // The sample is drawn on its own canvas, stretched over the picture's box.
  p.save();
  p.translate(mm.Point(it.x, it.y));
  p.scale(it.w / form::kSampleWidth, it.h / form::kSampleHeight);
  PaintItems(form::SamplePicture(), p, cache, mm);
  p.restore();
  // restore() brought back the font of before the picture.
  cache.current = nullptr;
}

void PaintItems(const form::Page& page, QPainter& p, Cache& cache, const kTMmToDevice& mm) {
  std::vector<double> rightEdges(page.items.size(), 0.0);
  for (size_t i = 0; i < page.items.size(); ++i) {
    const form::Item& it = page.items[i];
    switch (it.kind) {
      case form::ItemKind::Rect: PaintRect(p, it, mm); break;
      case form::ItemKind::Line:
        p.setPen(ItemPen(it, mm));
        p.drawLine(mm.Point(it.x, it.y), mm.Point(it.x + it.w, it.y + it.h));
        break;
      case form::ItemKind::Cell: PaintCell(p, cache, it, mm); break;
      case form::ItemKind::Text: rightEdges[i] = PaintText(p, cache, it, mm, rightEdges); break;
      case form::ItemKind::Image: PaintImage(p, cache, it, mm); break;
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
    : painter_(painter), mm_(mm), cache_(std::make_unique<Cache>()) {}

kTFormPainter::~kTFormPainter() = default;

void kTFormPainter::Paint(const form::Page& page) {
  painter_.save();
  painter_.setRenderHint(QPainter::Antialiasing, true);
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
  cache_->current = nullptr;
  PaintItems(page, painter_, *cache_, mm_);
  painter_.restore();
  cache_->current = nullptr;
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
