/*
 * Recomputes sales and stock figures with SQL alone, so a test can hold the program's own sums
 * against them. Each function fills a SELECT whose single text column is a finished entry, and
 * fileQuery runs it and joins the rows with "|". The shared fragments name the sales table as s,
 * so a query using them must give Prodaza that alias.
 */
#include "SalesInSql.h"

#include "DatabaseFile.h"

namespace {
// The month of a sale: its day count on the date scale is a Julian day less 2415018.5.
const char* const monthOfSale =
    "(CAST(strftime('%Y', s.Data_prodazi + 2415018.5) AS INTEGER) * 12"
    " + CAST(strftime('%m', s.Data_prodazi + 2415018.5) AS INTEGER) - 1)";
// SUM over nothing but nulls is NULL, and joining NULL with || would blank the whole entry, hence
// the COALESCE around each sum.
const char* const totals = "COUNT(*) || ',' || COALESCE(SUM(s.\"Kolichestvo realiz\"), 0) || ',' ||"
                           " COALESCE(SUM(s.Summa_prodazi), 0)";

// Both ends are included. May 2017 is 2017 * 12 + 5 - 1 = 24208, so passing 24208 twice selects
// that month alone.
QString inMonths(int first, int last)
{
    return QStringLiteral("s.Data_prodazi IS NOT NULL AND %1 BETWEEN %2 AND %3").arg(monthOfSale).arg(first).arg(last);
}
}

namespace SalesInSql {

std::string byMonth(const QString& path)
{
    return fileQuery(path, QStringLiteral("SELECT %1 || ':' || %2 FROM Prodaza s WHERE s.Data_prodazi IS NOT NULL"
                                          " GROUP BY %1 ORDER BY %1").arg(monthOfSale, totals));
}

std::string byDepartment(const QString& path, int first, int last)
{
    // The left join keeps sales that have no transfer; they fall into one group with those whose
    // transfer names no department. IS NOT NULL sorts as 0 before 1, which puts that group first.
    return fileQuery(path, QStringLiteral(
        "SELECT COALESCE(p.Nom_Otdel, 'none') || ':' || %1 FROM Prodaza s"
        " LEFT JOIN Peremesh_tovar p ON p.ID_Nakl = s.Nom_Nakl_perem WHERE %2"
        " GROUP BY p.Nom_Otdel ORDER BY p.Nom_Otdel IS NOT NULL, p.Nom_Otdel").arg(totals, inMonths(first, last)));
}

std::string topItems(const QString& path, int first, int last, bool bySum, int count)
{
    const QString measure = bySum ? QStringLiteral("COALESCE(SUM(s.Summa_prodazi), 0)")
                                  : QStringLiteral("COALESCE(SUM(s.\"Kolichestvo realiz\"), 0)");
    // The key as second sort column makes the cut at LIMIT repeatable when items tie.
    return fileQuery(path, QStringLiteral(
        "SELECT s.ID_Tovar || ':' || %1 FROM Prodaza s WHERE s.ID_Tovar IS NOT NULL AND %2 GROUP BY s.ID_Tovar"
        " HAVING COUNT(*) <> 0 ORDER BY %3 DESC, s.ID_Tovar LIMIT %4")
        .arg(totals, inMonths(first, last), measure).arg(count));
}

std::string stockByKind(const QString& path)
{
    // An item's stock, warehouse and departments together: what came in, less what went back or was written off,
    // less what was transferred to no department, less what was sold from its transfers to a department.
    const char* const stockOfItem =
        "COALESCE((SELECT SUM(r.Kolichestvo_postavki) FROM Sostav_prihoda r WHERE r.ID_Tovar = t.ID_Tovar), 0)"
        " - COALESCE((SELECT SUM(a.Kol_likvid) FROM Sostav_likvidac_braka a WHERE a.ID_Tovar = t.ID_Tovar), 0)"
        " - COALESCE((SELECT SUM(p.Kolichestvo_perem_tov) FROM Peremesh_tovar p"
        "   WHERE p.ID_Tovar = t.ID_Tovar AND p.Nom_Otdel IS NULL), 0)"
        " - COALESCE((SELECT SUM(s.\"Kolichestvo realiz\") FROM Prodaza s JOIN Peremesh_tovar p"
        "   ON p.ID_Nakl = s.Nom_Nakl_perem WHERE p.ID_Tovar = t.ID_Tovar AND p.Nom_Otdel IS NOT NULL), 0)";
    // With 10 received, 1 written off and 4 moved to a department that sold 2, the stock is 10 - 1
    // - 0 - 2 = 7: 5 in the warehouse and 2 in the department. The move itself is not subtracted,
    // since the goods are still in the shop.
    return fileQuery(path, QStringLiteral(
        "SELECT COALESCE(t.ID_Vid_tovara, 'none') || ':' || SUM(%1) FROM Tovar t GROUP BY t.ID_Vid_tovara"
        " HAVING SUM(%1) <> 0 ORDER BY t.ID_Vid_tovara IS NOT NULL, t.ID_Vid_tovara").arg(stockOfItem));
}

}
