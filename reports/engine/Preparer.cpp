#include "Preparer.h"

#include "ReportDataSource.h"
#include "ReportDatasets.h"

#include <QLocale>
#include <QHash>
#include <QSet>
#include <cmath>
#include <exception>

namespace reports {

namespace {

// Heights are whole tenths of a millimetre; counting in tenths keeps "does the band still fit" exact.
int tenths(double mm) { return int(std::lround(mm * 10)); }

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
        footerTop_ = tenths(compiled_.layout->setup.printable().height()) - heightOf(compiled_.pageFooter);
        startPage(true);
        if (compiled_.pageObjects >= 0)
            place(compiled_.pageObjects, 0);
        runMasterData();
        finishPage();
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

    int heightOf(int band) const { return band < 0 ? 0 : tenths(compiled_.layout->bands[size_t(band)].height); }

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

    void place(int band, int top)
    {
        document_.placeBand(band, top / 10.0, line_);
        for (const ResolvedBinding& binding : resolved_[size_t(band)])
            document_.addValue(read(binding));
    }

    void placeAndAdvance(int band)
    {
        if (band < 0)
            return;
        place(band, position_);
        position_ += heightOf(band);
    }

    void startPage(bool first)
    {
        document_.startPage();
        position_ = 0;
        rowsOnPage_ = 0;
        if (first)
            placeAndAdvance(compiled_.reportTitle);
        placeAndAdvance(compiled_.pageHeader);
    }

    void finishPage()
    {
        if (compiled_.pageFooter >= 0)
            place(compiled_.pageFooter, footerTop_);
    }

    void runMasterData()
    {
        if (compiled_.masterData < 0 || compiled_.masterDataset.isEmpty())
            return;
        ReportDataSource* source = open(compiled_.masterDataset);
        if (!source)
            return;
        const int height = heightOf(compiled_.masterData);
        try {
            for (source->first(); !source->eof(); source->next()) {
                // A band taller than a whole page still gets a page of its own rather than none at all.
                if (position_ + height > footerTop_ && rowsOnPage_ > 0) {
                    finishPage();
                    startPage(false);
                }
                ++line_;
                ++rowsOnPage_;
                placeAndAdvance(compiled_.masterData);
            }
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
    int position_ = 0;
    int footerTop_ = 0;
    int rowsOnPage_ = 0;
    int line_ = 0;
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
