// Measures the grid's "Экспорт в Excel…" over every sale of a large shop (the sales dataset of the data module, the
// columns a sales grid shows: name, quantity, sum, date), in one run:
//   xlsx_vs_csv    writing them as an .xlsx workbook (libxlsxwriter, constant memory) vs as CSV
//   peak_memory    the process's peak once the module is open, and what each export added to it
// Usage: bench_sheet_export PATH [benchmark options]   (PATH made by `trovel-db generate PATH --scale 1`)

#include "../Comparison.h"
#include "DM.h"
#include "DatasetSheet.h"
#include "SheetFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>

namespace {

long peakKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& l : status.readAll().split('\n'))
        if (l.startsWith("VmHWM:"))
            return l.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

TfmDM* dm = nullptr;
QTemporaryDir* folder = nullptr;
std::map<std::string, double> peakGrowthMb;

std::vector<DatasetSheet::Column> salesGridColumns(const Dataset& sales)
{
    std::vector<DatasetSheet::Column> columns;
    for (const auto& [field, title] : {std::pair{"nn", "Наименование товара"}, {"Kolichestvo realiz", "Количество"},
                                       {"Summa_prodazi", "Сумма продажи"}, {"Data_prodazi", "Дата продажи"}})
        columns.push_back({sales.fieldByName(QString::fromUtf8(field)).index(), QString::fromUtf8(title)});
    return columns;
}

void exportSales(benchmark::State& state, SheetFormat format, const char* file, const char* name)
{
    const Dataset& sales = *dm->AdoProdaz;
    const long before = peakKilobytes();
    for (auto _ : state) {
        DatasetSheet rows(sales, salesGridColumns(sales));
        if (writeSheet(rows, folder->filePath(QString::fromLatin1(file)), format) != SheetOutcome::Written)
            state.SkipWithError("not written");
    }
    state.counters["rows"] = double(sales.recordCount());
    peakGrowthMb[name] = double(peakKilobytes() - before) / 1024;
}

void csv(benchmark::State& state) { exportSales(state, SheetFormat::Csv, "sales.csv", "csv"); }
void xlsx(benchmark::State& state) { exportSales(state, SheetFormat::Xlsx, "sales.xlsx", "xlsx"); }

// Keeps each run's time per iteration beside printing it.
class Recorder : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            seconds[run.benchmark_name()] = run.GetAdjustedRealTime() / 1e3; // milliseconds
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

}

BENCHMARK(csv)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(xlsx)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    benchmark::Initialize(&argc, argv);
    const QString path = databaseArgument(argc, argv, "bench_sheet_export PATH   (made by trovel-db generate PATH --scale 1)");
    if (path.isEmpty())
        return 2;
    TfmDM module(path, [](const QString& m) { std::fprintf(stderr, "%s\n", qPrintable(m)); });
    dm = &module;
    QTemporaryDir scratch;
    folder = &scratch;
    const long opened = peakKilobytes();

    Recorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    const double csvSeconds = recorder.seconds["csv/iterations:2"];
    const double xlsxSeconds = recorder.seconds["xlsx/iterations:2"];
    if (csvSeconds > 0)
        printComparison(QStringLiteral("xlsx_vs_csv"), xlsxSeconds, csvSeconds);
    std::printf("peak_memory: %.1f MB with the module open; the CSV export added %.1f MB, the xlsx export %.1f MB "
                "(files: %.1f MB CSV, %.1f MB xlsx)\n",
                double(opened) / 1024, peakGrowthMb["csv"], peakGrowthMb["xlsx"],
                double(QFile(scratch.filePath("sales.csv")).size()) / 1048576,
                double(QFile(scratch.filePath("sales.xlsx")).size()) / 1048576);
    dm = nullptr;
    return 0;
}
