/*
 * Turns a compiled template into pages: a Paginator decides where bands go, and the data sources'
 * cursors decide what they print. Bindings are resolved to opened sources first; then each
 * placement calls back into readValues, which adds the band's texts to the document and returns
 * where they start. The master loop moves the cursor, counts rows and adds up sums, so the summary
 * must come after it.
 */
#include "Preparer.h"

#include "Paginator.h"
#include "ReportDataSource.h"
#include "ReportDatasets.h"

#include <QLocale>
#include <QHash>
#include <QSet>
#include <exception>

namespace reports {

namespace {

// The source is null for [COUNT()] and for a dataset that could not be opened. The binding points
// into the compiled template, which must outlive the run.
struct ResolvedBinding {
    ReportDataSource* source = nullptr;
    const ColumnBinding* binding = nullptr;
    qint64 total = 0;    // a sum: the units added up so far
    bool failed = false; // a sum that met an error: it prints empty and is no longer added to
};

class Run {
public:
    Run(const CompiledTemplate& compiled, const ReportDatasets& datasets, const QDate& date)
        : compiled_(compiled), datasets_(datasets),
          document_(compiled.layout, QLocale().toString(date, QLocale::ShortFormat))
    {
        for (const QString& error : compiled.errors)
            addError(error);
    }

    Preparation run()
    {
        if (!compiled_.layout)
            return finish();
        resolveBindings();
        Paginator pages(document_, [this](int band, int) { return readValues(band); });
        pages.start();
        runMasterData(pages);
        pages.summary();
        pages.finish();
        return finish();
    }

private:
    // The set makes the check cheap and the list keeps the order: a column that fails with the
    // same message on 1000 rows adds one line.
    void addError(const QString& error)
    {
        if (!errorSet_.contains(error)) {
            errorSet_.insert(error);
            errors_ << error;
        }
    }

    // The source behind a report dataset, opened once per run; nullptr (and one error) when there is none.
    ReportDataSource* open(const QString& name)
    {
        if (const auto it = opened_.constFind(name); it != opened_.cend())
            return it.value();
        ReportDataSource* source = datasets_.source(name);
        if (!source) {
            addError(datasets_.contains(name)
                         ? QStringLiteral("Набор данных %1 не связан с источником данных").arg(name)
                         : QStringLiteral("Нет набора данных %1").arg(name));
        } else {
            try {
                source->open();
            } catch (const std::exception& e) {
                addError(QString::fromUtf8(e.what()));
                source = nullptr;
            }
        }
        // A failure is remembered as null too, so a second binding to the same dataset does not
        // try to open it again.
        opened_.insert(name, source);
        return source;
    }

    void resolveBindings()
    {
        resolved_.resize(compiled_.bindings.size());
        for (size_t band = 0; band < compiled_.bindings.size(); ++band)
            for (const ColumnBinding& binding : compiled_.bindings[band])
                resolved_[band].push_back(
                    {binding.aggregate == Aggregate::Count ? nullptr : open(binding.dataset), &binding});
        // Pointers are taken only once the vectors are full, since a later push_back could move
        // the elements they point to.
        for (auto& band : resolved_)
            for (ResolvedBinding& binding : band)
                if (binding.binding->aggregate == Aggregate::Sum && binding.source)
                    sums_.push_back(&binding);
    }

    QString read(const ResolvedBinding& binding)
    {
        if (binding.binding->aggregate == Aggregate::Count)
            return QString::number(rows_);
        if (!binding.source || binding.failed)
            return {};
        const QString& column = binding.binding->column;
        try {
            return binding.binding->aggregate == Aggregate::Sum ? binding.source->totalText(column, binding.total)
                                                                 : binding.source->displayText(column);
        } catch (const std::exception& e) {
            addError(QString::fromUtf8(e.what()));
            // An empty text still fills the binding's slot, so the values after it keep their
            // places.
            return {};
        }
    }

    // Adds the current master row to every sum, in whole units: a total is exact however many rows it covers.
    void addToSums()
    {
        for (ResolvedBinding* sum : sums_) {
            if (sum->failed)
                continue;
            const QString& column = sum->binding->column;
            try {
                const std::optional<qint64> units = sum->source->totalUnits(column);
                // An empty value adds nothing: 250, empty, 100 gives 350. On overflow the builtin
                // still stores the wrapped result, so failed must be set to keep it from printing.
                if (units && __builtin_add_overflow(sum->total, *units, &sum->total)) {
                    addError(QStringLiteral("Итог столбца %1 слишком велик").arg(column));
                    sum->failed = true;
                }
            } catch (const std::exception& e) {
                addError(QString::fromUtf8(e.what()));
                sum->failed = true;
            }
        }
    }

    // One placement's values, read from the datasets' current rows when the band is placed.
    int readValues(int band)
    {
        // Taken before adding: with 7 values held and 3 bindings, the band gets 7 and its values
        // stand at 7 to 9. A band without bindings still gets a non-negative index, so it is
        // placed.
        const int first = document_.valueCount();
        for (const ResolvedBinding& binding : resolved_[size_t(band)])
            document_.addValue(read(binding));
        return first;
    }

    void runMasterData(Paginator& pages)
    {
        if (compiled_.layout->roles.masterData < 0 || compiled_.masterDataset.isEmpty())
            return;
        ReportDataSource* source = open(compiled_.masterDataset);
        if (!source)
            return;
        try {
            for (source->first(); !source->eof(); source->next()) {
                // A page break inside this call happens with the cursor already on the row that
                // moves to the new page, so the old page's footer reads that row too.
                pages.row();
                ++rows_;
                addToSums();
            }
        } catch (const std::exception& e) {
            // A failing cursor ends the rows, but those already placed stay, and the summary and
            // last footer still follow.
            addError(QString::fromUtf8(e.what()));
        }
    }

    Preparation finish() { return {std::move(document_), std::move(errors_)}; }

    const CompiledTemplate& compiled_;
    const ReportDatasets& datasets_;
    PageDocument document_;
    QStringList errors_;
    QSet<QString> errorSet_;
    QHash<QString, ReportDataSource*> opened_;
    std::vector<std::vector<ResolvedBinding>> resolved_;
    std::vector<ResolvedBinding*> sums_;
    int rows_ = 0; // master rows printed so far
};

}

Preparation prepare(const CompiledTemplate& compiled, const ReportDatasets& datasets, const QDate& date)
{
    return Run(compiled, datasets, date).run();
}

QString errorListText(const QStringList& errors)
{
    return QStringLiteral("Были обнаружены следующие ошибки:\n") + errors.join(QLatin1Char('\n'));
}

}
