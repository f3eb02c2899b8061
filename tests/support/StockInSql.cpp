/*
 * Recomputes stock, transfer remainders, bonuses, receipt totals and daily sales straight from the
 * tables, one query each, run by fileQuery. The fragments above the functions are correlated
 * subqueries: they refer to an outer t (goods item) or p (transfer), so a query that splices them
 * in must use those aliases. COALESCE turns a missing sum into 0, which keeps items, transfers,
 * clients and receipts without movements in the result.
 */
#include "StockInSql.h"

#include "DatabaseFile.h"

namespace {
// The quantity of an item's act lines of one kind: a line naming a claim or a client is a write-off line.
const char* const writtenOff =
    "COALESCE((SELECT SUM(Kol_likvid) FROM Sostav_likvidac_braka a WHERE a.ID_Tovar = t.ID_Tovar"
    " AND (a.Nom_Pritenziya IS NOT NULL OR a.Kod_Pokupatel IS NOT NULL)), 0)";
// The exact complement of writtenOff, so an act line counts in one of the two and never in both.
const char* const returned =
    "COALESCE((SELECT SUM(Kol_likvid) FROM Sostav_likvidac_braka a WHERE a.ID_Tovar = t.ID_Tovar"
    " AND a.Nom_Pritenziya IS NULL AND a.Kod_Pokupatel IS NULL), 0)";
// The latest date wins and the higher ID_Nakl breaks a tie. NULL when no transfer of the item
// names a department.
const char* const lastDepartment =
    "(SELECT p.Nom_Otdel FROM Peremesh_tovar p WHERE p.ID_Tovar = t.ID_Tovar AND p.Nom_Otdel IS NOT NULL"
    " ORDER BY p.Data_perem DESC, p.ID_Nakl DESC LIMIT 1)";
const char* const soldOf = "COALESCE((SELECT SUM(s.\"Kolichestvo realiz\") FROM Prodaza s WHERE s.Nom_Nakl_perem = p.ID_Nakl), 0)";
}

namespace StockInSql {

// Written-off goods come off the warehouse only when the item has no last department. With 10
// received, 1 returned, 2 written off and no transfers the stock is 7; once 4 have gone to a
// department it is 10 - 4 - 1 = 5.
std::string warehouse(const QString& path)
{
    return fileQuery(path, QStringLiteral(
        "SELECT t.ID_Tovar || ':' || ("
        " COALESCE((SELECT SUM(Kolichestvo_postavki) FROM Sostav_prihoda r WHERE r.ID_Tovar = t.ID_Tovar), 0)"
        " - COALESCE((SELECT SUM(Kolichestvo_perem_tov) FROM Peremesh_tovar p WHERE p.ID_Tovar = t.ID_Tovar), 0)"
        " - %1 - CASE WHEN %2 IS NULL THEN %3 ELSE 0 END)"
        " FROM Tovar t ORDER BY t.ID_Tovar").arg(returned, lastDepartment, writtenOff));
}

// The item's last department bears the whole write-off: 4 transferred, 1 sold and 2 written off
// leave 1 there, while other departments lose only their sales. Pairs without transfers are listed
// too.
std::string departments(const QString& path)
{
    return fileQuery(path, QStringLiteral(
        "SELECT t.ID_Tovar || '/' || o.Nom_Otdel || ':' || ("
        " COALESCE((SELECT SUM(p.Kolichestvo_perem_tov - %1) FROM Peremesh_tovar p"
        "   WHERE p.ID_Tovar = t.ID_Tovar AND p.Nom_Otdel = o.Nom_Otdel), 0)"
        " - CASE WHEN %2 = o.Nom_Otdel THEN %3 ELSE 0 END)"
        " FROM Tovar t, Otdel o ORDER BY t.ID_Tovar, o.Nom_Otdel").arg(soldOf, lastDepartment, writtenOff));
}

std::string transferRemainders(const QString& path)
{
    return fileQuery(path, QStringLiteral("SELECT p.ID_Nakl || ':' || (COALESCE(p.Kolichestvo_perem_tov, 0) - %1)"
                                          " FROM Peremesh_tovar p ORDER BY p.ID_Nakl").arg(soldOf));
}

std::string accruedBonuses(const QString& path)
{
    return fileQuery(path, QStringLiteral(
        "SELECT k.Kod_Pokupatel || ':' || COALESCE((SELECT SUM(b.Nachisl_bonus) FROM Bonus b"
        " WHERE b.Kod_Pokupatel = k.Kod_Pokupatel), 0) FROM Klientskaya_baza k ORDER BY k.Kod_Pokupatel"));
}

std::string receiptTotals(const QString& path)
{
    return fileQuery(path, QStringLiteral(
        "SELECT h.ID_Prihoda || ':' || COALESCE((SELECT SUM(COALESCE(l.Kolichestvo_postavki, 0)"
        " * COALESCE(l.Cena_postavki, 0)) FROM Sostav_prihoda l WHERE l.ID_Prihoda = h.ID_Prihoda), 0)"
        " FROM Prihod h ORDER BY h.ID_Prihoda"));
}

std::string daySales(const QString& path)
{
    // The cast drops the time of day, so 45000.25 and 45000.75 both count under 45000.
    return fileQuery(path, QStringLiteral(
        "SELECT CAST(Data_prodazi AS INTEGER) || ':' || COUNT(*) || ',' || COALESCE(SUM(\"Kolichestvo realiz\"), 0)"
        " || ',' || COALESCE(SUM(Summa_prodazi), 0) FROM Prodaza WHERE Data_prodazi IS NOT NULL"
        " GROUP BY CAST(Data_prodazi AS INTEGER) ORDER BY CAST(Data_prodazi AS INTEGER)"));
}

}
