/*
 * Reads a workbook or a CSV file by running a Python script on it and parsing the JSON the script
 * prints. runReader does the process work for both; readWorkbook turns typed cells into tagged
 * strings, while readCsv takes its cells as they are. A failed run throws with the script's error
 * output in the message.
 */
#include "SheetReading.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <stdexcept>

namespace {
QJsonObject runReader(const QStringList& arguments)
{
    QProcess reader;
    reader.start(QStringLiteral(TROVEL_TEST_PYTHON),
                 QStringList{QStringLiteral(TROVEL_SHEET_READER)} + arguments);
    // The limit is two minutes in milliseconds; a program that cannot be started fails here too.
    if (!reader.waitForFinished(120000) || reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0)
        throw std::runtime_error("read_sheet.py failed: " + reader.readAllStandardError().toStdString());
    return QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
}

QString cellString(const QJsonValue& cell)
{
    // An empty cell becomes "", while a cell holding empty text becomes "s:", so the two stay
    // distinct.
    if (cell.isNull())
        return {};
    const QJsonObject o = cell.toObject();
    const QString type = o[QStringLiteral("t")].toString();
    if (type == QStringLiteral("s"))
        return QStringLiteral("s:") + o[QStringLiteral("v")].toString();
    if (type == QStringLiteral("n"))
        return QStringLiteral("n:%1|%2").arg(o[QStringLiteral("units")].toString(), o[QStringLiteral("f")].toString());
    return QStringLiteral("%1:%2|%3").arg(type, o[QStringLiteral("v")].toString(), o[QStringLiteral("f")].toString());
}

QString columnLetter(int column)
{
    QString letters;
    // Letters count from 1 with no zero digit, hence the c - 1. Column 0 gives "A"; column 27
    // starts at c = 28, yields "B", goes on with c = 1, yields "A" and ends as "AB".
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar('A' + (c - 1) % 26));
    return letters;
}
}

ReadSheet readWorkbook(const QString& path)
{
    const QJsonObject json = runReader({path});
    ReadSheet sheet;
    for (const QJsonValue& row : json[QStringLiteral("rows")].toArray()) {
        QStringList cells;
        for (const QJsonValue& cell : row.toArray())
            cells << cellString(cell);
        sheet.rows.push_back(cells);
    }
    for (const QJsonValue& bold : json[QStringLiteral("headerBold")].toArray())
        sheet.headerBold.push_back(bold.toBool());
    sheet.frozen = json[QStringLiteral("frozen")].toString();
    const QJsonObject widths = json[QStringLiteral("widths")].toObject();
    // headerBold must be filled by now, as its size sets the number of columns. A letter missing
    // from the widths gives 0.
    for (size_t c = 0; c < sheet.headerBold.size(); ++c)
        sheet.widths.push_back(widths[columnLetter(int(c))].toDouble());
    return sheet;
}

ReadCsv readCsv(const QString& path)
{
    const QJsonObject json = runReader({QStringLiteral("--csv"), path});
    ReadCsv csv;
    csv.bom = json[QStringLiteral("bom")].toBool();
    for (const QJsonValue& row : json[QStringLiteral("rows")].toArray()) {
        QStringList cells;
        for (const QJsonValue& cell : row.toArray())
            cells << cell.toString();
        csv.rows.push_back(cells);
    }
    return csv;
}
