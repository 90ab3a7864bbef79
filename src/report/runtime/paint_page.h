#pragma once
// The one painting routine of the printed form. The preview, the printer, the
// PDF writer and images all draw a page through paintPage, so what the user
// sees is what is printed.

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <memory>

#include "report/form/page.h"

class QColor;
class QPainter;
class QRawFont;
class QTransform;

// A device that takes a text as the glyphs the painter laid out, not as
// characters to shape again: the painter hands it each run of glyphs of one
// font, their places on the device, the colour and the painter's transform.
// The painter finds it by asking its device.
class kTGlyphTarget {
 public:
  virtual void DrawGlyphs(const QRawFont& font, const quint32* glyphs, const QPointF* places,
                          int count, const QColor& colour, const QTransform& transform) = 0;

 protected:
  ~kTGlyphTarget() = default;
};

// A device that keeps a drawing made once and draws it again on later pages
// (a PDF's form XObject). The painter gives it the part a kind of sheet has
// on all its pages once, between BeginTemplate and EndTemplate, and on each
// page of the kind draws that with DrawTemplate and then only the page's own
// values. The painter finds it by asking its device.
class kTTemplateTarget {
 public:
  virtual void BeginTemplate(int id) = 0;
  virtual void EndTemplate() = 0;
  virtual void DrawTemplate(int id) = 0;

 protected:
  ~kTTemplateTarget() = default;
};

// Millimetres of the page to device units: the only place where the scale
// of a device enters the drawing.
class kTMmToDevice {
 public:
  explicit kTMmToDevice(double pixelsPerMm) : scale_(pixelsPerMm) {}
  // From a device resolution in dots per inch.
  static kTMmToDevice FromDpi(double dpi) { return kTMmToDevice(dpi / 25.4); }

  double operator()(double mm) const { return mm * scale_; }
  QPointF Point(double x, double y) const { return {x * scale_, y * scale_}; }
  QRectF Rect(double x, double y, double w, double h) const {
    return {x * scale_, y * scale_, w * scale_, h * scale_};
  }
  double PixelsPerMm() const { return scale_; }

 private:
  double scale_;
};

// The typefaces that stand in for the blank's narrow face, best first: PT Sans
// Narrow (Debian fonts-paratype) is a narrow face drawn for Cyrillic and
// keeps the captions within the widths the blank gives them; DejaVu Sans
// Condensed (fonts-dejavu-extra) is the fallback. Arial's metric twin
// (fonts-liberation2) draws the group separators.
inline constexpr const char* kFormFamilies[] = {"PT Sans Narrow", "DejaVu Sans Condensed"};
inline constexpr const char* kArialFamily = "Liberation Sans";

// The font of an item at the scale of the device.
QFont FormFont(const form::FontSpec& spec, const kTMmToDevice& mm);

// Paints the page with its top left corner at the painter's origin. The first
// form takes the scale from the painter's device resolution.
void paintPage(const form::Page& page, QPainter& painter);
void paintPage(const form::Page& page, QPainter& painter, const kTMmToDevice& mm);

// paintPage for many pages on one painter at one scale (a print job, a PDF):
// what the pages share is prepared once, not per item and page — the fonts
// and their metrics, each text in Qt's form with its width.
class kTFormPainter {
 public:
  kTFormPainter(QPainter& painter, const kTMmToDevice& mm);
  ~kTFormPainter();
  kTFormPainter(const kTFormPainter&) = delete;
  kTFormPainter& operator=(const kTFormPainter&) = delete;

  void Paint(const form::Page& page);

  struct Cache;  // the fonts and texts already prepared

 private:
  QPainter& painter_;
  kTMmToDevice mm_;
  std::unique_ptr<Cache> cache_;
};

class QImage;
// The page as a white A4 image at the given resolution.
QImage RenderPage(const form::Page& page, double dpi);
