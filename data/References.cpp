#include "References.h"

#include "DataError.h"
#include "Store.h"

#include <QStringList>

namespace {
struct Reference {
    const char* table;      // the table referred to
    const char* from;       // the referring table
    const char* column;     // its column holding the key
    const char* documents;  // what its rows are, as the message names them
};

const Reference references[] = {
    {"Tovar", "Prodaza", "ID_Tovar", "продажи"},
    {"Tovar", "Peremesh_tovar", "ID_Tovar", "перемещения"},
    {"Tovar", "Sostav_prihoda", "ID_Tovar", "строки приходных накладных"},
    {"Tovar", "Sostav_likvidac_braka", "ID_Tovar", "строки актов"},
    {"Prihod", "Sostav_prihoda", "ID_Prihoda", "строки накладной"},
    {"Likvidaciya_braka", "Sostav_likvidac_braka", "Nom_Akt_spisaniya", "строки акта"},
    {"Postavshik", "Prihod", "ID_Postavshik", "приходные накладные"},
    {"Otdel", "Peremesh_tovar", "Nom_Otdel", "перемещения"},
    {"Klientskaya_baza", "Bonus", "Kod_Pokupatel", "начисления бонусов"},
    {"Klientskaya_baza", "Pretenziya", "Kod_Pokupatel", "претензии"},
    {"Vid_tovara", "Tovar", "ID_Vid_tovara", "товары"},
    {"Kategoria_tovara", "Tovar", "ID_Kategori", "товары"},
};

// Counting stops here: the message then says "1000 и более", and a row referred to by thousands costs no more.
constexpr qint64 countedUpTo = 1000;

QString countText(qint64 count)
{
    return count < countedUpTo ? QString::number(count) : QStringLiteral("%1 и более").arg(countedUpTo);
}
}

void requireUnreferenced(const Store& store, const QString& table, qint64 key)
{
    QStringList found;
    for (const Reference& r : references) {
        if (table != QLatin1String(r.table))
            continue;
        const qint64 count =
            store.countRows(QLatin1String(r.from), QLatin1String(r.column), Value::integer(key), countedUpTo);
        if (count > 0)
            found << QStringLiteral("%1 (%2)").arg(QString::fromUtf8(r.documents), countText(count));
    }
    if (!found.isEmpty())
        throw DataError(QStringLiteral("Нельзя удалить: на эту запись ссылаются %1").arg(found.join(QStringLiteral(", "))));
}
