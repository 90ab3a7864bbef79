#include "report/runtime/pdf_file.h"

#include <zlib.h>

#include <QDateTime>
#include <QIODevice>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRawFont>
#include <QTransform>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "report/runtime/font_program.h"

namespace {

// One of zlib's fast levels: a page of the form squeezes to about a ninth
// at level 3 as well, and the default level 6 takes four times as long for
// a seventh less.
constexpr int kCompression = 3;

// A number as PDF writes it: no exponent, no trailing zeros, at most the
// given decimals. Places on the page are in device units of 1/600 inch, and
// two decimals put anything within a hundredth of a device pixel, finer than
// any printer or zoom shows; the scales of a transform keep six.
constexpr int kPlaces = 2;
constexpr int kFinePlaces = 6;
void AppendNumber(std::string& out, double v, int decimals = kPlaces) {
  static constexpr long long kTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
  const long long one = kTen[decimals];
  char text[40];
  char* end = text + sizeof text;
  char* at = end;
  const double magnitude = std::fabs(v);
  // Beyond any page (or not a number at all): kept finite for the reader.
  const long long units = std::isfinite(v) && magnitude < 9e12
                              ? std::llround(magnitude * static_cast<double>(one))
                              : (std::isfinite(v) ? 9999999 * one : 0);
  long long whole = units / one;
  int frac = static_cast<int>(units % one);
  if (frac != 0) {
    int places = decimals;
    while (frac % 10 == 0) {
      frac /= 10;
      --places;
    }
    for (; places > 0; --places) {
      *--at = static_cast<char>('0' + frac % 10);
      frac /= 10;
    }
    *--at = '.';
  }
  do {
    *--at = static_cast<char>('0' + whole % 10);
    whole /= 10;
  } while (whole > 0);
  if (v < 0 && units != 0) *--at = '-';
  out.append(at, static_cast<size_t>(end - at));
}

void AppendNumbers(std::string& out, std::initializer_list<double> values, const char* op,
                   int decimals = kPlaces) {
  for (double v : values) {
    AppendNumber(out, v, decimals);
    out.push_back(' ');
  }
  out += op;
  out.push_back('\n');
}

// A transform: its scales and turns kept fine, its shift in device units.
void AppendMatrix(std::string& out, const QTransform& t, const char* op) {
  for (double v : {t.m11(), t.m12(), t.m21(), t.m22()}) {
    AppendNumber(out, v, kFinePlaces);
    out.push_back(' ');
  }
  AppendNumbers(out, {t.dx(), t.dy()}, op);
}

// What a number comes out as in the file, to follow where the reader is.
double Rounded(double v) {
  return std::round(v * 100) / 100;
}

void AppendHex4(std::string& out, unsigned v) {
  static const char kHex[] = "0123456789ABCDEF";
  out.push_back(kHex[(v >> 12) & 15]);
  out.push_back(kHex[(v >> 8) & 15]);
  out.push_back(kHex[(v >> 4) & 15]);
  out.push_back(kHex[v & 15]);
}

// A text string of the document information: UTF-16 with its byte order mark.
std::string TextString(const QString& s) {
  std::string out = "<FEFF";
  for (QChar c : s) AppendHex4(out, c.unicode());
  out.push_back('>');
  return out;
}

// A font's PDF name: its family and style with only the letters and digits
// a name may hold without escapes.
std::string FontName(const QRawFont& font, size_t index) {
  std::string name;
  for (const char c : (font.familyName() + QLatin1Char('-') + font.styleName()).toStdString())
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')
      name.push_back(c);
  // A subset's name starts with six capitals of its own.
  std::string tag = "FSNAAA";
  tag[5] = static_cast<char>('A' + index % 26);
  tag[4] = static_cast<char>('A' + (index / 26) % 26);
  return tag + "+" + (name.empty() ? std::string("Font") : name);
}

struct Rgb {
  int r = -1, g = -1, b = -1;
  bool operator==(const Rgb&) const = default;
};

Rgb RgbOf(const QColor& c) {
  const QColor rgb = c.toRgb();
  return {rgb.red(), rgb.green(), rgb.blue()};
}

// A grey as its one level (the form is black, white and grey), any other
// colour as red, green and blue.
void AppendColour(std::string& out, const Rgb& c, bool stroke) {
  if (c.r == c.g && c.g == c.b)
    AppendNumbers(out, {c.r / 255.0}, stroke ? "G" : "g", 3);
  else
    AppendNumbers(out, {c.r / 255.0, c.g / 255.0, c.b / 255.0}, stroke ? "RG" : "rg", 3);
}

// What the content stream has set and the next drawing would otherwise
// have to set again.
struct GraphicsState {
  Rgb fill, stroke;
  double width = -1;
  int cap = -1, join = -1;
  double miter = -1;
  std::string dash = "?";
  int font = -1;  // the text font's resource number and size
  double fontSize = -1;
};

}  // namespace

class kTPdfFile::Engine final : public QPaintEngine {
 public:
  Engine(QIODevice& out, int dpi, const QPageLayout& layout)
      : QPaintEngine(QPaintEngine::PrimitiveTransform | QPaintEngine::PatternTransform |
                     QPaintEngine::PixmapTransform | QPaintEngine::PainterPaths |
                     QPaintEngine::Antialiasing | QPaintEngine::BrushStroke |
                     QPaintEngine::ConstantOpacity | QPaintEngine::MaskedBrush |
                     QPaintEngine::AlphaBlend | QPaintEngine::PaintOutsidePaintEvent),
        out_(out),
        dpi_(dpi),
        pageSize_(layout.fullRectPoints().size()) {
    SetPen(QPen(Qt::black));
    std::memset(&zip_, 0, sizeof zip_);
    if (deflateInit(&zip_, kCompression) != Z_OK)
      failed_ = QStringLiteral("Не удается сжать страницы PDF.");
  }
  ~Engine() override { deflateEnd(&zip_); }

  QString title, creator;

  QString Error() const { return failed_; }

  // One painter, once: the file is a single document.
  bool begin(QPaintDevice*) override {
    if (!failed_.isEmpty() || begun_) return false;
    begun_ = true;
    Write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    catalog_ = NewObject();
    pagesRoot_ = NewObject();
    resources_ = NewObject();
    templateResources_ = NewObject();
    graphicsState_ = NewObject();
    StartPage();
    return failed_.isEmpty();
  }

  bool end() override {
    try {
      EndPage();
      Finish();
    } catch (const std::exception& e) {
      if (failed_.isEmpty()) failed_ = QString::fromStdString(e.what());
    }
    return failed_.isEmpty();
  }

  bool NewPage() {
    if (!isActive()) return false;
    EndPage();
    StartPage();
    return failed_.isEmpty();
  }

  Type type() const override { return QPaintEngine::User; }

  void updateState(const QPaintEngineState& state) override {
    const DirtyFlags flags = state.state();
    if (flags & DirtyPen) SetPen(state.pen());
    if (flags & DirtyBrush) {
      const QBrush brush = state.brush();
      hasBrush_ = brush.style() != Qt::NoBrush;
      brushState_.fill = RgbOf(brush.color());
    }
    if (flags & DirtyTransform) SetTransform(state.transform());
    if (flags & DirtyClipEnabled) {
      if (clipOn_ != state.isClipEnabled()) groupDirty_ = true;
      clipOn_ = state.isClipEnabled();
    }
    if (flags & (DirtyClipPath | DirtyClipRegion)) {
      QPainterPath path;
      if (flags & DirtyClipPath) {
        path = state.clipPath();
      } else {
        for (const QRect& r : state.clipRegion()) path.addRect(r);
      }
      path = transform_.map(path);
      switch (state.clipOperation()) {
        case Qt::NoClip:
          clips_.clear();
          clipOn_ = false;
          break;
        case Qt::ReplaceClip:
          clips_ = {path};
          clipOn_ = true;
          break;
        case Qt::IntersectClip:
          clips_.push_back(path);
          clipOn_ = true;
          break;
      }
      groupDirty_ = true;
    }
  }

  void drawRects(const QRectF* rects, int count) override {
    const char* op = PaintOp();
    if (!op) return;
    for (int i = 0; i < count; ++i)
      AppendNumbers(*c_, {rects[i].x(), rects[i].y(), rects[i].width(), rects[i].height()}, "re");
    *c_ += op;
    c_->push_back('\n');
  }

  void drawLines(const QLineF* lines, int count) override {
    if (!StrokeReady()) return;
    for (int i = 0; i < count; ++i) {
      AppendNumbers(*c_, {lines[i].x1(), lines[i].y1()}, "m");
      AppendNumbers(*c_, {lines[i].x2(), lines[i].y2()}, "l");
    }
    *c_ += "S\n";
  }

  void drawPath(const QPainterPath& path) override {
    const bool even = path.fillRule() == Qt::OddEvenFill;
    const char* op = PaintOp(even);
    if (!op) return;
    AppendPath(path);
    *c_ += op;
    c_->push_back('\n');
  }

  void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
    if (count < 1) return;
    QPainterPath path;
    path.setFillRule(mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
    path.moveTo(points[0]);
    for (int i = 1; i < count; ++i) path.lineTo(points[i]);
    if (mode == PolylineMode) {
      if (!StrokeReady()) return;
      AppendPath(path);
      *c_ += "S\n";
      return;
    }
    path.closeSubpath();
    drawPath(path);
  }

  void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override {
    drawImage(r, pm.toImage(), sr, Qt::AutoColor);
  }

  void drawImage(const QRectF& r, const QImage& image, const QRectF& sr,
                 Qt::ImageConversionFlags) override {
    if (image.isNull() || r.isEmpty() || sr.isEmpty()) return;
    QImage part = image.copy(sr.toAlignedRect());
    if (part.hasAlphaChannel()) {
      // Transparent parts show the paper, which is white.
      QImage onPaper(part.size(), QImage::Format_RGB32);
      onPaper.fill(Qt::white);
      QPainter(&onPaper).drawImage(0, 0, part);
      part = onPaper;
    }
    part = part.convertToFormat(QImage::Format_RGB888);
    std::string pixels;
    pixels.reserve(static_cast<size_t>(part.width()) * 3 * static_cast<size_t>(part.height()));
    for (int y = 0; y < part.height(); ++y)
      pixels.append(reinterpret_cast<const char*>(part.constScanLine(y)),
                    static_cast<size_t>(part.width()) * 3);
    const int object = NewObject();
    std::string dict = "/Type /XObject /Subtype /Image /Width " + std::to_string(part.width()) +
                       " /Height " + std::to_string(part.height()) +
                       " /ColorSpace /DeviceRGB /BitsPerComponent 8";
    WriteStream(object, dict, pixels);
    const std::string name = "Im" + std::to_string(images_.size() + 1);
    images_.emplace_back(name, object);
    EnsureGroup();
    EndText();
    // The image's unit square, its first row at the top of the target.
    *c_ += "q\n";
    AppendNumbers(*c_, {r.width(), 0, 0, -r.height(), r.x(), r.y() + r.height()}, "cm");
    *c_ += "/" + name + " Do\nQ\n";
  }

  void DrawGlyphs(const QRawFont& font, const quint32* glyphs, const QPointF* places, int count,
                  const QColor& colour, const QTransform& transform) {
    if (!isActive() || count <= 0) return;
    SetTransform(transform);
    EnsureGroup();
    const Rgb c = RgbOf(colour);
    if (!(gs_.fill == c)) {
      AppendColour(*c_, c, false);
      gs_.fill = c;
    }
    const Use& use = UseOf(font);
    Font& f = fonts_[use.font];
    if (!f.embedded) {
      EndText();
      AppendOutlines(font, glyphs, places, count, use.slant, 0);
      if (use.bolden > 0) AppendOutlines(font, glyphs, places, count, use.slant, use.bolden);
      return;
    }
    for (int i = 0; i < count; ++i)
      if (glyphs[i] < f.used.size()) f.used[glyphs[i]] = true;
    if (!inText_) {
      *c_ += "BT\n";
      inText_ = true;
      textSlant_ = std::nan("");
    }
    const double size = font.pixelSize();
    if (gs_.font != f.resource || gs_.fontSize != size) {
      *c_ += "/F" + std::to_string(f.resource) + " ";
      AppendNumbers(*c_, {size}, "Tf");
      gs_.font = f.resource;
      gs_.fontSize = size;
    }
    AppendRun(f, size, glyphs, places, count, use.slant, 0);
    // A bold the face does not have: the glyphs again, a little to the right.
    if (use.bolden > 0) AppendRun(f, size, glyphs, places, count, use.slant, use.bolden);
  }

  // The drawing that follows, up to EndTemplate, is a template of its own.
  void BeginTemplate(int id) {
    if (!isActive() || template_) return;
    EndText();
    pageState_ = {gs_, outside_, inGroup_, groupDirty_};
    template_ = id;
    content_.clear();
    c_ = &content_;
    StartContent();
  }

  void EndTemplate() {
    if (!template_) return;
    EndContent();
    const int object = NewObject();
    std::string dict = "/Type /XObject /Subtype /Form /BBox [0 0 ";
    AppendNumber(dict, pageSize_.width() * dpi_ / 72.0);
    dict.push_back(' ');
    AppendNumber(dict, pageSize_.height() * dpi_ / 72.0);
    dict += "] /Resources " + std::to_string(templateResources_) + " 0 R";
    WriteStream(object, dict, content_);
    templates_.emplace_back(*template_, object);
    template_.reset();
    c_ = &page_;
    gs_ = pageState_.gs;
    outside_ = pageState_.outside;
    inGroup_ = pageState_.inGroup;
    groupDirty_ = pageState_.groupDirty;
  }

  // The template drawn on the page, in the page's own device units.
  void DrawTemplate(int id) {
    if (!isActive() || template_) return;
    EndText();
    if (inGroup_) {
      *c_ += "Q\n";
      gs_ = outside_;
      inGroup_ = false;
      groupDirty_ = !transform_.isIdentity() || (clipOn_ && !clips_.empty());
    }
    *c_ += "/T" + std::to_string(id) + " Do\n";
  }

 private:
  struct Font {
    QRawFont raw;
    QByteArray head;                          // the face's header table, which tells the face apart
    int resource = 0;                         // /F<resource> in the page resources
    bool embedded = true;                     // else its glyphs are drawn as outlines
    std::unique_ptr<fontprogram::Face> face;  // read when first used, for the widths
    std::vector<bool> used;                   // by glyph
    int object = 0;
  };
  // A face that cannot be embedded as it is: each glyph drawn as its
  // outline, filled. It looks the same; a reader cannot copy it as text.
  void AppendOutlines(const QRawFont& font, const quint32* glyphs, const QPointF* places, int count,
                      double slant, double shift) {
    for (int i = 0; i < count; ++i) {
      QTransform at = QTransform::fromTranslate(places[i].x() + shift, places[i].y());
      if (slant != 0) at = QTransform(1, 0, -slant, 1, 0, 0) * at;
      const QPainterPath path = at.map(font.pathForGlyph(glyphs[i]));
      if (path.isEmpty()) continue;
      AppendPath(path);
      *c_ += "f\n";
    }
  }

  // Moves the reader's line start to (x, y) on the device: the text space
  // set the right way up (and slanted, for an italic the face does not
  // have) when the text object begins or the slant changes, else moved from
  // the last line start, which keeps the numbers short.
  void MoveTo(double x, double y, double slant) {
    if (textSlant_ != slant) {
      AppendNumbers(*c_, {1, 0, slant, -1, x, y}, "Tm");
      lineX_ = Rounded(x);
      lineY_ = Rounded(y);
      textSlant_ = slant;
      return;
    }
    // Text space y runs up and leans by the slant: a move of (dx, dy) on
    // the device is (dx + slant * dy, -dy) there.
    const double ty = Rounded(-(y - lineY_));
    const double tx = Rounded(x - lineX_ - slant * ty);
    AppendNumbers(*c_, {tx, ty}, "Td");
    lineX_ += tx + slant * ty;
    lineY_ -= ty;
  }

  // One run: a text operator for each stretch on one baseline (a run
  // usually is one), its glyphs placed by the font's widths and, where the
  // painter placed them otherwise, by adjustments in thousandths of an em.
  // The adjustments count from where the reader is, so their rounding never
  // adds up along a line.
  void AppendRun(Font& f, double size, const quint32* glyphs, const QPointF* places, int count,
                 double slant, double shift) {
    int i = 0;
    while (i < count) {
      const double y = places[i].y();
      MoveTo(places[i].x() + shift, y, slant);
      *c_ += "[";
      double pen = 0;  // where the reader's next glyph goes, from the line start
      bool inHex = false;
      for (; i < count && places[i].y() == y; ++i) {
        const double want = places[i].x() + shift - lineX_;
        const long adjust = std::lround((pen - want) * 1000 / size);
        if (adjust != 0) {
          if (inHex) c_->push_back('>');
          inHex = false;
          *c_ += std::to_string(adjust);
          pen -= static_cast<double>(adjust) * size / 1000;
        }
        if (!inHex) c_->push_back('<');
        inHex = true;
        AppendHex4(*c_, glyphs[i] & 0xFFFF);
        pen += f.face->Width(glyphs[i]) * size / 1000;
      }
      if (inHex) c_->push_back('>');
      *c_ += "]TJ\n";
    }
  }

  // Closes the text object before anything that may not stand in one.
  void EndText() {
    if (!inText_) return;
    *c_ += "ET\n";
    inText_ = false;
  }

  // The object numbers come in order; each object's place in the file is
  // recorded when it is written.
  int NewObject() {
    offsets_.push_back(-1);
    return static_cast<int>(offsets_.size());
  }

  void Write(const char* data, size_t size) {
    if (!failed_.isEmpty()) return;
    if (out_.write(data, static_cast<qint64>(size)) != static_cast<qint64>(size)) {
      failed_ = out_.errorString();
      if (failed_.isEmpty()) failed_ = QStringLiteral("Не удается записать PDF.");
      return;
    }
    written_ += static_cast<qint64>(size);
  }
  void Write(const std::string& s) { Write(s.data(), s.size()); }
  void Write(const char* s) { Write(s, std::strlen(s)); }

  void StartObject(int object) {
    offsets_[static_cast<size_t>(object - 1)] = written_;
    Write(std::to_string(object) + " 0 obj\n");
  }

  void WriteObject(int object, const std::string& body) {
    StartObject(object);
    Write(body);
    Write("\nendobj\n");
  }

  void WriteStream(int object, const std::string& dict, const std::string& data) {
    zipped_.resize(deflateBound(&zip_, static_cast<uLong>(data.size())));
    deflateReset(&zip_);
    zip_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zip_.avail_in = static_cast<uInt>(data.size());
    zip_.next_out = reinterpret_cast<Bytef*>(zipped_.data());
    zip_.avail_out = static_cast<uInt>(zipped_.size());
    // Reported, not thrown: this is also reached from inside QPainter.
    if (deflate(&zip_, Z_FINISH) != Z_STREAM_END) {
      if (failed_.isEmpty()) failed_ = QStringLiteral("Не удается сжать страницу PDF.");
      return;
    }
    const size_t size = zipped_.size() - zip_.avail_out;
    StartObject(object);
    Write("<< " + dict + " /Filter /FlateDecode /Length " + std::to_string(size) + " >>\nstream\n");
    Write(zipped_.data(), size);
    Write("\nendstream\nendobj\n");
  }

  // A content stream begins knowing nothing of the state it is drawn in.
  void StartContent() {
    gs_ = GraphicsState();
    inGroup_ = false;
    inText_ = false;
    groupDirty_ = !transform_.isIdentity() || clipOn_;
  }

  void EndContent() {
    EndText();
    if (inGroup_) *c_ += "Q\n";
    inGroup_ = false;
  }

  void StartPage() {
    page_.clear();
    c_ = &page_;
    StartContent();
    // Device units, y down, onto the page's points; stroke adjustment on,
    // so that thin lines keep their width on a screen.
    const double scale = 72.0 / dpi_;
    AppendMatrix(page_, QTransform(scale, 0, 0, -scale, 0, pageSize_.height()), "cm");
    page_ += "/GSa gs\n";
  }

  void EndPage() {
    EndTemplate();
    EndContent();
    const int content = NewObject();
    WriteStream(content, "", page_);
    const int page = NewObject();
    std::string body =
        "<< /Type /Page /Parent " + std::to_string(pagesRoot_) + " 0 R /MediaBox [0 0 ";
    AppendNumber(body, pageSize_.width());
    body.push_back(' ');
    AppendNumber(body, pageSize_.height());
    body += "] /Resources " + std::to_string(resources_) + " 0 R /Contents " +
            std::to_string(content) + " 0 R >>";
    WriteObject(page, body);
    pages_.push_back(page);
  }

  // Fonts, resources, the page tree, the catalogue, the information and the
  // cross-reference table: what the pages refer to and where it all is.
  void Finish() {
    std::string fonts;
    for (Font& f : fonts_) {
      if (!f.embedded) continue;
      WriteFont(f);
      fonts += "/F" + std::to_string(f.resource) + " " + std::to_string(f.object) + " 0 R ";
    }
    std::string images;
    for (const auto& [name, object] : images_)
      images += "/" + name + " " + std::to_string(object) + " 0 R ";
    std::string templates;
    for (const auto& [id, object] : templates_)
      templates += "/T" + std::to_string(id) + " " + std::to_string(object) + " 0 R ";
    const std::string common = "<< /ProcSet [/PDF /Text /ImageC] /ExtGState << /GSa " +
                               std::to_string(graphicsState_) + " 0 R >> /Font << " + fonts +
                               ">> /XObject << " + images;
    WriteObject(resources_, common + templates + ">> >>");
    WriteObject(templateResources_, common + ">> >>");
    WriteObject(graphicsState_,
                "<< /Type /ExtGState /SA true /SM 0.02 /ca 1.0 /CA 1.0 /AIS false /SMask /None >>");
    std::string kids;
    for (int p : pages_) kids += std::to_string(p) + " 0 R ";
    WriteObject(pagesRoot_, "<< /Type /Pages /Kids [ " + kids + "] /Count " +
                                std::to_string(pages_.size()) + " >>");
    WriteObject(catalog_, "<< /Type /Catalog /Pages " + std::to_string(pagesRoot_) + " 0 R >>");
    const int info = NewObject();
    const QDateTime now = QDateTime::currentDateTime();
    const int offset = now.offsetFromUtc() / 60;
    QString date = now.toString(QStringLiteral("yyyyMMddHHmmss"));
    date += offset == 0 ? QStringLiteral("Z")
                        : QString::asprintf("%c%02d'%02d'", offset < 0 ? '-' : '+',
                                            std::abs(offset) / 60, std::abs(offset) % 60);
    WriteObject(info, "<< /Title " + TextString(title) + " /Creator " + TextString(creator) +
                          " /Producer " + TextString(creator) +
                          " /CreationDate (D:" + date.toStdString() + ") >>");
    const qint64 xref = written_;
    std::string table =
        "xref\n0 " + std::to_string(offsets_.size() + 1) + "\n0000000000 65535 f \n";
    char line[32];
    for (qint64 at : offsets_) {
      std::snprintf(line, sizeof line, "%010lld 00000 n \n",
                    static_cast<long long>(at < 0 ? 0 : at));
      table += line;
    }
    table += "trailer\n<< /Size " + std::to_string(offsets_.size() + 1) + " /Root " +
             std::to_string(catalog_) + " 0 R /Info " + std::to_string(info) +
             " 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    Write(table);
  }

  // A composite font naming glyphs by their numbers in the face, with the
  // outlines of the glyphs used, their widths and the characters they stand
  // for.
  void WriteFont(Font& f) {
    fontprogram::Face& face = *f.face;
    std::vector<uint32_t> glyphs;
    for (uint32_t g = 0; g < f.used.size(); ++g)
      if (f.used[g]) glyphs.push_back(g);
    const std::map<uint32_t, char32_t> chars = face.Characters(f.used);
    std::vector<char32_t> charList;
    for (const auto& [glyph, ch] : chars) charList.push_back(ch);
    const std::string file = face.Subset(glyphs, charList);
    const fontprogram::Descriptor m = face.Measures();
    const std::string name = FontName(f.raw, static_cast<size_t>(f.resource));

    const int fontFile = NewObject();
    WriteStream(fontFile, "/Length1 " + std::to_string(file.size()), file);

    const int descriptor = NewObject();
    WriteObject(descriptor,
                "<< /Type /FontDescriptor /FontName /" + name + " /Flags 4 /FontBBox [" +
                    std::to_string(m.xMin) + " " + std::to_string(m.yMin) + " " +
                    std::to_string(m.xMax) + " " + std::to_string(m.yMax) + "] /ItalicAngle " +
                    std::to_string(m.italicAngle) + " /Ascent " + std::to_string(m.ascent) +
                    " /Descent " + std::to_string(m.descent) + " /CapHeight " +
                    std::to_string(m.capHeight) + " /StemV 80 /FontFile2 " +
                    std::to_string(fontFile) + " 0 R >>");

    // The widths of the glyphs used, a run of neighbours in one array.
    std::string widths;
    for (size_t k = 0; k < glyphs.size(); ++k) {
      if (k == 0 || glyphs[k] != glyphs[k - 1] + 1) {
        if (k > 0) widths += "] ";
        widths += std::to_string(glyphs[k]) + " [";
      } else {
        widths.push_back(' ');
      }
      widths += std::to_string(face.Width(glyphs[k]));
    }
    if (!glyphs.empty()) widths += "]";
    const int cidFont = NewObject();
    WriteObject(cidFont, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
                             " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) "
                             "/Supplement 0 >> /FontDescriptor " +
                             std::to_string(descriptor) + " 0 R /CIDToGIDMap /Identity /W [" +
                             widths + "] >>");

    const int toUnicode = NewObject();
    WriteStream(toUnicode, "", UnicodeMap(chars));

    f.object = NewObject();
    WriteObject(f.object, "<< /Type /Font /Subtype /Type0 /BaseFont /" + name +
                              " /Encoding /Identity-H /DescendantFonts [" +
                              std::to_string(cidFont) + " 0 R] /ToUnicode " +
                              std::to_string(toUnicode) + " 0 R >>");
  }

  // Which character each glyph used stands for: what a reader copies or
  // searches.
  static std::string UnicodeMap(const std::map<uint32_t, char32_t>& chars) {
    std::string map =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    auto it = chars.begin();
    while (it != chars.end()) {
      std::string block;
      int n = 0;
      for (; it != chars.end() && n < 100; ++it, ++n) {
        block.push_back('<');
        AppendHex4(block, it->first);
        block += "> <";
        // Beyond the first plane as UTF-16 does it, in two halves.
        const char32_t c = it->second;
        if (c > 0xFFFF) {
          AppendHex4(block, 0xD800 + ((c - 0x10000) >> 10));
          AppendHex4(block, 0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
          AppendHex4(block, c);
        }
        block += ">\n";
      }
      map += std::to_string(n) + " beginbfchar\n" + block + "endbfchar\n";
    }
    map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return map;
  }

  // A font at one size as the painter holds it: the PDF font of its face,
  // and what the painter makes up for when the face has no italic or bold
  // of its own (as Qt's writer does: a slant of 0.3, the glyphs drawn twice).
  struct Use {
    QRawFont raw;
    size_t font;
    double slant;
    double bolden;
  };

  const Use& UseOf(const QRawFont& raw) {
    for (const Use& u : uses_)
      if (u.raw == raw) return u;
    // The same face at another size, or slanted, is the same PDF font: the
    // faces are told apart by their family and their header table, which
    // holds the font file's own dates and check sum.
    const QByteArray head = raw.fontTable("head");
    size_t face = 0;
    while (face < fonts_.size() &&
           !(fonts_[face].raw.familyName() == raw.familyName() && fonts_[face].head == head))
      ++face;
    if (face == fonts_.size()) {
      // Only TrueType outlines are embedded, and only where the face allows
      // it (OS/2 fsType: bit 1 forbids it, bit 9 allows bitmaps only).
      const QByteArray os2 = raw.fontTable("OS/2");
      const int fsType =
          os2.size() >= 10 ? (static_cast<uchar>(os2[8]) << 8) | static_cast<uchar>(os2[9]) : 0;
      fonts_.emplace_back();
      Font& f = fonts_.back();
      f.raw = raw;
      f.head = head;
      f.resource = static_cast<int>(face + 1);
      f.embedded = head.size() >= 54 && !raw.fontTable("glyf").isEmpty() &&
                   !raw.fontTable("loca").isEmpty() && (fsType & 0x0202) == 0;
      if (f.embedded) {
        f.face = std::make_unique<fontprogram::Face>([raw](const char tag[4]) {
          const QByteArray t = raw.fontTable(std::string(tag, 4).c_str());
          return std::string(t.constData(), static_cast<size_t>(t.size()));
        });
        f.used.assign(static_cast<size_t>(std::max(1, f.face->GlyphCount())), false);
        f.used[0] = true;  // drawn for anything the face lacks
      }
    }
    // The face's own style, from its header: bit 0 bold, bit 1 italic.
    const int macStyle = head.size() >= 46 ? static_cast<uchar>(head[45]) : 0;
    const bool slanted = raw.style() != QFont::StyleNormal && !(macStyle & 2);
    const bool bolder = raw.weight() >= QFont::DemiBold && !(macStyle & 1);
    uses_.push_back({raw, face, slanted ? 0.3 : 0.0, bolder ? 0.5 * raw.lineThickness() : 0.0});
    return uses_.back();
  }

  void SetTransform(const QTransform& t) {
    if (t == transform_) return;
    transform_ = t;
    groupDirty_ = true;
  }

  // The painter's transform and clip hold inside a saved state of their
  // own, which is dropped and begun again when either changes.
  void EnsureGroup() {
    if (!groupDirty_) return;
    groupDirty_ = false;
    EndText();
    if (inGroup_) {
      *c_ += "Q\n";
      gs_ = outside_;
      inGroup_ = false;
    }
    const bool clip = clipOn_ && !clips_.empty();
    if (transform_.isIdentity() && !clip) return;
    *c_ += "q\n";
    outside_ = gs_;
    inGroup_ = true;
    if (clip) {
      for (const QPainterPath& c : clips_) {
        AppendPath(c);
        *c_ += c.fillRule() == Qt::OddEvenFill ? "W* n\n" : "W n\n";
      }
    }
    if (!transform_.isIdentity()) AppendMatrix(*c_, transform_, "cm");
  }

  // The pen as the content stream states it, worked out once when the
  // painter changes it rather than for every line drawn.
  void SetPen(const QPen& pen) {
    hasPen_ = pen.style() != Qt::NoPen;
    GraphicsState& p = penState_;
    p.stroke = RgbOf(pen.color());
    p.width = pen.widthF();
    p.cap = pen.capStyle() == Qt::RoundCap ? 1 : pen.capStyle() == Qt::SquareCap ? 2 : 0;
    const Qt::PenJoinStyle join = pen.joinStyle();
    p.join = join == Qt::RoundJoin ? 1 : join == Qt::BevelJoin ? 2 : 0;
    p.miter = std::max(1.0, pen.miterLimit());
    p.dash = "[";
    if (pen.style() != Qt::SolidLine) {
      // Qt's dashes are in pen widths.
      const double unit = p.width < 0.001 ? 1 : p.width;
      for (double d : pen.dashPattern()) {
        AppendNumber(p.dash, std::max(0.0001, d * unit));
        p.dash.push_back(' ');
      }
      p.dash += "] ";
      AppendNumber(p.dash, pen.dashOffset() * unit);
    } else {
      p.dash += "] 0";
    }
  }

  bool StrokeReady() {
    if (!isActive() || !hasPen_) return false;
    EnsureGroup();
    EndText();
    const GraphicsState& p = penState_;
    if (!(gs_.stroke == p.stroke)) {
      AppendColour(*c_, p.stroke, true);
      gs_.stroke = p.stroke;
    }
    if (p.width != gs_.width) {
      AppendNumbers(*c_, {p.width}, "w");
      gs_.width = p.width;
    }
    if (p.cap != gs_.cap) {
      *c_ += std::to_string(p.cap) + " J\n";
      gs_.cap = p.cap;
    }
    if (p.join != gs_.join) {
      *c_ += std::to_string(p.join) + " j\n";
      gs_.join = p.join;
    }
    if (p.join == 0 && p.miter != gs_.miter) {
      AppendNumbers(*c_, {p.miter}, "M");
      gs_.miter = p.miter;
    }
    if (p.dash != gs_.dash) {
      *c_ += p.dash + " d\n";
      gs_.dash = p.dash;
    }
    return true;
  }

  bool FillReady() {
    if (!isActive() || !hasBrush_) return false;
    EnsureGroup();
    EndText();
    if (!(gs_.fill == brushState_.fill)) {
      AppendColour(*c_, brushState_.fill, false);
      gs_.fill = brushState_.fill;
    }
    return true;
  }

  // The operator that paints the path just given with the pen and the
  // brush the painter holds; null when it holds neither.
  const char* PaintOp(bool evenOdd = false) {
    const bool fill = FillReady();
    const bool stroke = StrokeReady();
    if (fill && stroke) return evenOdd ? "B*" : "B";
    if (fill) return evenOdd ? "f*" : "f";
    if (stroke) return "S";
    return nullptr;
  }

  void AppendPath(const QPainterPath& path) {
    int start = -1;
    const auto closeIfBack = [&](int last) {
      if (start >= 0 && last > start && path.elementAt(start).x == path.elementAt(last).x &&
          path.elementAt(start).y == path.elementAt(last).y)
        *c_ += "h\n";
    };
    for (int i = 0; i < path.elementCount(); ++i) {
      const QPainterPath::Element& e = path.elementAt(i);
      switch (e.type) {
        case QPainterPath::MoveToElement:
          closeIfBack(i - 1);
          AppendNumbers(*c_, {e.x, e.y}, "m");
          start = i;
          break;
        case QPainterPath::LineToElement:
          AppendNumbers(*c_, {e.x, e.y}, "l");
          break;
        case QPainterPath::CurveToElement:
          if (i + 2 < path.elementCount()) {
            const auto& a = path.elementAt(i + 1);
            const auto& b = path.elementAt(i + 2);
            AppendNumbers(*c_, {e.x, e.y, a.x, a.y, b.x, b.y}, "c");
            i += 2;
          }
          break;
        case QPainterPath::CurveToDataElement:
          break;
      }
    }
    closeIfBack(path.elementCount() - 1);
  }

  QIODevice& out_;
  int dpi_;
  QSizeF pageSize_;  // points
  QString failed_;
  bool begun_ = false;
  qint64 written_ = 0;
  std::vector<qint64> offsets_;  // by object number - 1
  int catalog_ = 0, pagesRoot_ = 0, resources_ = 0, graphicsState_ = 0;
  std::vector<int> pages_;
  std::vector<Font> fonts_;
  std::vector<Use> uses_;  // each font and size met
  std::vector<std::pair<std::string, int>> images_;
  z_stream zip_;
  std::string zipped_;

  std::string page_;             // the content of the page being painted
  std::string content_;          // of the template being painted
  std::string* c_ = &page_;      // where drawing goes
  std::optional<int> template_;  // the template being painted
  struct PageState {
    GraphicsState gs, outside;
    bool inGroup = false, groupDirty = false;
  } pageState_;                                 // the page's, while a template is painted
  std::vector<std::pair<int, int>> templates_;  // each template's number and object
  int templateResources_ = 0;
  bool inText_ = false;           // within BT ... ET
  double textSlant_ = 0;          // of the text space the last Tm set; NaN for none yet
  double lineX_ = 0, lineY_ = 0;  // the reader's line start, device units
  GraphicsState gs_, outside_;
  GraphicsState penState_, brushState_;  // what the painter's pen and brush want
  bool hasPen_ = true, hasBrush_ = false;
  QTransform transform_;
  bool clipOn_ = false;
  std::vector<QPainterPath> clips_;
  bool inGroup_ = false, groupDirty_ = false;
};

kTPdfFile::kTPdfFile(QIODevice& out, int dpi, const QPageLayout& layout)
    : engine_(std::make_unique<Engine>(out, dpi, layout)), dpi_(dpi), layout_(layout) {}

kTPdfFile::~kTPdfFile() = default;

void kTPdfFile::SetTitle(const QString& title) {
  engine_->title = title;
}
void kTPdfFile::SetCreator(const QString& creator) {
  engine_->creator = creator;
}
bool kTPdfFile::NewPage() {
  return engine_->NewPage();
}
QString kTPdfFile::Error() const {
  return engine_->Error();
}
QPaintEngine* kTPdfFile::paintEngine() const {
  return engine_.get();
}

void kTPdfFile::DrawGlyphs(const QRawFont& font, const quint32* glyphs, const QPointF* places,
                           int count, const QColor& colour, const QTransform& transform) {
  engine_->DrawGlyphs(font, glyphs, places, count, colour, transform);
}

void kTPdfFile::BeginTemplate(int id) {
  engine_->BeginTemplate(id);
}
void kTPdfFile::EndTemplate() {
  engine_->EndTemplate();
}
void kTPdfFile::DrawTemplate(int id) {
  engine_->DrawTemplate(id);
}

int kTPdfFile::metric(PaintDeviceMetric metric) const {
  switch (metric) {
    case PdmWidth:
      return layout_.paintRectPixels(dpi_).width();
    case PdmHeight:
      return layout_.paintRectPixels(dpi_).height();
    case PdmDpiX:
    case PdmDpiY:
      return dpi_;
    // What Qt's own PDF writer answers: text is laid out for the same
    // device as it would be there.
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
      return 1200;
    case PdmWidthMM:
      return static_cast<int>(std::lround(layout_.paintRect(QPageLayout::Millimeter).width()));
    case PdmHeightMM:
      return static_cast<int>(std::lround(layout_.paintRect(QPageLayout::Millimeter).height()));
    case PdmNumColors:
      return INT_MAX;
    case PdmDepth:
      return 32;
    case PdmDevicePixelRatio:
      return 1;
    case PdmDevicePixelRatioScaled:
      return static_cast<int>(devicePixelRatioFScale());
  }
  return 0;
}
