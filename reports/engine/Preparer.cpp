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

struct ResolvedBinding {
    ReportDataSource* source = nullptr;
    const QString* column = nullptr;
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
        pages.finish();
        return finish();
    }

private:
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
        opened_.insert(name, source);
        return source;
    }

    void resolveBindings()
    {
        resolved_.resize(compiled_.bindings.size());
        for (size_t band = 0; band < compiled_.bindings.size(); ++band)
            for (const ColumnBinding& binding : compiled_.bindings[band])
                resolved_[band].push_back({open(binding.dataset), &binding.column});
    }

    QString read(const ResolvedBinding& binding)
    {
        if (!binding.source)
            return {};
        try {
            return binding.source->displayText(*binding.column);
        } catch (const std::exception& e) {
            addError(QString::fromUtf8(e.what()));
            return {};
        }
    }

    // One placement's values, read from the datasets' current rows when the band is placed.
    int readValues(int band)
    {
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
            for (source->first(); !source->eof(); source->next())
                pages.row();
        } catch (const std::exception& e) {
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
