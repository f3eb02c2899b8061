#pragma once

#include "ReportDataSource.h"

#include <QString>
#include <array>
#include <vector>

class StockBalances;

// The lines of "Ведомость остатков" as a report dataset: for each goods item of the sheet (StockBalances::sheet), a
// line with its name, typed count, warehouse stock, total and difference and its first department holding stock,
// then one line more for each other department holding stock; a last line "Итого" sums the items' columns. The
// figures are taken anew at every run (first()).
class StockSheetSource : public reports::ReportDataSource {
public:
    explicit StockSheetSource(const StockBalances& balances) : balances_(balances) {}

    void open() override {}
    void first() override;
    void next() override;
    bool eof() const override;
    // Fails with the data layer's "Field '<column>' not found" for a column the sheet does not have.
    QString displayText(const QString& column) const override;
    // The counts as whole numbers, the names as texts.
    SheetCell cell(const QString& column) const override;

private:
    static constexpr int columnCount = 8;
    using Printed = std::array<QString, columnCount>;

    const StockBalances& balances_;
    std::vector<Printed> lines_;
    size_t at_ = 0;
    bool eof_ = true;
};
