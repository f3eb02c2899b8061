#pragma once

#include "ReportDataSource.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

// A report data source over rows made up on the fly: row r's text for a column comes from a function, so that a
// large dataset costs no memory. It behaves like the data module's datasets: next() on the last row sets eof and
// stays there, an unknown column throws the data layer's "Field '%s' not found". Its totals read a column whose name
// starts with "Summa_" as money (ten-thousandths, a decimal comma) and any other as a whole number.
class FakeSource : public reports::ReportDataSource {
public:
    using Text = std::function<QString(int row, const QString& column)>;

    FakeSource(QStringList columns, int rows, Text text = defaultText)
        : columns_(std::move(columns)), rows_(rows), text_(std::move(text))
    {
    }

    static QString defaultText(int row, const QString& column) { return column + QLatin1Char(' ') + QString::number(row + 1); }

    void open() override { ++opens; }
    void first() override
    {
        ++moves;
        row_ = 0;
        atEnd_ = rows_ == 0;
    }
    void next() override
    {
        ++moves;
        if (row_ + 1 < rows_)
            ++row_;
        else
            atEnd_ = true;
    }
    bool eof() const override { return atEnd_; }
    QString displayText(const QString& column) const override
    {
        if (!columns_.contains(column))
            throw std::runtime_error(QStringLiteral("Field '%1' not found").arg(column).toStdString());
        return rows_ == 0 ? QString() : text_(row_, column);
    }

    std::optional<qint64> totalUnits(const QString& column) const override
    {
        const QString text = displayText(column);
        if (text.isEmpty())
            return std::nullopt;
        if (!isMoney(column))
            return text.toLongLong();
        const QStringList parts = text.split(QLatin1Char(','));
        const QString fraction = (parts.value(1) + QStringLiteral("0000")).left(4);
        return parts[0].toLongLong() * 10000 + fraction.toLongLong();
    }
    QString totalText(const QString& column, qint64 units) const override
    {
        if (!isMoney(column))
            return QString::number(units);
        QString fraction = QStringLiteral("%1").arg(units % 10000, 4, 10, QLatin1Char('0'));
        while (fraction.endsWith(QLatin1Char('0')))
            fraction.chop(1);
        return QString::number(units / 10000) + (fraction.isEmpty() ? QString() : QLatin1Char(',') + fraction);
    }

    int row() const { return row_; }
    int opens = 0;
    int moves = 0;

private:
    static bool isMoney(const QString& column) { return column.startsWith(QLatin1String("Summa_")); }

    QStringList columns_;
    int rows_;
    Text text_;
    int row_ = 0;
    bool atEnd_ = false;
};
