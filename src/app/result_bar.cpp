#include "app/result_bar.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <string_view>

namespace {

// The widest row: the standard and social deductions.
constexpr int kColumns = 7;

QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace

TSummaryLines::TSummaryLines(const std::string& text) {
  std::string_view rest(text);
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    const size_t space = line.find(' ');
    if (space == std::string_view::npos) continue;
    values_.insert(Utf8(line.substr(0, space)), Utf8(line.substr(space + 1)));
  }
}

std::optional<Money> TSummaryLines::Sum(const QString& key) const {
  const auto found = values_.constFind(key);
  if (found == values_.constEnd()) return std::nullopt;
  return Money::Parse(found->toStdString(), '.');
}

QString ReadingText(Money sum) {
  return QString::fromStdString(sum.ToReadingText());
}

std::vector<TResultItem> ResultItems(const TSummaryLines& summary) {
  // At most one of the two is above zero (Sheet 02 lines 9 and 10); with
  // neither, nothing is to pay.
  const bool refund = summary.Sum(QStringLiteral("02.9")).value_or(Money()) > Money();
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
      return {QStringLiteral("Стандартные и социальные вычеты"),
              {item("Е.std", "Стандартные"), item("Е.3.1", "Благотворительность"),
               item("Е.3.2", "Обучение"), item("Е.3.3", "Обучение детей"), item("Е.3.4", "Лечение"),
               item("Е.3.5", "Дорогое лечение"), item("Е.4", "Всего вычетов")}};
    case TSection::InitialData:
    case TSection::PersonData:
      break;
  }
  return {};
}

TResultBar::TResultBar(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("pnlResult"));
  setFrameShape(QFrame::StyledPanel);
  setFrameShadow(QFrame::Raised);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(6, 3, 6, 3);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(0);

  title_ = new QLabel(QStringLiteral("Декларация:"), this);
  title_->setObjectName(QStringLiteral("lbResultTitle"));
  title_->setWordWrap(true);
  sectionTitle_ = new QLabel(this);
  sectionTitle_->setObjectName(QStringLiteral("lbSectionTotals"));
  sectionTitle_->setWordWrap(true);
  grid->addWidget(title_, 0, 0, 2, 1, Qt::AlignVCenter);
  grid->addWidget(sectionTitle_, 2, 0, 2, 1, Qt::AlignVCenter);
  grid->setColumnStretch(0, 1);

  auto make = [this, grid](std::vector<TSlot>& cells, int row, int count, const char* prefix) {
    for (int i = 0; i < count; ++i) {
      TSlot slot;
      slot.Caption = new QLabel(this);
      slot.Caption->setObjectName(QStringLiteral("lb%1%2").arg(QString::fromLatin1(prefix)).arg(i));
      slot.Value = new QLineEdit(this);
      slot.Value->setObjectName(QStringLiteral("pnl%1%2").arg(QString::fromLatin1(prefix)).arg(i));
      slot.Value->setReadOnly(true);
      // Figures to read, not stops on the way through a section's fields.
      slot.Value->setFocusPolicy(Qt::ClickFocus);
      slot.Value->setAlignment(Qt::AlignRight);
      slot.Value->setMinimumWidth(
          slot.Value->fontMetrics().horizontalAdvance(QStringLiteral("99 999 999,99 ")));
      slot.Caption->setBuddy(slot.Value);
      // Hidden figures keep their room: the bar keeps one height in every section.
      for (QWidget* w : {static_cast<QWidget*>(slot.Caption), static_cast<QWidget*>(slot.Value)}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
      }
      grid->addWidget(slot.Caption, row, i + 1, Qt::AlignBottom);
      grid->addWidget(slot.Value, row + 1, i + 1);
      cells.push_back(slot);
    }
  };
  make(result_, 0, 6, "Result");
  failure_ = new QLabel(this);
  failure_->setObjectName(QStringLiteral("lbResultFailure"));
  failure_->setWordWrap(true);
  failure_->hide();
  grid->addWidget(failure_, 0, 1, 2, 6);
  make(section_, 2, kColumns, "Section");
  for (int c = 1; c <= kColumns; ++c) grid->setColumnStretch(c, 2);
  ShowSummary(TSummaryLines(), TSection::InitialData, 0);
}

void TResultBar::Fill(std::vector<TSlot>& cells, const std::vector<TResultItem>& items,
                      const TSummaryLines& summary) {
  for (size_t i = 0; i < cells.size(); ++i) {
    TSlot& slot = cells[i];
    const bool shown = i < items.size();
    slot.Caption->setVisible(shown);
    slot.Value->setVisible(shown);
    if (!shown) {
      slot.Key.clear();
      continue;
    }
    slot.Key = items[i].Key;
    if (slot.Caption->text() != items[i].Caption) {
      slot.Caption->setText(items[i].Caption);
      // Said at once when the caption changes (to pay / to get back).
      slot.Value->setAccessibleName(items[i].Caption);
    }
    const std::optional<Money> sum = summary.Sum(items[i].Key);
    const QString text = sum ? ReadingText(*sum) : QString();
    if (slot.Value->text() != text) slot.Value->setText(text);
  }
}

void TResultBar::ShowSummary(const TSummaryLines& summary, TSection section, int sub) {
  title_->setText(QStringLiteral("Декларация:"));
  failure_->clear();
  failure_->hide();
  Fill(result_, ResultItems(summary), summary);
  const TSectionTotals totals = SectionTotals(section, sub);
  sectionTitle_->setText(totals.Title.isEmpty() ? QString() : totals.Title + QLatin1Char(':'));
  Fill(section_, totals.Items, summary);
}

void TResultBar::ShowFailure(const QString& message) {
  title_->setText(QStringLiteral("Итоги не рассчитаны:"));
  for (std::vector<TSlot>* cells : {&result_, &section_}) {
    for (TSlot& slot : *cells) {
      slot.Key.clear();
      slot.Value->clear();
      slot.Caption->hide();
      slot.Value->hide();
    }
  }
  sectionTitle_->clear();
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
