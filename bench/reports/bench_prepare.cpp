#include "Fixtures.h"
#include "Preparer.h"
#include "Report.h"
#include "Templates.h"

#include <QLocale>
#include <benchmark/benchmark.h>

using namespace reports;

// Preparing the inventory statement over a million goods, against the least any report must do: stepping the dataset
// and reading the two columns each row prints. Values are short numbers, so string building does not hide the engine.
namespace {

constexpr int rows = 1'000'000;

QString number(int row, const QString&) { return QString::number(row); }

void steppingOnly(benchmark::State& state)
{
    FakeSource goods(shopColumns(), rows, number);
    for (auto _ : state)
        for (goods.first(); !goods.eof(); goods.next())
            benchmark::DoNotOptimize(goods.row());
}

void steppingAndReading(benchmark::State& state)
{
    FakeSource goods(shopColumns(), rows, number);
    const QString name = "Naimenovanie_tovara";
    const QString quantity = "Kolichestvo";
    for (auto _ : state)
        for (goods.first(); !goods.eof(); goods.next()) {
            benchmark::DoNotOptimize(goods.displayText(name));
            benchmark::DoNotOptimize(goods.displayText(quantity));
        }
}

void preparing(benchmark::State& state)
{
    const CompiledTemplate compiled = compileTemplate(frInventariz());
    ReportDatasets datasets = shopDatasets();
    FakeSource goods(shopColumns(), rows, number);
    datasets.bind("frxDBDataset2", &goods);
    for (auto _ : state) {
        Preparation prepared = prepare(compiled, datasets, QDate(2024, 1, 1));
        benchmark::DoNotOptimize(prepared.document.pageCount());
    }
}

void firstPageItems(benchmark::State& state)
{
    Report report(frInventariz());
    FakeSource goods(shopColumns(), rows, number);
    ReportDatasets datasets = shopDatasets();
    datasets.bind("frxDBDataset2", &goods);
    report.prepare(datasets);
    for (auto _ : state)
        benchmark::DoNotOptimize(report.document()->items(0));
}

}

BENCHMARK(steppingOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(steppingAndReading)->Unit(benchmark::kMillisecond);
BENCHMARK(preparing)->Unit(benchmark::kMillisecond);
BENCHMARK(firstPageItems)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
