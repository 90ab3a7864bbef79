#include "entry/input_currency_code.h"

#include "entry/widget_values.h"
#include "ui_input_currency_code.h"

TfmInputCurrencyCode::TfmInputCurrencyCode(QWidget* owner,
                                           const std::vector<TCurrencyEntry>& currencies,
                                           const QString& code)
    : QDialog(owner), ui_(std::make_unique<Ui::fmInputCurrencyCode>()) {
  ui_->setupUi(this);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  QTreeWidget* list = ui_->lvCurrencys;
  list->setColumnWidth(0, 60);
  QTreeWidgetItem* preselected = nullptr;
  for (const TCurrencyEntry& c : currencies) {
    auto* item = new QTreeWidgetItem(list, QStringList{c.Code, c.Name});
    if (c.Code == code) preselected = item;  // the last one that matches
  }
  connect(list, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    chosenCode_ = item ? item->text(0) : QString();
    chosenName_ = item ? item->text(1) : QString();
  });
  if (!preselected) preselected = list->topLevelItem(0);
  if (preselected) {
    list->setCurrentItem(preselected);
    list->scrollToItem(preselected);
  }
  list->setFocus();
  FindAsTyped(list);

  connect(ui_->bnYes, &QPushButton::clicked, this, &TfmInputCurrencyCode::TryAccept);
  connect(ui_->bnCansel, &QPushButton::clicked, this, &QDialog::reject);
  // Enter on a row and a double click both choose it.
  connect(list, &QTreeWidget::itemActivated, this, &TfmInputCurrencyCode::TryAccept);
  connect(list, &QTreeWidget::itemDoubleClicked, this, &TfmInputCurrencyCode::TryAccept);
}

void TfmInputCurrencyCode::TryAccept() {
  // Without a row there is nothing to choose: OK closes like cancel, so the
  // caller never sees an OK without a choice.
  if (chosenCode_.isEmpty()) reject();
  else accept();
}

TfmInputCurrencyCode::~TfmInputCurrencyCode() = default;

QTreeWidget* TfmInputCurrencyCode::List() const { return ui_->lvCurrencys; }
