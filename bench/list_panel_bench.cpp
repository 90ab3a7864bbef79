// A list of sources filled as a screen fills it on a visit, row by row, and
// shown: the columns fitted and the rows wrapped to the list's width. Names
// as long as real ones, every other one too long for the list, so rows wrap.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QTreeWidget>

#include "entry/list_panel.h"

namespace {

void BM_FillSourceList(benchmark::State& state) {
  QWidget window;
  window.setLayout(new QHBoxLayout);
  TListPanel* panel = TListPanel::Sources(&window);
  window.resize(300, 400);
  window.show();
  const int rows = int(state.range(0));
  QStringList names;
  for (int i = 0; i < rows; ++i)
    names << (i % 2
                  ? QStringLiteral("Япония, Токио, Ниппон Сёдзи Кабусики Кайся, торговый дом № %1")
                  : QStringLiteral("ООО Киностудия %1"))
                 .arg(i);
  for (auto _ : state) {
    panel->ClearRows();
    for (const QString& name : names) panel->AddRow({name});
    QApplication::processEvents();
    benchmark::DoNotOptimize(panel->List()->visualItemRect(panel->List()->topLevelItem(rows - 1)));
  }
  state.counters["rows"] = rows;
}
BENCHMARK(BM_FillSourceList)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
