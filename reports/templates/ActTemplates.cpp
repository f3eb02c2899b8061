/*
 * Lays out the write-off act, the return act, the exchange and return bills and the refusal letter
 * as template values; no data is read here. Where there is a table, its columns are stated once in
 * a Table, whose headers() fill the page header and whose cells() open the master data band, and
 * a4() joins the bands into a page. Bracketed texts are placeholders for the report run. A
 * template's dataset list names the datasets its fields refer to, so keep the two in step.
 */
#include "TemplateBuilder.h"
#include "Templates.h"

namespace reports {

using namespace build;

// The signatories' names are joined into the text when the template is built, so a later change to
// `names` does not reach it.
ReportTemplate frAktSpisaniya(const Signatories& names)
{
    const QString lines = QStringLiteral("frxDBDataset7");
    const QString act = QStringLiteral("frxDBDataset12");
    // Three lines in one box, the middle one empty. The box starts at 10 and is 21 high, so it
    // ends at 31, inside the title band's 34.
    const QString organisation = QStringList{
        "Организация: ООО \"Ларимон\"",
        "",
        "Склад:" + QString(12, QLatin1Char(' ')) + "Главный склад",
    }.join(QLatin1Char('\n'));
    const QString signatures = QStringList{
        "Ответственный " + underscores(13) + " " + names.responsible,
        " ",
        "Кладовщик" + QString(6, QLatin1Char(' ')) + underscores(13) + "  " + names.storekeeper,
        " ",
    }.join(QLatin1Char('\n'));
    // The columns abut: 1 + 9 = 10, 10 + 46 = 56, 56 + 25 = 81. Widening one means moving the left
    // of those after it. The amount is a field of the act, not of the line the band is on.
    const Table table{{
        {1, 9, {"Memo4", "№", px(15)}, {"SysMemo2", "[LINE#]", px(13)}},
        {10, 46, {"Memo5", "Наименование товара", px(15)}, {"Memo8", field(lines, "Tovar"), px(13)}},
        {56, 25, {"Memo6", "Количество", px(15)}, {"Memo9", field(lines, "Kol_likvid"), px(13)}},
        {81, 25, {"Memo7", "Сумма", px(15)}, {"Memo10", field(act, "Summa_ocenki"), px(13)}},
    }};
    // The signatures sit in the data band below the 5 mm row: 10 + 18 = 28 is exactly the band's
    // height, so more text lines need both the box and the band made higher.
    return {QStringLiteral("frAktSpisaniya"), {act, lines},
        a4({
            reportTitle(34, {
                {"Memo2", 38, 0, 68, 7, "Акт списания товара от", px(21)},
                {"SysMemo1", 103, 0, 35, 7, "[DATE]", px(21)},
                {"Memo3", 1, 10, 99, 21, organisation, px(19)},
            }),
            pageHeader(5, table.headers()),
            masterData(28, lines, table.cells({
                {"Memo11", 0, 10, 76, 18, signatures, px(13)},
            })),
            pageFooter(6, {pageNumber(167, 0)}),
        })};
}

ReportTemplate frAktVozvrata()
{
    const QString lines = QStringLiteral("frxDBDataset7");
    const QString receipt = QStringLiteral("frxDBDataset8");
    const QString act = QStringLiteral("frxDBDataset12");
    const Table table{{
        {4, 10, {"Memo3", "№", px(16)}, {"SysMemo2", "[LINE#]", px(13)}},
        {14, 50, {"Memo5", "Наименование товара", px(16)}, {"Memo4", field(lines, "Tovar"), px(13)}},
        {64, 25, {"Memo6", "Количество", px(16)}, {"Memo9", field(lines, "Kol_likvid"), px(13)}},
        {89, 27, {"Memo7", "Сумма", px(16)}, {"Memo10", field(act, "Summa_ocenki"), px(13)}},
    }};
    // The supplier is the one field taken from the receipt, which is why a third dataset is
    // listed.
    return {QStringLiteral("frAktVozvrata"), {act, lines, receipt},
        a4({
            reportTitle(9, {
                {"Memo2", 40, 0, 47, 8, "Акт возврата от", px(21)},
                {"SysMemo1", 85, 0, 31, 8, "[DATE]", px(21)},
            }),
            pageHeader(5, table.headers()),
            masterData(27, lines, table.cells({
                {"Memo12", 4, 10, 25, 5, "Поставщик:", px(13)},
                {"Memo11", 29, 10, 44, 5, field(receipt, "Postavshik"), px(13)},
                {"Memo8", 40, 22, 40, 5, "Отпустил" + underscores(12), px(13)},
                {"Memo13", 86, 22, 39, 5, "Получил" + underscores(13), px(13)},
            })),
            pageFooter(6, {pageNumber(162, 1)}),
        })};
}

ReportTemplate frSchetObmena()
{
    const QString lines = QStringLiteral("frxDBDataset9");
    // The 13 is the top of the header cells: they end at 13 + 5 = 18, the page header's height,
    // and leave room above for the heading sentence, which ends at 7.
    const Table table{{
        {7, 42, {"Memo4", "Наименование товара", px(15)}, {"Memo6", field(lines, "Tovar"), px(13)}},
        {49, 25, {"Memo5", "Количество", px(15)}, {"Memo7", field(lines, "Kol_likvid"), px(13)}},
    }, 13};
    return {QStringLiteral("frSchetObmena"), {lines},
        a4({
            reportTitle(9, {
                {"Memo2", 69, 0, 43, 7, "Счет обмена", px(21)},
            }),
            pageHeader(18, table.headers({
                {"Memo3", 7, 0, 87, 7, "Обменять товар на идентичный", px(15)},
            })),
            masterData(38, lines, table.cells({
                pageNumber(170, 0),
                {"Memo8", 7, 13, 21, 5, "Покупатель:", px(13)},
                {"Memo9", 29, 13, 39, 5, field(lines, "Pokupatel"), px(13)},
                {"Memo10", 8, 23, 43, 5, "Отпустил" + underscores(16), px(13)},
                {"SysMemo1", 77, 23, 25, 5, "[DATE]", px(13)},
            })),
            pageFooter(6),
        })};
}

ReportTemplate frSchetVozvrata()
{
    const QString lines = QStringLiteral("frxDBDataset7");
    const QString act = QStringLiteral("frxDBDataset10");
    const Table table{{
        {8, 12, {"Memo3", "№", px(16)}, {"SysMemo1", "[LINE#]", px(13)}},
        {20, 39, {"Memo5", "Покупатель", px(16)}, {"Memo6", field(lines, "Pokupatel"), px(12)}},
        {59, 38, {"Memo4", "Сумма возврата", px(16)}, {"Memo7", field(act, "Summa_ocenki"), px(13)}},
        {97, 34, {"Memo10", "Купленный товар", px(13)}, {"Memo11", field(lines, "Tovar"), px(12)}},
    }};
    // Boxes with std::nullopt name no font of their own; the px(12) after the object list is the
    // font of the band itself.
    return {QStringLiteral("frSchetVozvrata"), {act, lines},
        a4({
            reportTitle(18, {
                {"Memo2", 69, 0, 45, 9, "Счет возврата ", px(21)},
            }),
            pageHeader(5, table.headers()),
            masterData(26, lines, table.cells({
                {"Memo8", 8, 9, 34, 5, "ФИО ответственного:", std::nullopt},
                {"Memo9", 43, 9, 43, 5, field(act, "FIO_otvetstv"), std::nullopt},
                {"Memo12", 61, 9, 25, 5, underscores(12), px(12)},
                {"SysMemo2", 93, 9, 25, 5, "[DATE]", std::nullopt},
            }), px(12)),
            pageFooter(6, {pageNumber(166, 0)}),
        })};
}

ReportTemplate frOtkaz(const Signatories& names)
{
    // No dataset is listed and the data band names none: the letter's wording is fixed apart from
    // the director's name and the date, and stands in the page header.
    return {QStringLiteral("frOtkaz"), {},
        a4({
            reportTitle(12, {
                {"Memo2", 80, 0, 21, 8, "Отказ", px(21)},
            }),
            pageHeader(26, {
                {"Memo3", 4, 0, 164, 5,
                 "Согласно закону РФ \"О защите прав потребителей\" мы вынуждены отказать вам в возврате денег.",
                 px(13)},
                {"Memo4", 114, 10, 66, 5, "Директор " + underscores(12) + " " + names.director, px(13)},
                {"SysMemo1", 155, 18, 25, 5, "[DATE]", px(13)},
            }),
            masterData(6, QString(), {
                pageNumber(170, 6),
            }),
            pageFooter(6),
        })};
}

}
