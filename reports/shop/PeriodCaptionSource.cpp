/*
 * Answers the one column "Period" with the period's caption at the moment of the call.
 */
#include "PeriodCaptionSource.h"

#include "DataError.h"

QString PeriodCaptionSource::displayText(const QString& column) const
{
    if (column != QLatin1String("Period"))
        throw DataError(QStringLiteral("Field '%1' not found").arg(column));
    return period_.caption();
}
