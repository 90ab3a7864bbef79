#pragma once
// The printed form as a PDF file, written page by page as it is painted.
//
// The form is rectangles, lines and text, thousands of pages of them for a
// large declaration. A general PDF writer spends most of its time squeezing
// every page at a fixed, slow compression and restating the colour and state
// around every text; this one writes what the form draws in the PDF's own
// operators, compresses for speed, embeds each font once, cut down to the
// glyphs used, and writes what a kind of sheet draws on all its pages once,
// as a form the pages draw before their own values. Pages are painted through QPainter like every
// other device, so the one painting routine serves it too; the texts come in as the glyphs the
// painter laid out (kTGlyphTarget), which keeps them real, searchable text at exactly the places
// the screen and the printer put them.

#include <QPageLayout>
#include <QPaintDevice>
#include <QString>
#include <memory>

#include "report/runtime/paint_page.h"

class QIODevice;

class kTPdfFile final : public QPaintDevice, public kTGlyphTarget, public kTTemplateTarget {
 public:
  // Pages of the given layout at dpi device units per inch, written to out
  // (open for writing) from the first paint on.
  kTPdfFile(QIODevice& out, int dpi, const QPageLayout& layout);
  ~kTPdfFile() override;
  kTPdfFile(const kTPdfFile&) = delete;
  kTPdfFile& operator=(const kTPdfFile&) = delete;

  void SetTitle(const QString& title);
  void SetCreator(const QString& creator);

  // Ends the page being painted and starts the next. False once the file
  // cannot be written.
  bool NewPage();
  // Why the file could not be written; empty while all is well. The file is
  // finished when the painter ends.
  QString Error() const;

  QPaintEngine* paintEngine() const override;
  void DrawGlyphs(const QRawFont& font, const quint32* glyphs, const QPointF* places, int count,
                  const QColor& colour, const QTransform& transform) override;
  void BeginTemplate(int id) override;
  void EndTemplate() override;
  void DrawTemplate(int id) override;

 protected:
  int metric(PaintDeviceMetric metric) const override;

 private:
  class Engine;
  std::unique_ptr<Engine> engine_;
  int dpi_;
  QPageLayout layout_;
};
