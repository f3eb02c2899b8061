/*
 * Translates column kinds into the type names the store declares, and declared names back into
 * kinds. AutoKey and Integer share the name INTEGER, so the way back needs the caller's
 * autoIncrement flag to tell them apart.
 */
#include "ColumnKind.h"

#include <QRegularExpression>

QString declaredType(ColumnKind kind, int width)
{
    switch (kind) {
    case ColumnKind::AutoKey: return QStringLiteral("INTEGER");
    case ColumnKind::Integer: return QStringLiteral("INTEGER");
    case ColumnKind::Text: return width > 0 ? QStringLiteral("VARCHAR(%1)").arg(width) : QStringLiteral("TEXT");
    case ColumnKind::Money: return QStringLiteral("MONEY");
    case ColumnKind::DateTime: return QStringLiteral("DATETIME");
    }
    return {};
}

DeclaredKind kindFromDeclaredType(const QString& declared, bool autoIncrement)
{
    // Trimming and upper-casing make the comparisons below ignore case and outer blanks: " money "
    // reads as MONEY.
    const QString type = declared.trimmed().toUpper();
    if (type == QLatin1String("INTEGER"))
        return {autoIncrement ? ColumnKind::AutoKey : ColumnKind::Integer, 0, true};
    if (type == QLatin1String("TEXT"))
        return {ColumnKind::Text, 0, true};
    if (type == QLatin1String("MONEY"))
        return {ColumnKind::Money, 0, true};
    if (type == QLatin1String("DATETIME"))
        return {ColumnKind::DateTime, 0, true};
    // Blanks around the parentheses and the number are allowed: "varchar ( 50 )" gives Text of
    // width 50.
    static const QRegularExpression varchar(QStringLiteral("^VARCHAR\\s*\\(\\s*(\\d+)\\s*\\)$"));
    if (const auto m = varchar.match(type); m.hasMatch())
        return {ColumnKind::Text, m.captured(1).toInt(), true};
    // An unrecognised type is treated as text without a width; `known` false lets the caller tell
    // it from a real TEXT.
    return {ColumnKind::Text, 0, false};
}

const char* kindName(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::AutoKey: return "auto-increment key";
    case ColumnKind::Integer: return "integer";
    case ColumnKind::Text: return "text";
    case ColumnKind::Money: return "money";
    case ColumnKind::DateTime: return "date-time";
    }
    return "";
}
