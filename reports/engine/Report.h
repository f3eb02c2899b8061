#pragma once

#include "CompiledTemplate.h"
#include "PageDocument.h"
#include "ReportTemplate.h"

#include <QDate>
#include <QStringList>
#include <memory>

namespace reports {

class ReportDatasets;

// A report template as the program holds it for its whole run: the definition, compiled once, and the pages of its
// last run, kept until the next run discards them.
class Report {
public:
    explicit Report(ReportTemplate definition);

    const QString& name() const { return definition_.name; }
    const ReportTemplate& definition() const { return definition_; }
    // The report dataset the master data band runs through; empty when it runs through none.
    const QString& masterDataset() const { return compiled_.masterDataset; }

    // Discards the last run's pages and prepares the template anew from the datasets' current contents.
    // Returns the errors met, each once (empty when none).
    QStringList prepare(const ReportDatasets& datasets, const QDate& date = QDate::currentDate());

    const CompiledTemplate& compiled() const { return compiled_; }

    // The pages of the last run; no pages before the first run. The preview shares them.
    std::shared_ptr<PageDocument> document() const { return document_; }

private:
    ReportTemplate definition_;
    CompiledTemplate compiled_;
    std::shared_ptr<PageDocument> document_;
};

}
