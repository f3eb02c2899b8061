/*
 * Lays out the sales journal, the goods invoice and the payment bill, each as a table with a total
 * row under it. A Table gives the header and data cells their shared positions, while totalRow()
 * gets its own by hand, so moving a column means changing the total row as well. Column names go
 * through field() and sum() unchanged and have to match the dataset's, spaces included.
 */
#include "TemplateBuilder.h"
#include "Templates.h"

namespace reports {

using namespace build;

ReportTemplate frZupnalPr()
{
    const QString ds = QStringLiteral("frxDBDataset4");
    const Table table{{
        {22, 11, {"Memo5", "№", px(13)}, {"SysMemo2", "[LINE#]", px(13)}},
        {33, 40, {"Memo3", "Наименование товара", px(13)}, {"Memo9", field(ds, "nn"), px(13)}},
        {73, 41, {"Memo4", "Количество реализации", px(13)}, {"Memo10", field(ds, "Kolichestvo realiz"), px(13)}},
        {114, 28, {"Memo6", "Сумма продажи", px(13)}, {"Memo11", field(ds, "Summa_prodazi"), px(13)}},
        {142, 28, {"Memo7", "Дата продажи", px(13)}, {"Memo12", field(ds, "Data_prodazi"), px(13)}},
    }};
    // The count cell runs from 22 to 73, across the number and goods columns (11 + 40 = 51), and
    // each sum repeats the left and width of its column; the date column gets no cell. Of the
    // three names the first goes to the count and the others to the sums in order. frxPeriod is
    // listed because periodCaption() reads it.
    return {QStringLiteral("frZupnalPr"), {ds, QStringLiteral("frxPeriod")},
        a4({
            reportTitle(19, {
                {"Memo2", 46, 0, 67, 7, "Журнал учета продаж от", px(21)},
                {"SysMemo1", 113, 0, 44, 7, "[DATE]", px(21)},
                {"Memo13", 46, 8, 111, 6, periodCaption(), px(15)},
            }),
            pageHeader(5, table.headers()),
            masterData(5, ds, table.cells()),
            reportSummary(5, totalRow({"Memo14", "Memo15", "Memo16"}, 22, 73, {
                {73, 41, sum(ds, "Kolichestvo realiz")},
                {114, 28, sum(ds, "Summa_prodazi")},
            }, bold(13))),
            pageFooter(6),
        }, {
            pageNumber(163, 71),
        })};
}

ReportTemplate frTovNakl()
{
    const QString ds = QStringLiteral("frxDBDataset5");
    const Table table{{
        {21, 8, {"Memo3", "№", px(15)}, {"SysMemo2", "[LINE#]", px(11)}},
        {29, 38, {"Memo4", "Товар", px(15)}, {"Memo6", field(ds, "NaimenT"), px(11)}},
        {67, 25, {"Memo5", "Количество", px(15)}, {"Memo8", field(ds, "Kolichestvo realiz"), px(11)}},
        {92, 33, {"Memo7", "Сумма", px(15)}, {"Memo9", field(ds, "Summa_prodazi"), px(11)}},
    }};
    // Kept in a variable because a4() has no parameter for the page frame, which is set
    // afterwards. The signature boxes end at 15 + 5 = 20, the data band's height, and the count
    // cell covers the first two columns, 8 + 38 = 46 wide.
    TemplatePage page = a4({
        reportTitle(18, {
            {"Memo2", 33, 0, 65, 9, "Товарная накладная от", px(21)},
            {"SysMemo1", 96, 0, 39, 9, "[DATE]", px(21)},
        }),
        pageHeader(5, table.headers()),
        masterData(20, ds, table.cells({
            {"Memo10", 73, 15, 25, 5, "Отпустил" + underscores(14), px(13)},
            {"Memo11", 110, 15, 25, 5, "Получил" + underscores(14), px(13)},
        })),
        reportSummary(5, totalRow({"Memo12", "Memo13", "Memo14"}, 21, 67, {
            {67, 25, sum(ds, "Kolichestvo realiz")},
            {92, 33, sum(ds, "Summa_prodazi")},
        }, bold(11))),
        pageFooter(6, {pageNumber(162, 0)}),
    });
    page.frameAround = true;
    return {QStringLiteral("frTovNakl"), {ds}, std::move(page)};
}

ReportTemplate frShetOplat()
{
    const QString ds = QStringLiteral("frxDBDataset6");
    const Table table{{
        {5, 8, {"Memo3", "№", px(15)}, {"SysMemo2", "[LINE#]", px(15)}},
        {13, 38, {"Memo4", "Товар", px(15)}, {"Memo7", field(ds, "NaimenT"), px(15)}},
        {51, 25, {"Memo5", "Количество", px(15)}, {"Memo8", field(ds, "Kolichestvo realiz"), px(15)}},
        {76, 24, {"Memo6", "Сумма", px(15)}, {"Memo9", field(ds, "Summa_prodazi"), px(15)}},
    }};
    // The signature boxes end at 11 + 5 = 16, within the data band's 17. The count cell runs from
    // 5 to 51, where the quantity column starts.
    return {QStringLiteral("frShetOplat"), {ds},
        a4({
            reportTitle(13, {
                {"Memo2", 43, 0, 51, 8, "Счет на оплату от", px(21)},
                {"SysMemo1", 93, 0, 25, 8, "[DATE]", px(21)},
            }),
            pageHeader(5, table.headers()),
            masterData(17, ds, table.cells({
                {"Memo10", 62, 11, 57, 5, "Руководитель" + underscores(14), px(15)},
                {"Memo11", 125, 11, 49, 5, "Бухгалтер" + underscores(15), px(15)},
            })),
            reportSummary(5, totalRow({"Memo12", "Memo13", "Memo14"}, 5, 51, {
                {51, 25, sum(ds, "Kolichestvo realiz")},
                {76, 24, sum(ds, "Summa_prodazi")},
            }, bold(15))),
            pageFooter(6, {pageNumber(163, 0)}),
        })};
}

}
