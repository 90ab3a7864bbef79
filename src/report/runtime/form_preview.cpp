/*
 * Shows the declaration one printed page at a time in a dialog. kTPagePreview is a scroll area
 * around a kTPageCanvas, which paints the current page with paintPage at the scale the zoom gives.
 * TMyFormPreview lists the parts of the form that have sheets, builds a TFisformReport for a part
 * the first time it is chosen, and hands that report to the preview. The page label shows the
 * declaration-wide number, which is the part's first page plus the page within the part minus one.
 * StartPreview fills the list and shows the first part, and a print error is held until
 * RethrowFailure.
 */
#include "report/runtime/form_preview.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "report/runtime/paint_page.h"
#include "report/runtime/print_form.h"

namespace {

constexpr int kPageMargin = 8;  // screen pixels around the page

}  // namespace

// The page itself, painted through the same routine as the printer's.
class kTPageCanvas : public QWidget {
 public:
  // The canvas is made without a parent; setWidget in the scroll area's constructor reparents it,
  // so the scroll area owns and deletes it.
  explicit kTPageCanvas(kTPagePreview* owner) : QWidget(nullptr), owner_(owner) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Dark));
    // With no report or no pages, only the dark background is painted. As a friend, the canvas
    // reads the preview's private state directly.
    if (!owner_->report_ || owner_->report_->PageCount() <= 0) return;
    const kTMmToDevice mm(owner_->PixelsPerMm());
    p.translate(kPageMargin, kPageMargin);
    p.fillRect(mm.Rect(0, 0, form::kPageWidth, form::kPageHeight), Qt::white);
    paintPage(owner_->report_->SheetPage(owner_->page_), p, mm);
  }

 private:
  kTPagePreview* owner_;
};

kTPagePreview::kTPagePreview(QWidget* parent) : QScrollArea(parent) {
  canvas_ = new kTPageCanvas(this);
  setWidget(canvas_);
  // The canvas is not resizable: it keeps the size Relayout gives it, so a page larger than the
  // viewport scrolls instead of being squeezed.
  setWidgetResizable(false);
  setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

void kTPagePreview::SetPages(TFisformReport* report) {
  report_ = report;
  page_ = 1;
  Relayout();
  ShowTop();
}

int kTPagePreview::PageCount() const { return report_ ? report_->PageCount() : 0; }

void kTPagePreview::SetPageNumber(int page) {
  // The page is clamped to the part's pages and is at least 1. Page 7 of a 3-page part shows page
  // 3, and with no pages the page is 1.
  page_ = std::clamp(page, 1, std::max(1, PageCount()));
  ShowTop();
  canvas_->update();
}

// Another page is read from its top: where the reader had scrolled to on the
// page before means nothing on this one.
void kTPagePreview::ShowTop() { verticalScrollBar()->setValue(verticalScrollBar()->minimum()); }

void kTPagePreview::SetZoom(Zoom zoom) {
  zoom_ = zoom;
  Relayout();
}

double kTPagePreview::PixelsPerMm() const {
  // The space for the page is the viewport less the margin on each side. The fitting zooms never
  // go below 0.5 pixel per millimetre, so a tiny window still shows a page.
  const double w = viewport()->width() - 2 * kPageMargin;
  const double h = viewport()->height() - 2 * kPageMargin;
  switch (zoom_) {
    case Zoom::FitWidth: return std::max(0.5, w / form::kPageWidth);
    case Zoom::FitPage:
      return std::max(0.5, std::min(w / form::kPageWidth, h / form::kPageHeight));
    case Zoom::Percent120: break;
  }
  // This is 120 % of life size: at 96 logical DPI it is 1.2 × 96 / 25.4 ≈ 4.54 pixels per
  // millimetre, whatever the viewport's size.
  return 1.2 * logicalDpiX() / 25.4;
}

void kTPagePreview::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  // The fitting zooms depend on the viewport's size, so every resize recomputes the canvas size.
  Relayout();
}

void kTPagePreview::Relayout() {
  const double s = PixelsPerMm();
  // The canvas size is the page at the current scale, truncated to whole pixels, plus the margin
  // on both sides; update repaints even when the size is unchanged.
  canvas_->resize(static_cast<int>(form::kPageWidth * s) + 2 * kPageMargin,
                  static_cast<int>(form::kPageHeight * s) + 2 * kPageMargin);
  canvas_->update();
}

TMyFormPreview::TMyFormPreview(const kTReportSession& session, bool printAllowed,
                               QWidget* parent)
    : QDialog(parent), session_(session) {
  setWindowTitle(QStringLiteral("Предварительный просмотр"));
  setObjectName(QStringLiteral("TMyFormPreview"));
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);

  auto* top = new QHBoxLayout;
  auto* listBox = new QVBoxLayout;
  auto* caption = new QLabel(QStringLiteral("Название листа или приложения"));
  listBox->addWidget(caption);
  ComboBox1 = new QComboBox;
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  // A combo box reads as the item shown: its caption is the label that names
  // it (the relation a screen reader follows).
  caption->setBuddy(ComboBox1);
  ComboBox1->setAccessibleName(caption->text());
  ComboBox1->setEditable(false);
  ComboBox1->setMinimumContentsLength(22);
  listBox->addWidget(ComboBox1);
  top->addLayout(listBox);
  // Each button is parented to the dialog and added to the top row, bottom-aligned with the list.
  // With autoDefault off, a button that has focus does not become the dialog's default and take
  // the Enter key.
  auto button = [&top, this](const char* name, const QString& text, const QString& hint) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    b->setAutoDefault(false);
    top->addWidget(b, 0, Qt::AlignBottom);
    return b;
  };
  Button1 = button("Button1", QStringLiteral("Первая"), QStringLiteral("На первую страницу декларации"));
  Button2 = button("Button2", QStringLiteral("Предыдущая"),
                   QStringLiteral("На предыдущую страницу декларации"));
  Button3 = button("Button3", QStringLiteral("Следующая"),
                   QStringLiteral("На следующую страницу декларации"));
  Button4 = button("Button4", QStringLiteral("Последняя"),
                   QStringLiteral("На последнюю страницу декларации"));
  Button5 = button("Button5", QStringLiteral("Печать"), QString());
  Button7 = button("Button7", QStringLiteral("Закрыть"),
                   QStringLiteral("Закрыть предварительный просмотр"));
  top->addStretch();
  // Printing is possible only when the caller allowed it; otherwise the button stays visible but
  // disabled.
  Button5->setEnabled(printAllowed);

  QRPreview1 = new kTPagePreview;
  QRPreview1->setObjectName(QStringLiteral("QRPreview1"));

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(new QLabel(QStringLiteral("Страница №")));
  NomStranicy = new QLabel;
  NomStranicy->setObjectName(QStringLiteral("NomStranicy"));
  bottom->addWidget(NomStranicy);
  bottom->addWidget(new QLabel(QStringLiteral("из")));
  KolVoStranic = new QLabel;
  KolVoStranic->setObjectName(QStringLiteral("KolVoStranic"));
  bottom->addWidget(KolVoStranic);
  bottom->addSpacing(24);
  bottom->addWidget(new QLabel(QStringLiteral("Масштаб")));
  rbWidth = new QRadioButton(QStringLiteral("По ширине"));
  rbWidth->setObjectName(QStringLiteral("rbWidth"));
  rbHeight = new QRadioButton(QStringLiteral("По высоте"));
  rbHeight->setObjectName(QStringLiteral("rbHeight"));
  rb120 = new QRadioButton(QStringLiteral("120 %"));
  rb120->setObjectName(QStringLiteral("rb120"));
  // This matches the preview's initial FitWidth zoom, and ChangePart checks it again on every part
  // change.
  rbWidth->setChecked(true);
  bottom->addWidget(rbWidth);
  bottom->addWidget(rbHeight);
  bottom->addWidget(rb120);
  bottom->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(QRPreview1, 1);
  layout->addLayout(bottom);

  // activated: only the user's choice; moves made by the buttons call
  // ChangePart themselves.
  connect(ComboBox1, &QComboBox::activated, this, &TMyFormPreview::ComboBox1Change);
  connect(Button1, &QPushButton::clicked, this, &TMyFormPreview::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TMyFormPreview::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TMyFormPreview::Button3Click);
  connect(Button4, &QPushButton::clicked, this, &TMyFormPreview::Button4Click);
  connect(Button5, &QPushButton::clicked, this, &TMyFormPreview::Button5Click);
  connect(Button7, &QPushButton::clicked, this, &TMyFormPreview::Button7Click);
  // toggled fires both for the button losing the check and for the one gaining it. Only the
  // gaining one sets the zoom, so a switch sets it once.
  connect(rbWidth, &QRadioButton::toggled, this, [this](bool on) {
    if (on) QRPreview1->SetZoom(kTPagePreview::Zoom::FitWidth);
  });
  connect(rbHeight, &QRadioButton::toggled, this, [this](bool on) {
    if (on) QRPreview1->SetZoom(kTPagePreview::Zoom::FitPage);
  });
  connect(rb120, &QRadioButton::toggled, this, [this](bool on) {
    if (on) QRPreview1->SetZoom(kTPagePreview::Zoom::Percent120);
  });
}

TMyFormPreview::~TMyFormPreview() = default;

void TMyFormPreview::StartPreview() {
  ComboBox1->clear();
  listedParts_.clear();
  const kTDanLog& log = session_.Log();
  // Only parts with at least one sheet in the log are listed. listedParts_ keeps the part behind
  // each list index, because the indexes skip the empty parts.
  for (int part = 0; part < form::kPartCount; ++part) {
    if (form::PartSheetCount(log, part) <= 0) continue;
    listedParts_.push_back(part);
    ComboBox1->addItem(QString::fromUtf8(form::PartListName(part)));
  }
  ComboBox1->setCurrentIndex(0);
  FirstPageOfPart = 1;
  // With no part listed, ChangePart returns at its range check and the preview stays empty.
  ChangePart(0);
  showMaximized();
}

void TMyFormPreview::SetNomStranicy(int page) { NomStranicy->setText(QString::number(page)); }

void TMyFormPreview::EnableNavigation() {
  for (QPushButton* b : {Button1, Button2, Button3, Button4}) b->setEnabled(true);
}

void TMyFormPreview::PreviewReport(TFisformReport& report) {
  QRPreview1->SetPages(&report);
  // The total shown is the declaration's page count, not the part's.
  KolVoStranic->setText(QString::number(session_.Log().TotalPages));
  EnableNavigation();
}

void TMyFormPreview::ChangePart(int index) {
  if (index < 0 || index >= static_cast<int>(listedParts_.size())) return;
  // A new part is always shown at fit-width zoom. Checking rbWidth calls SetZoom through its
  // toggled handler only when it was not already checked.
  rbWidth->setChecked(true);
  ComboBox1->setEnabled(false);
  QRPreview1->SetPageNumber(1);
  const int part = listedParts_[static_cast<size_t>(index)];
  FirstPageOfPart = form::PartFirstPage(session_.Log(), part);
  SetNomStranicy(FirstPageOfPart);
  ComboBox1->setEnabled(true);
  // The report for a part is built once and kept in reports_ for the dialog's life. This keeps the
  // raw pointer the preview holds valid, and returning to a part reuses its report.
  auto& report = reports_[part];
  if (!report) report = std::make_unique<TFisformReport>(session_, part);
  PreviewReport(*report);
  EnableNavigation();
}

void TMyFormPreview::ComboBox1Change(int index) { ChangePart(index); }

void TMyFormPreview::Button1Click() {
  Button1->setEnabled(false);
  // When the first part is already shown, the button stays disabled and nothing changes. Otherwise
  // the first part is shown and the button is enabled again.
  if (FirstPageOfPart == 1) return;
  FirstPageOfPart = 1;
  SetNomStranicy(1);
  ComboBox1->setCurrentIndex(0);
  ChangePart(0);
  Button1->setEnabled(true);
}

void TMyFormPreview::Button2Click() {
  Button2->setEnabled(false);
  // On a part's first page, Back moves to the previous part, shown from its first page. On the
  // first part's first page it does nothing and leaves the button disabled.
  if (QRPreview1->PageNumber() == 1) {
    const int index = ComboBox1->currentIndex();
    if (index > 0) {
      ComboBox1->setCurrentIndex(index - 1);
      ChangePart(index - 1);
    }
    return;
  }
  QRPreview1->SetPageNumber(QRPreview1->PageNumber() - 1);
  // This is the declaration-wide number: page 2 of a part that starts on page 4 shows 5.
  SetNomStranicy(QRPreview1->PageNumber() + FirstPageOfPart - 1);
  for (QPushButton* b : {Button2, Button3, Button4}) b->setEnabled(true);
}

void TMyFormPreview::Button3Click() {
  Button3->setEnabled(false);
  // Within the part, Next moves one page; past the part's last page it moves to the next part. On
  // the last page of the last part the button stays disabled.
  if (QRPreview1->PageNumber() < QRPreview1->PageCount()) {
    QRPreview1->SetPageNumber(QRPreview1->PageNumber() + 1);
    SetNomStranicy(QRPreview1->PageNumber() + FirstPageOfPart - 1);
    Button3->setEnabled(true);
    Button2->setEnabled(true);
    return;
  }
  const int index = ComboBox1->currentIndex();
  if (index + 1 < ComboBox1->count()) {
    ComboBox1->setCurrentIndex(index + 1);
    ChangePart(index + 1);
  }
}

void TMyFormPreview::Button4Click() {
  Button4->setEnabled(false);
  // Last jumps to the last part, shown from its first page, and ChangePart's EnableNavigation
  // enables the buttons again. When the last part is already shown, the button stays disabled.
  const int last = ComboBox1->count() - 1;
  if (ComboBox1->currentIndex() != last) {
    ComboBox1->setCurrentIndex(last);
    ChangePart(last);
  }
}

void TMyFormPreview::Button5Click() {
  try {
    // Any exception, of any type, is kept as an exception_ptr, so its own type survives until
    // RethrowFailure.
    RunPrintRoutine(session_, this);
  } catch (...) {
    failure_ = std::current_exception();
    close();
  }
}

void TMyFormPreview::RethrowFailure() {
  // exchange empties failure_ before rethrowing, so a second call does nothing.
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void TMyFormPreview::Button7Click() { close(); }
