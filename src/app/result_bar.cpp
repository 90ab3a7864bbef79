/*
 * Builds the result strip from the report library's summary text. TSummaryLines turns the text
 * into a map from key to value. ResultItems and SectionTotals choose which keys to show and with
 * which captions. Fill writes these into a fixed set of cells made once in the constructor: six
 * for the result row and kColumns for the section row. ShowSummary and ShowFailure switch the bar
 * between figures and a message, and a cell keeps its Key only while it shows a figure, which is
 * what Shown reports.
 */
#include "app/result_bar.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <string_view>

#include "app/flow_layout.h"

namespace {

// The most figures a section shows: the standard and social deductions.
constexpr int kColumns = 7;

// A title of several words in two lines, split where the longer line is
// shortest: it then stands beside its figures no higher than they are.
QString TwoLines(const QString& title, const QFontMetrics& metrics) {
  // Starts from the one-line title, so a split is taken only when its longer line is narrower than
  // the whole; a single word stays as it is.
  QString best = title;
  int bestWidth = metrics.horizontalAdvance(title);
  for (qsizetype at = title.indexOf(QLatin1Char(' ')); at > 0;
       at = title.indexOf(QLatin1Char(' '), at + 1)) {
    const QString first = title.left(at);
    const QString second = title.mid(at + 1);
    const int width = std::max(metrics.horizontalAdvance(first), metrics.horizontalAdvance(second));
    if (width < bestWidth) {
      bestWidth = width;
      best = first + QLatin1Char('\n') + second;
    }
  }
  return best;
}

QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace

TSummaryLines::TSummaryLines(const std::string& text) {
  std::string_view rest(text);
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    // The last line need not end in a newline; rest then becomes empty and the loop stops.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    const size_t space = line.find(' ');
    // A line without a space, an empty one included, carries no value and is skipped.
    if (space == std::string_view::npos) continue;
    // The key ends at the first space and the value is the rest, so "02.1 1000.00" gives "02.1"
    // and "1000.00"; a repeated key keeps its last value.
    values_.insert(Utf8(line.substr(0, space)), Utf8(line.substr(space + 1)));
  }
}

std::optional<Money> TSummaryLines::Sum(const QString& key) const {
  const auto found = values_.constFind(key);
  if (found == values_.constEnd()) return std::nullopt;
  // Summary amounts use '.' as the decimal point.
  return Money::Parse(found->toStdString(), '.');
}

QString ReadingText(Money sum) {
  return QString::fromStdString(sum.ToReadingText());
}

std::vector<TResultItem> ResultItems(const TSummaryLines& summary) {
  // At most one of the two is above zero (Sheet 02 lines 9 and 10); with
  // neither, nothing is to pay.
  const bool refund = summary.Sum(QStringLiteral("02.9")).value_or(Money()) > Money();
  // Six items, one for each result cell the constructor makes.
  return {
      {QStringLiteral("02.1"), QStringLiteral("Доходы")},
      {QStringLiteral("02.2"), QStringLiteral("Вычеты")},
      {QStringLiteral("02.3"), QStringLiteral("Налоговая база")},
      {QStringLiteral("02.7"), QStringLiteral("Налог исчислен")},
      {QStringLiteral("02.8"), QStringLiteral("Удержано и уплачено")},
      refund ? TResultItem{QStringLiteral("02.9"), QStringLiteral("Налог к возврату")}
             : TResultItem{QStringLiteral("02.10"), QStringLiteral("Налог к уплате")},
  };
}

// sub picks the sub-section, and any other value gives the section's default totals, e.g.
// RussianIncome with sub 0 gives the two 13 % figures.
TSectionTotals SectionTotals(TSection section, int sub) {
  auto item = [](const char* key, const char* caption) {
    return TResultItem{QString::fromUtf8(key), QString::fromUtf8(caption)};
  };
  switch (section) {
    case TSection::RussianIncome:
      if (sub == 1)
        return {QStringLiteral("Дивиденды"),
                {item("И.1.1", "Дивиденды за год"), item("И.1.2", "Налог 6%"),
                 item("И.1.3", "Удержано налога")}};
      if (sub == 2)
        return {QStringLiteral("Доходы по ставке 35%"),
                {item("З.1.1", "Сумма доходов"), item("З.1.2", "Вычет"),
                 item("З.1.3", "Облагаемый доход"), item("З.1.4", "Налог 35%"),
                 item("З.1.5", "Удержано налога")}};
      return {QStringLiteral("Доходы по ставке 13%"),
              {item("А.2.1", "Сумма доходов"), item("А.2.2", "Удержано налога")}};
    case TSection::ForeignIncome:
      return {QStringLiteral("Доходы в валюте, в рублях"),
              {item("Б13.2.1", "Доходы 13%"), item("Б13.2.3", "Зачтено 13%"),
               item("Б6.2.1", "Доходы 6%"), item("Б6.2.3", "Зачтено 6%"),
               item("Б35.2.1", "Доходы 35%"), item("Б35.2.3", "Зачтено 35%")}};
    case TSection::BusinessIncome:
      return {QStringLiteral("Предпринимательская деятельность"),
              {item("В.3.1", "Сумма доходов"), item("В.3.2", "Сумма расходов"),
               item("В.3.3", "Авансовые платежи")}};
    case TSection::Deduction:
      if (sub == 1)
        return {QStringLiteral("Имущественный вычет"),
                {item("Ж.3.5", "Доход для вычета"), item("Ж.3.6", "Вычет за год"),
                 item("Ж.3.7", "Проценты за год"), item("Ж.3.8", "Остаток вычета"),
                 item("Ж.3.9", "Остаток процентов")}};
      // Seven items, the most any section has, which is the reason kColumns is 7.
      return {QStringLiteral("Стандартные и социальные вычеты"),
              {item("Е.std", "Стандартные"), item("Е.3.1", "Благотворительность"),
               item("Е.3.2", "Обучение"), item("Е.3.3", "Обучение детей"), item("Е.3.4", "Лечение"),
               item("Е.3.5", "Дорогое лечение"), item("Е.4", "Всего вычетов")}};
    case TSection::InitialData:
    case TSection::PersonData:
      // These sections get an empty title and no items, which hides the whole section row.
      break;
  }
  return {};
}

TResultBar::TResultBar(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("pnlResult"));
  setFrameShape(QFrame::StyledPanel);
  setFrameShadow(QFrame::Raised);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(6, 3, 6, 3);
  column->setSpacing(2);

  // Two rows of figures, each a caption over its value, led by its title:
  // the declaration's result, then the totals of the section shown. A row
  // too long for the window goes on in a line below rather than cutting
  // its captions.
  auto row = [this, column](QLabel*& title, const char* name) {
    auto* flow = new TFlowLayout(10, 2, true);
    column->addLayout(flow);
    title = new QLabel(this);
    title->setObjectName(QString::fromLatin1(name));
    flow->addWidget(title);
    return flow;
  };
  // The failure label goes between the result row and the section row, so a message shows in that
  // place.
  TFlowLayout* resultRow = row(title_, "lbResultTitle");
  failure_ = new QLabel(this);
  failure_->setObjectName(QStringLiteral("lbResultFailure"));
  failure_->setWordWrap(true);
  failure_->hide();
  column->addWidget(failure_);
  TFlowLayout* sectionRow = row(sectionTitle_, "lbSectionTotals");

  auto make = [this](std::vector<TSlot>& cells, TFlowLayout* flow, int count, const char* prefix) {
    for (int i = 0; i < count; ++i) {
      TSlot slot;
      slot.Cell = new QWidget(this);
      auto* stack = new QVBoxLayout(slot.Cell);
      stack->setContentsMargins(0, 0, 0, 0);
      stack->setSpacing(0);
      slot.Caption = new QLabel(slot.Cell);
      slot.Caption->setObjectName(QStringLiteral("lb%1%2").arg(QString::fromLatin1(prefix)).arg(i));
      slot.Value = new QLineEdit(slot.Cell);
      slot.Value->setObjectName(QStringLiteral("pnl%1%2").arg(QString::fromLatin1(prefix)).arg(i));
      slot.Value->setReadOnly(true);
      // Figures to read, not stops on the way through a section's fields.
      slot.Value->setFocusPolicy(Qt::ClickFocus);
      slot.Value->setAlignment(Qt::AlignRight);
      // The buddy ties each caption to its field.
      slot.Caption->setBuddy(slot.Value);
      stack->addWidget(slot.Caption);
      stack->addWidget(slot.Value);
      flow->addWidget(slot.Cell);
      cells.push_back(slot);
    }
  };
  make(result_, resultRow, 6, "Result");
  make(section_, sectionRow, kColumns, "Section");
  // Starts from an empty summary, so the result captions show with blank values and the section
  // row is hidden.
  ShowSummary(TSummaryLines(), TSection::InitialData, 0);
}

void TResultBar::Fill(std::vector<TSlot>& cells, const std::vector<TResultItem>& items,
                      const TSummaryLines& summary) {
  for (size_t i = 0; i < cells.size(); ++i) {
    TSlot& slot = cells[i];
    // Cells past the last item are hidden and lose their key, so Shown skips them.
    const bool shown = i < items.size();
    slot.Cell->setVisible(shown);
    if (!shown) {
      slot.Key.clear();
      continue;
    }
    slot.Key = items[i].Key;
    // The caption and accessible name are set only when the caption changes; this also covers the
    // first fill, because the labels start empty.
    if (slot.Caption->text() != items[i].Caption) {
      slot.Caption->setText(items[i].Caption);
      // Said at once when the caption changes (to pay / to get back).
      slot.Value->setAccessibleName(items[i].Caption);
    }
    // As wide as its caption, and never narrower than the largest sum.
    const int valueWidth =
        slot.Value->fontMetrics().horizontalAdvance(QStringLiteral("99 999 999,99")) +
        slot.Value->fontMetrics().averageCharWidth() * 2;
    // A short caption still gets the full value width, and a caption wider than that widens the
    // cell.
    slot.Cell->setFixedWidth(std::max(slot.Caption->sizeHint().width(), valueWidth));
    const std::optional<Money> sum = summary.Sum(items[i].Key);
    // A missing line, or one holding no amount, shows an empty field.
    const QString text = sum ? ReadingText(*sum) : QString();
    // Only a changed text is set again.
    if (slot.Value->text() != text) slot.Value->setText(text);
  }
}

void TResultBar::ShowSummary(const TSummaryLines& summary, TSection section, int sub) {
  title_->setText(QStringLiteral("Декларация:"));
  failure_->clear();
  failure_->hide();
  Fill(result_, ResultItems(summary), summary);
  const TSectionTotals totals = SectionTotals(section, sub);
  sectionTitle_->setText(
      TwoLines(totals.Title.isEmpty() ? QString() : totals.Title + QLatin1Char(':'),
               sectionTitle_->fontMetrics()));
  sectionTitle_->setVisible(!totals.Items.empty());
  Fill(section_, totals.Items, summary);
}

void TResultBar::ShowFailure(const QString& message) {
  title_->setText(QStringLiteral("Итоги не рассчитаны:"));
  for (std::vector<TSlot>* cells : {&result_, &section_}) {
    for (TSlot& slot : *cells) {
      // Keys are cleared as well, so Shown returns nothing while the failure shows.
      slot.Key.clear();
      slot.Value->clear();
      slot.Cell->hide();
    }
  }
  sectionTitle_->clear();
  sectionTitle_->hide();
  failure_->setText(message);
  failure_->show();
}

std::vector<TResultBar::TShown> TResultBar::Shown() const {
  std::vector<TShown> shown;
  for (const std::vector<TSlot>* cells : {&result_, &section_})
    for (const TSlot& slot : *cells)
      if (!slot.Key.isEmpty())
        shown.push_back({slot.Caption->text(), slot.Key, slot.Value->text()});
  return shown;
}

QString TResultBar::Failure() const {
  return failure_->text();
}
