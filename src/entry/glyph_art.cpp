/*
 * Paints small icons as vector drawings and packs five variants of each into one horizontal strip.
 * DrawArt holds one drawing for each TGlyphArt value. Its helpers (a page, ruled lines, centred
 * text, a person, a house, an arrow, coins) all work in a unit square, so the painter must already
 * be scaled to the pixel size. Every colour goes through a TPen, which keeps, greys, darkens or
 * lightens it according to tone, so the same drawing serves every variant. MakeGlyphStrip puts
 * normal, disabled, shifted dark, dark and light copies in cells 0 to 4, each size pixels wide.
 */
#include "entry/glyph_art.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

enum class TTone { Normal, Mono, Down, Hot };

// Mono ignores the colour given and returns one mid grey. Down divides brightness by 1.12, Hot
// multiplies it by 1.18, and Normal returns the colour unchanged.
struct TPen {
  TTone tone;
  QColor operator()(const QColor& c) const {
    switch (tone) {
      case TTone::Mono: return QColor(128, 128, 128);
      case TTone::Down: return c.darker(112);
      case TTone::Hot: return c.lighter(118);
      default: return c;
    }
  }
};

const QColor kInk(40, 52, 90);
const QColor kPaper(255, 255, 255);
const QColor kBlue(58, 110, 190);
const QColor kGreen(46, 150, 70);
const QColor kRed(200, 60, 50);
const QColor kYellow(240, 200, 70);
const QColor kBrown(150, 100, 50);

// A page whose top-right corner is cut off at 28 % of the width along both edges; a width of 0.6,
// for example, cuts 0.168. The paper fill does not pass through the tone. Pen widths are in unit
// coordinates, so they scale with the icon.
void Sheet(QPainter& p, const TPen& c, QRectF r) {
  QPainterPath path;
  const qreal fold = r.width() * 0.28;
  path.moveTo(r.left(), r.top());
  path.lineTo(r.right() - fold, r.top());
  path.lineTo(r.right(), r.top() + fold);
  path.lineTo(r.right(), r.bottom());
  path.lineTo(r.left(), r.bottom());
  path.closeSubpath();
  p.setBrush(c.tone == TTone::Mono ? QColor(Qt::white) : kPaper);
  p.setPen(QPen(c(kInk), 0.05));
  p.drawPath(path);
}

void Lines(QPainter& p, const TPen& c, QRectF r, int count) {
  p.setPen(QPen(c(kBlue), 0.05));
  for (int i = 0; i < count; ++i) {
    // The lines divide the height into count + 1 equal gaps. For example, count 3 in a height of
    // 0.4 places them 0.1, 0.2 and 0.3 below the top.
    const qreal y = r.top() + r.height() * (i + 1) / (count + 1);
    p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
  }
}

void Text(QPainter& p, const TPen& c, QRectF r, const QString& text, const QColor& colour,
          qreal size) {
  QFont f = p.font();
  // A 1-pixel font scaled by size makes size the text height in unit coordinates. The 10 by 1.2
  // box is centred on r's centre, so only that centre matters, not r's extent.
  f.setPixelSize(1);
  f.setBold(true);
  p.save();
  p.translate(r.center());
  p.scale(size, size);
  p.setFont(f);
  p.setPen(c(colour));
  p.drawText(QRectF(-5, -0.6, 10, 1.2), Qt::AlignCenter, text);
  p.restore();
}

// The head is a circle of radius 0.14·s centred 0.18·s above at. The body is a closed quadratic
// arch from −0.28·s to +0.28·s, 0.3·s below at.
void Person(QPainter& p, const TPen& c, QPointF at, qreal s) {
  p.setPen(QPen(c(kInk), 0.04));
  p.setBrush(c(kBlue));
  p.drawEllipse(QPointF(at.x(), at.y() - 0.18 * s), 0.14 * s, 0.14 * s);
  QPainterPath body;
  body.moveTo(at.x() - 0.28 * s, at.y() + 0.3 * s);
  body.quadTo(at.x(), at.y() - 0.14 * s, at.x() + 0.28 * s, at.y() + 0.3 * s);
  body.closeSubpath();
  p.drawPath(body);
}

// The walls are 70 % of the width from 45 % of the height down, the roof is a triangle down to
// half height, and the door is 20 % wide in the lowest 30 %.
void House(QPainter& p, const TPen& c, QRectF r) {
  p.setPen(QPen(c(kInk), 0.05));
  p.setBrush(c(kYellow));
  p.drawRect(QRectF(r.left() + r.width() * 0.15, r.top() + r.height() * 0.45, r.width() * 0.7,
                    r.height() * 0.55));
  QPolygonF roof;
  roof << QPointF(r.left(), r.top() + r.height() * 0.5) << QPointF(r.center().x(), r.top())
       << QPointF(r.right(), r.top() + r.height() * 0.5);
  p.setBrush(c(kRed));
  p.drawPolygon(roof);
  p.setBrush(c(kBrown));
  p.drawRect(QRectF(r.center().x() - r.width() * 0.1, r.top() + r.height() * 0.7,
                    r.width() * 0.2, r.height() * 0.3));
}

void Arrow(QPainter& p, const TPen& c, QPointF from, QPointF to, const QColor& colour) {
  p.setPen(QPen(c(colour), 0.1, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(from, to);
  // d is the unit direction from from to to, and n is d turned by a quarter. The head's tip lies
  // 0.08 past to, beyond the round cap of the 0.1 pen, and its base lies 0.16 back with a
  // half-width of 0.14.
  const QPointF d = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
  const QPointF n(-d.y(), d.x());
  QPolygonF head;
  head << to + d * 0.08 << to - d * 0.16 + n * 0.14 << to - d * 0.16 - n * 0.14;
  p.setPen(Qt::NoPen);
  p.setBrush(c(colour));
  p.drawPolygon(head);
}

void Coins(QPainter& p, const TPen& c, const QColor& colour, const QString& mark) {
  p.setPen(QPen(c(kBrown), 0.04));
  p.setBrush(c(colour));
  // Three flat ellipses stacked 0.12 apart, then a large round coin carrying the mark.
  for (int i = 0; i < 3; ++i) p.drawEllipse(QRectF(0.12, 0.62 - i * 0.12, 0.5, 0.2));
  p.drawEllipse(QRectF(0.42, 0.3, 0.48, 0.48));
  Text(p, c, QRectF(0.42, 0.3, 0.48, 0.48), mark, kInk, 0.32);
}

void DrawArt(QPainter& p, TGlyphArt art, const TPen& c) {
  switch (art) {
    case TGlyphArt::Create:
      Sheet(p, c, QRectF(0.18, 0.08, 0.6, 0.84));
      p.setPen(QPen(c(kGreen), 0.12));
      p.drawLine(QPointF(0.7, 0.56), QPointF(0.7, 0.9));
      p.drawLine(QPointF(0.53, 0.73), QPointF(0.87, 0.73));
      break;
    case TGlyphArt::Open: {
      p.setPen(QPen(c(kBrown), 0.05));
      p.setBrush(c(kYellow.darker(115)));
      p.drawRect(QRectF(0.08, 0.22, 0.8, 0.62));
      QPolygonF front;
      front << QPointF(0.08, 0.84) << QPointF(0.22, 0.42) << QPointF(0.95, 0.42)
            << QPointF(0.85, 0.84);
      p.setBrush(c(kYellow));
      p.drawPolygon(front);
      break;
    }
    case TGlyphArt::Save:
      p.setPen(QPen(c(kInk), 0.05));
      p.setBrush(c(kBlue));
      p.drawRoundedRect(QRectF(0.12, 0.12, 0.76, 0.76), 0.06, 0.06);
      // The window of the disk is filled with paper colour, which skips the tone, like the page
      // fill.
      p.setBrush(c.tone == TTone::Mono ? QColor(Qt::white) : kPaper);
      p.drawRect(QRectF(0.26, 0.12, 0.48, 0.3));
      p.setBrush(c(kInk));
      p.drawRect(QRectF(0.3, 0.58, 0.4, 0.3));
      break;
    case TGlyphArt::View:
      Sheet(p, c, QRectF(0.1, 0.06, 0.56, 0.78));
      Lines(p, c, QRectF(0.18, 0.2, 0.4, 0.5), 4);
      p.setPen(QPen(c(kInk), 0.08));
      // In Mono the lens fill is fully transparent; otherwise it is a light blue with alpha 160.
      p.setBrush(QColor(200, 225, 255, c.tone == TTone::Mono ? 0 : 160));
      p.drawEllipse(QPointF(0.58, 0.55), 0.2, 0.2);
      p.setPen(QPen(c(kBrown), 0.12, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(0.72, 0.7), QPointF(0.9, 0.9));
      break;
    case TGlyphArt::Print:
      Sheet(p, c, QRectF(0.26, 0.06, 0.48, 0.4));
      p.setPen(QPen(c(kInk), 0.05));
      p.setBrush(c(QColor(170, 175, 185)));
      p.drawRoundedRect(QRectF(0.08, 0.4, 0.84, 0.36), 0.06, 0.06);
      p.setBrush(c.tone == TTone::Mono ? QColor(Qt::white) : kPaper);
      p.drawRect(QRectF(0.24, 0.64, 0.52, 0.28));
      p.setBrush(c(kGreen));
      p.drawEllipse(QPointF(0.8, 0.5), 0.04, 0.04);
      break;
    case TGlyphArt::Export:
      Sheet(p, c, QRectF(0.1, 0.08, 0.56, 0.82));
      Lines(p, c, QRectF(0.18, 0.2, 0.38, 0.6), 4);
      Arrow(p, c, QPointF(0.46, 0.62), QPointF(0.9, 0.62), kGreen);
      break;
    case TGlyphArt::Check:
      Sheet(p, c, QRectF(0.12, 0.08, 0.6, 0.84));
      Lines(p, c, QRectF(0.2, 0.16, 0.42, 0.4), 3);
      p.setPen(QPen(c(kGreen), 0.13, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.setBrush(Qt::NoBrush);
      p.drawPolyline(QPolygonF() << QPointF(0.4, 0.68) << QPointF(0.55, 0.84)
                                 << QPointF(0.9, 0.42));
      break;
    case TGlyphArt::InitialData:
      Sheet(p, c, QRectF(0.14, 0.06, 0.68, 0.88));
      p.setPen(QPen(c(kInk), 0.04));
      for (int i = 0; i < 3; ++i) {
        const qreal y = 0.24 + i * 0.22;
        p.setBrush(c.tone == TTone::Mono ? QColor(Qt::white) : kPaper);
        p.drawRect(QRectF(0.24, y, 0.14, 0.14));
        p.setPen(QPen(c(kBlue), 0.05));
        p.drawLine(QPointF(0.46, y + 0.07), QPointF(0.72, y + 0.07));
        p.setPen(QPen(c(kGreen), 0.06));
        // The middle box is left unticked, so two of the three rows show a tick.
        if (i != 1) p.drawPolyline(QPolygonF() << QPointF(0.26, y + 0.07)
                                               << QPointF(0.31, y + 0.12)
                                               << QPointF(0.38, y + 0.0));
        p.setPen(QPen(c(kInk), 0.04));
      }
      break;
    case TGlyphArt::PersonInfo:
    case TGlyphArt::PersonNaim:
      p.setPen(QPen(c(kInk), 0.05));
      p.setBrush(c(QColor(225, 235, 250)));
      p.drawRoundedRect(QRectF(0.06, 0.18, 0.88, 0.64), 0.08, 0.08);
      Person(p, c, QPointF(0.3, 0.52), 0.7);
      Lines(p, c, QRectF(0.52, 0.3, 0.34, 0.4), 3);
      break;
    case TGlyphArt::PersonAddress:
      House(p, c, QRectF(0.1, 0.1, 0.8, 0.8));
      break;
    case TGlyphArt::RussianIncome:
      Coins(p, c, kYellow, QStringLiteral("Р"));
      break;
    case TGlyphArt::ForeignIncome:
      p.setPen(QPen(c(kInk), 0.04));
      p.setBrush(c(QColor(120, 185, 120)));
      p.drawRect(QRectF(0.06, 0.24, 0.7, 0.4));
      p.drawRect(QRectF(0.18, 0.38, 0.76, 0.42));
      Text(p, c, QRectF(0.18, 0.38, 0.76, 0.42), QStringLiteral("$"), kInk, 0.36);
      break;
    case TGlyphArt::BusinessIncome:
      p.setPen(QPen(c(kInk), 0.05));
      p.setBrush(c(kBrown));
      p.drawRoundedRect(QRectF(0.08, 0.3, 0.84, 0.56), 0.06, 0.06);
      p.setBrush(Qt::NoBrush);
      p.drawRoundedRect(QRectF(0.36, 0.14, 0.28, 0.18), 0.04, 0.04);
      p.setBrush(c(kYellow));
      p.drawRect(QRectF(0.44, 0.5, 0.12, 0.1));
      break;
    case TGlyphArt::Deduction:
    case TGlyphArt::StandartDeduct:
      Sheet(p, c, QRectF(0.12, 0.06, 0.62, 0.86));
      Text(p, c, QRectF(0.12, 0.2, 0.62, 0.5), QStringLiteral("%"), kRed, 0.5);
      p.setPen(QPen(c(kRed), 0.1));
      p.drawLine(QPointF(0.56, 0.8), QPointF(0.92, 0.8));
      break;
    case TGlyphArt::ConstructionDeduct:
      House(p, c, QRectF(0.06, 0.1, 0.7, 0.76));
      Text(p, c, QRectF(0.5, 0.5, 0.5, 0.5), QStringLiteral("%"), kRed, 0.42);
      break;
    case TGlyphArt::Percent13:
      Text(p, c, QRectF(0, 0, 1, 1), QStringLiteral("13"), kBlue, 0.62);
      break;
    case TGlyphArt::Percent30:
      Text(p, c, QRectF(0, 0, 1, 1), QStringLiteral("30"), kGreen, 0.62);
      break;
    case TGlyphArt::Percent35:
      Text(p, c, QRectF(0, 0, 1, 1), QStringLiteral("35"), kRed, 0.62);
      break;
    case TGlyphArt::Add:
      p.setPen(QPen(c(kGreen), 0.18));
      p.drawLine(QPointF(0.5, 0.15), QPointF(0.5, 0.85));
      p.drawLine(QPointF(0.15, 0.5), QPointF(0.85, 0.5));
      break;
    case TGlyphArt::Delete:
      p.setPen(QPen(c(kRed), 0.16));
      p.drawLine(QPointF(0.2, 0.2), QPointF(0.8, 0.8));
      p.drawLine(QPointF(0.8, 0.2), QPointF(0.2, 0.8));
      break;
    case TGlyphArt::Edit:
      p.setPen(QPen(c(kInk), 0.05));
      p.setBrush(c(kYellow));
      p.drawPolygon(QPolygonF() << QPointF(0.2, 0.7) << QPointF(0.68, 0.22) << QPointF(0.8, 0.34)
                                << QPointF(0.32, 0.82));
      p.setBrush(c(kInk));
      p.drawPolygon(QPolygonF() << QPointF(0.2, 0.7) << QPointF(0.32, 0.82)
                                << QPointF(0.14, 0.88));
      break;
  }
}

}  // namespace

QPixmap MakeGlyphStrip(TGlyphArt art, int size) {
  // Five cells, each size by size, on a transparent background.
  QImage strip(size * 5, size, QImage::Format_ARGB32_Premultiplied);
  strip.fill(Qt::transparent);
  QPainter p(&strip);
  p.setRenderHint(QPainter::Antialiasing);
  // Translating before scaling makes shift a pixel offset and moves the drawing to cell index.
  auto draw = [&](int index, TTone tone, QPointF shift) {
    p.save();
    p.translate(index * size + shift.x(), shift.y());
    p.scale(size, size);
    DrawArt(p, art, TPen{tone});
    p.restore();
  };
  draw(0, TTone::Normal, {0, 0});
  // Disabled: a white copy one pixel right and down under a grey one.
  {
    // The disabled image is drawn on its own. A SourceIn fill keeps its alpha but turns every
    // pixel white, which gives a white silhouette of the grey drawing.
    QImage mono(size, size, QImage::Format_ARGB32_Premultiplied);
    mono.fill(Qt::transparent);
    QPainter m(&mono);
    m.setRenderHint(QPainter::Antialiasing);
    m.scale(size, size);
    DrawArt(m, art, TPen{TTone::Mono});
    m.end();
    QImage white = mono;
    QPainter w(&white);
    w.setCompositionMode(QPainter::CompositionMode_SourceIn);
    w.fillRect(white.rect(), Qt::white);
    w.end();
    p.save();
    // The clip keeps the white copy, offset by one pixel, from spilling into cell 2. The grey copy
    // drawn on top leaves a white edge on its right and bottom.
    p.setClipRect(size, 0, size, size);
    p.drawImage(size + 1, 1, white);
    p.drawImage(size, 0, mono);
    p.restore();
  }
  // Cell 2 is the darkened drawing shifted one pixel right and down, cell 3 the same without the
  // shift, and cell 4 the lightened drawing.
  draw(2, TTone::Down, {1, 1});
  draw(3, TTone::Down, {0, 0});
  draw(4, TTone::Hot, {0, 0});
  p.end();
  return QPixmap::fromImage(strip);
}
