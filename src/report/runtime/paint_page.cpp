#include "report/runtime/paint_page.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QString>
#include <QStringList>
#include <cmath>
#include <vector>

#include "base/cp1251.h"
#include "report/form/sample_picture.h"

namespace {

QString Text(const std::string& cp1251Text) {
  return QString::fromStdString(cp1251::ToUtf8(cp1251Text));
}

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

void PaintRect(QPainter& p, const form::Item& it, const kTMmToDevice& mm) {
  p.setPen(ItemPen(it, mm));
  p.setBrush(it.fill == form::Fill::None ? QBrush(Qt::NoBrush) : QBrush(FillColour(it.fill)));
  p.drawRect(mm.Rect(it.x, it.y, it.w, it.h));
}

void PaintCell(QPainter& p, const form::Item& it, const kTMmToDevice& mm) {
  PaintRect(p, it, mm);
  if (it.text.empty() || it.text == " ") return;
  const QFont font = FormFont(it.font, mm);
  const QFontMetricsF fm(font);
  const QString ch = Text(it.text);
  // Centred over the cell's width and its pen on both sides, on whole pixels.
  const double left = std::round(
      mm(it.x) + (mm(it.w) + 2 * mm(it.pen * form::kPixel) - fm.horizontalAdvance(ch)) / 2);
  p.setFont(font);
  p.setPen(Qt::black);
  p.drawText(QPointF(left, mm(it.y) + fm.ascent()), ch);
}

// Draws a text item; returns its right edge in device units.
double PaintText(QPainter& p, const form::Item& it, const kTMmToDevice& mm,
                 const std::vector<double>& rightEdges) {
  const QFont font = FormFont(it.font, mm);
  const QFontMetricsF fm(font);
  const QString text = Text(it.text);
  p.setFont(font);
  p.setPen(it.colour == form::Colour::White ? Qt::white : Qt::black);
  p.setBrush(Qt::NoBrush);
  if (it.w > 0 && it.h > 0) {
    const QRectF box = mm.Rect(it.x, it.y, it.w, it.h);
    // Not clipped: a caption a little longer than its box is still read.
    p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextDontClip, text);
    return box.right();
  }
  const double width = fm.horizontalAdvance(text);
  double x = mm(it.x);
  if (it.after >= 0 && static_cast<size_t>(it.after) < rightEdges.size())
    x = rightEdges[static_cast<size_t>(it.after)] + mm(it.x);
  if (it.centreWidth > 0 && width < mm(it.centreWidth))
    x = mm(it.centreLeft) + (mm(it.centreWidth) - width) / 2;
  double y = mm(it.y);
  if (it.barHeight > 0) y = std::round(mm(it.barTop - 1) + (mm(it.barHeight) - fm.height()) / 2);
  p.drawText(QPointF(x, y + fm.ascent()), text);
  return x + width;
}

void PaintItems(const form::Page& page, QPainter& p, const kTMmToDevice& mm);

void PaintImage(QPainter& p, const form::Item& it, const kTMmToDevice& mm) {
  if (it.text != "OBRAZEC") return;
  // The sample is drawn on its own canvas, stretched over the picture's box.
  p.save();
  p.translate(mm.Point(it.x, it.y));
  p.scale(it.w / form::kSampleWidth, it.h / form::kSampleHeight);
  PaintItems(form::SamplePicture(), p, mm);
  p.restore();
}

void PaintItems(const form::Page& page, QPainter& p, const kTMmToDevice& mm) {
  std::vector<double> rightEdges(page.items.size(), 0.0);
  for (size_t i = 0; i < page.items.size(); ++i) {
    const form::Item& it = page.items[i];
    switch (it.kind) {
      case form::ItemKind::Rect: PaintRect(p, it, mm); break;
      case form::ItemKind::Line:
        p.setPen(ItemPen(it, mm));
        p.drawLine(mm.Point(it.x, it.y), mm.Point(it.x + it.w, it.y + it.h));
        break;
      case form::ItemKind::Cell: PaintCell(p, it, mm); break;
      case form::ItemKind::Text: rightEdges[i] = PaintText(p, it, mm, rightEdges); break;
      case form::ItemKind::Image: PaintImage(p, it, mm); break;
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
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  PaintItems(page, painter, mm);
  painter.restore();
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
