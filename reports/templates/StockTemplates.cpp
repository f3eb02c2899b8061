/*
 * Lays out the inventory list, the receipts journal, the transfer list and the stock sheet, plus
 * one template without a page. A Table gives header and data cells the same left and width, so a
 * column is moved in one place, except in the receipts journal, whose total row repeats the
 * positions. Objects in a band are placed from that band, while those in the second argument of
 * a4() belong to the page itself.
 */
#include "ShopDatasets.h"
#include "TemplateBuilder.h"
#include "Templates.h"

namespace reports {

using namespace build;

ReportTemplate frInventariz()
{
    const QString ds = QStringLiteral("frxDBDataset2");
    const Table table{{
        {3, 16, {"Memo9", "№", bold(13)}, {"SysMemo1", "[LINE#]", px(13)}},
        {19, 50, {"Memo3", "Наименование товара", bold(13)}, {"Memo5", field(ds, "Naimenovanie_tovara"), px(13)}},
        {69, 26, {"Memo4", "Количество", bold(13)}, {"Memo6", field(ds, "Kolichestvo"), px(13)}},
    }};
    // The signature boxes are page objects, so their place does not depend on the number of rows.
    // They start at 112, to the right of the table's end at 69 + 26 = 95, so rows reaching that
    // height do not run into them.
    return {QStringLiteral("frInventariz"), {ds},
        a4({
            reportTitle(11, {
                {"Memo2", 41, 1, 101, 7, "Инвентаризационная ведомость", px(24)},
            }),
            pageHeader(5, table.headers()),
            masterData(5, ds, table.cells()),
            pageFooter(5, {pageNumber(170, 0)}),
        }, {
            {"Memo7", 112, 51, 17, 5, "Подпись", px(13)},
            {"Memo8", 129, 51, 25, 5, underscores(12), px(13), FrameNone, HAlign::Left, VAlign::Center},
            {"SysMemo2", 157, 51, 25, 5, "[DATE]", px(13)},
        })};
}

ReportTemplate frZurnal()
{
    const QString ds = QStringLiteral("frxDBDataset1");
    // The title's 6 plus the header top of 6 puts the header cells at 12 on page 1, just where the
    // period caption ends (6 + 6). In the total row, the cell with empty text spans the supplier
    // and date columns, 37 + 45 = 82, and keeps the row's frame unbroken.
    const Table table{{
        {5, 53, {"Memo3", "Номер приходной накладной", bold(12)}, {"Memo6", field(ds, "ID_Nakladnaya"), bold(12)}},
        {58, 37, {"Memo9", "Поставщик", bold(13)}, {"Memo10", field(ds, "Postavshik"), px(13)}},
        {95, 45, {"Memo4", "Дата поступления товара", bold(12)},
         {"Memo7", field(ds, "Data_postupl_tovara"), bold(12)}},
        {140, 34, {"Memo5", "Сумма поставки", bold(12)}, {"Memo8", field(ds, "Summa_postavki"), bold(12)}},
    }, 6, FrameLeft | FrameRight};
    // A receipt carries no quantity of its own, so the total row holds the number of receipts and their sum; the
    // period stands on page 1 under the title, in the free upper part of the page header.
    return {QStringLiteral("frZurnal"), {ds, QStringLiteral("frxPeriod")},
        a4({
            reportTitle(6, {
                {"Memo2", 15, 0, 81, 7, "Журнал учета накладных от", bold(21), FrameNone, HAlign::Justify},
                {"SysMemo1", 86, 0, 48, 6, "[DATE]", bold(21), FrameNone, HAlign::Center},
            }),
            pageHeader(11, table.headers()),
            masterData(5, ds, table.cells()),
            reportSummary(5, totalRow({"Memo12", "Memo13", "Memo14"}, 5, 58, {
                {58, 82, {}},
                {140, 34, sum(ds, "Summa_postavki")},
            }, bold(12))),
            pageFooter(6, {pageNumber(169, 0)}),
        }, {
            {"Memo11", 15, 6, 119, 6, periodCaption(), bold(15)},
        })};
}

ReportTemplate frNaklPerem()
{
    const QString ds = QStringLiteral("frxDBDataset3");
    const Table table{{
        {6, 59, {"Memo3", "Номер накладной на перемещение", px(13)}, {"Memo7", field(ds, "ID_Nakl"), px(13)}},
        {65, 39, {"Memo4", "Наименование товара", px(13)}, {"Memo8", field(ds, "Tovar"), px(13)}},
        {104, 25, {"Memo5", "Количество", px(13)}, {"Memo9", field(ds, "Kolichestvo_perem_tov"), px(13)}},
        {129, 33, {"Memo6", "Дата перемещения", px(13)}, {"Memo10", field(ds, "Data_perem"), px(13)}},
    }};
    return {QStringLiteral("frNaklPerem"), {QStringLiteral("frxDBDataset13"), ds},
        a4({
            reportTitle(12, {
                {"Memo2", 59, 0, 79, 7, "Перемещение товара", px(21)},
            }),
            pageHeader(5, table.headers()),
            masterData(5, ds, table.cells()),
            pageFooter(6, {pageNumber(170, 0)}),
        })};
}

ReportTemplate frAktVozvr()
{
    // std::nullopt stands where the other templates pass a page, so code that takes the page has
    // to test for it.
    return {QStringLiteral("frAktVozvr"), {}, std::nullopt};
}

ReportTemplate frOstatki()
{
    const QString ds = stockSheetDataset;
    // The column names have to be spelled as StockSheetSource has them, since it throws for an
    // unknown one. The number comes from Nomer and not from [LINE#], because an item with stock in
    // three departments takes three rows and is numbered on the first. The columns end at 168 + 22
    // = 190, the full width between the margins of an A4 page.
    const Table table{{
        {0, 10, {"Memo3", "№", bold(12)}, {"Memo11", field(ds, "Nomer"), px(12)}},
        {10, 52, {"Memo4", "Наименование товара", bold(12)}, {"Memo12", field(ds, "Naimenovanie_tovara"), px(12)}},
        {62, 17, {"Memo5", "Введено", bold(12)}, {"Memo13", field(ds, "Vvedeno"), px(12)}},
        {79, 19, {"Memo6", "На складе", bold(12)}, {"Memo14", field(ds, "Na_sklade"), px(12)}},
        {98, 36, {"Memo7", "Отдел", bold(12)}, {"Memo15", field(ds, "Otdel"), px(12)}},
        {134, 18, {"Memo8", "В отделе", bold(12)}, {"Memo16", field(ds, "V_otdele"), px(12)}},
        {152, 16, {"Memo9", "Всего", bold(12)}, {"Memo17", field(ds, "Vsego"), px(12)}},
        {168, 22, {"Memo10", "Расхождение", bold(12)}, {"Memo18", field(ds, "Rashozhdenie"), px(12)}},
    }};
    // The counts stand to the right of their boxes, the names to the left.
    std::vector<TemplateText> cells = table.cells();
    // The test goes by object name, so renaming Memo12 or Memo15 in the table means changing it
    // here too. The header cells are built separately and keep their alignment.
    for (TemplateText& cell : cells)
        if (cell.name != "Memo12" && cell.name != "Memo15")
            cell.hAlign = HAlign::Right;
    // There is no report summary band: the sum row arrives from the dataset as its last row.
    return {QStringLiteral("frOstatki"), {ds},
        a4({
            reportTitle(12, {
                {"Memo2", 0, 0, 190, 7, "Ведомость остатков на [DATE]", bold(21), FrameNone, HAlign::Center},
            }),
            pageHeader(5, table.headers()),
            masterData(5, ds, cells),
            pageFooter(6, {pageNumber(170, 0)}),
        })};
}

}
