#include "entry/help_topics.h"

#include <QVariant>
#include <QWidget>
#include <cstring>

namespace {

const char* const kTopicProperty = "fisnarHelpTopic";

std::vector<TDialogHelp> BuildDialogTopics() {
  return {
      {"TfmInputInspectionNumber", QStringLiteral("dlg_tax_office.htm")},
      {"TfmDocType", QStringLiteral("dlg_doctype.htm")},
      {"TfmRegionName", QStringLiteral("dlg_region.htm")},
      {"TfmInput13SourseIncome", QStringLiteral("dlg_source13.htm")},
      {"TfmInput13Income", QStringLiteral("dlg_income13.htm")},
      {"TfmZayava", QStringLiteral("dlg_zayava.htm")},
      {"TfmInputIncomeCode", QStringLiteral("income_codes.htm")},
      {"TfmInputDeductCode", QStringLiteral("deduct_codes.htm")},
      {"TfmInput30SourseIncome", QStringLiteral("dlg_income30.htm")},
      {"TfmInput35SourseIncome", QStringLiteral("dlg_income35.htm")},
      {"TfmInputCurrencySourseIncome", QStringLiteral("dlg_currency_source.htm")},
      {"TfmInputCurrencyCode", QStringLiteral("dlg_currency_code.htm")},
      {"TfmInputBusinessIncome", QStringLiteral("dlg_business.htm")},
      {"TfmChildEduSum", QStringLiteral("dlg_child_edu.htm")},
      {"TfmCheckError", QStringLiteral("checks.htm")},
      {"TfmCheckAllError", QStringLiteral("checks.htm")},
      // The list of every fault "Проверить" opens (a window of the program's).
      {"TfmFaultList", QStringLiteral("checks.htm")},
      // The preview window belongs to the report library; its page is here
      // all the same, since F1 is answered by the program.
      {"TMyFormPreview", QStringLiteral("preview.htm")},
  };
}

QString DialogTopic(const QWidget* widget) {
  // The most derived class first: the income code picker is also a
  // dictionary picker, with a page of its own.
  for (const QMetaObject* meta = widget->metaObject(); meta; meta = meta->superClass())
    for (const TDialogHelp& entry : DialogHelpTopics())
      if (std::strcmp(meta->className(), entry.ClassName) == 0) return entry.Topic;
  return {};
}

}  // namespace

const std::vector<TDialogHelp>& DialogHelpTopics() {
  static const std::vector<TDialogHelp> table = BuildDialogTopics();
  return table;
}

void SetHelpTopic(QWidget* widget, const QString& topic) {
  widget->setProperty(kTopicProperty, topic);
}

QString HelpTopicOf(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    const QString own = w->property(kTopicProperty).toString();
    if (!own.isEmpty()) return own;
    // A window is its own screen: a dialog with no page of its own does not
    // borrow the page of the frame that opened it.
    if (w->isWindow()) return DialogTopic(w);
  }
  return {};
}
