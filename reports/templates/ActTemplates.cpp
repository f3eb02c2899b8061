#include "TemplateBuilder.h"
#include "Templates.h"

namespace reports {

using namespace build;

ReportTemplate frAktSpisaniya(const Signatories& names)
{
    const QString lines = QStringLiteral("frxDBDataset7");
    const QString act = QStringLiteral("frxDBDataset12");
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
    return {QStringLiteral("frAktSpisaniya"), {act, lines},
        a4({
            reportTitle(34, {
                {"Memo2", 38, 0, 68, 7, "Акт списания товара от", px(21)},
                {"SysMemo1", 103, 0, 35, 7, "[DATE]", px(21)},
                {"Memo3", 1, 10, 99, 21, organisation, px(19)},
            }),
            pageHeader(5, {
                {"Memo4", 1, 0, 9, 5, "№", px(15), FrameAll},
                {"Memo5", 10, 0, 46, 5, "Наименование товара", px(15), FrameAll},
                {"Memo6", 56, 0, 25, 5, "Количество", px(15), FrameAll},
                {"Memo7", 81, 0, 25, 5, "Сумма", px(15), FrameAll},
            }),
            masterData(28, lines, {
                {"SysMemo2", 1, 0, 9, 5, "[LINE#]", px(13), FrameAll},
                {"Memo8", 10, 0, 46, 5, field(lines, "Tovar"), px(13), FrameAll},
                {"Memo9", 56, 0, 25, 5, field(lines, "Kol_likvid"), px(13), FrameAll},
                {"Memo10", 81, 0, 25, 5, field(act, "Summa_ocenki"), px(13), FrameAll},
                {"Memo11", 0, 10, 76, 18, signatures, px(13)},
            }),
            pageFooter(6, {
                {"Memo1", 167, 0, 20, 5, "[Page#]", px(13), FrameNone, HAlign::Right},
            }),
        })};
}

ReportTemplate frAktVozvrata()
{
    const QString lines = QStringLiteral("frxDBDataset7");
    const QString receipt = QStringLiteral("frxDBDataset8");
    const QString act = QStringLiteral("frxDBDataset12");
    return {QStringLiteral("frAktVozvrata"), {act, lines, receipt},
        a4({
            reportTitle(9, {
                {"Memo2", 40, 0, 47, 8, "Акт возврата от", px(21)},
                {"SysMemo1", 85, 0, 31, 8, "[DATE]", px(21)},
            }),
            pageHeader(5, {
                {"Memo3", 4, 0, 10, 5, "№", px(16), FrameAll},
                {"Memo5", 14, 0, 50, 5, "Наименование товара", px(16), FrameAll},
                {"Memo6", 64, 0, 25, 5, "Количество", px(16), FrameAll},
                {"Memo7", 89, 0, 27, 5, "Сумма", px(16), FrameAll},
            }),
            masterData(27, lines, {
                {"SysMemo2", 4, 0, 10, 5, "[LINE#]", px(13), FrameAll},
                {"Memo4", 14, 0, 50, 5, field(lines, "Tovar"), px(13), FrameAll},
                {"Memo9", 64, 0, 25, 5, field(lines, "Kol_likvid"), px(13), FrameAll},
                {"Memo10", 89, 0, 27, 5, field(act, "Summa_ocenki"), px(13), FrameAll},
                {"Memo12", 4, 10, 25, 5, "Поставщик:", px(13)},
                {"Memo11", 29, 10, 44, 5, field(receipt, "Postavshik"), px(13)},
                {"Memo8", 40, 22, 40, 5, "Отпустил" + underscores(12), px(13)},
                {"Memo13", 86, 22, 39, 5, "Получил" + underscores(13), px(13)},
            }),
            pageFooter(6, {
                {"Memo1", 162, 1, 20, 5, "[Page#]", px(13), FrameNone, HAlign::Right},
            }),
        })};
}

ReportTemplate frSchetObmena()
{
    const QString lines = QStringLiteral("frxDBDataset9");
    return {QStringLiteral("frSchetObmena"), {lines},
        a4({
            reportTitle(9, {
                {"Memo2", 69, 0, 43, 7, "Счет обмена", px(21)},
            }),
            pageHeader(18, {
                {"Memo3", 7, 0, 87, 7, "Обменять товар на идентичный", px(15)},
                {"Memo4", 7, 13, 42, 5, "Наименование товара", px(15), FrameAll},
                {"Memo5", 49, 13, 25, 5, "Количество", px(15), FrameAll},
            }),
            masterData(38, lines, {
                {"Memo6", 7, 0, 42, 5, field(lines, "Tovar"), px(13), FrameAll},
                {"Memo7", 49, 0, 25, 5, field(lines, "Kol_likvid"), px(13), FrameAll},
                {"Memo1", 170, 0, 20, 5, "[Page#]", px(13), FrameNone, HAlign::Right},
                {"Memo8", 7, 13, 21, 5, "Покупатель:", px(13)},
                {"Memo9", 29, 13, 39, 5, field(lines, "Pokupatel"), px(13)},
                {"Memo10", 8, 23, 43, 5, "Отпустил" + underscores(16), px(13)},
                {"SysMemo1", 77, 23, 25, 5, "[DATE]", px(13)},
            }),
            pageFooter(6),
        })};
}

ReportTemplate frSchetVozvrata()
{
    const QString lines = QStringLiteral("frxDBDataset7");
    const QString act = QStringLiteral("frxDBDataset10");
    return {QStringLiteral("frSchetVozvrata"), {act, lines},
        a4({
            reportTitle(18, {
                {"Memo2", 69, 0, 45, 9, "Счет возврата ", px(21)},
            }),
            pageHeader(5, {
                {"Memo3", 8, 0, 12, 5, "№", px(16), FrameAll},
                {"Memo5", 20, 0, 39, 5, "Покупатель", px(16), FrameAll},
                {"Memo4", 59, 0, 38, 5, "Сумма возврата", px(16), FrameAll},
                {"Memo10", 97, 0, 34, 5, "Купленный товар", px(13), FrameAll},
            }),
            masterData(26, lines, {
                {"SysMemo1", 8, 0, 12, 5, "[LINE#]", px(13), FrameAll},
                {"Memo6", 20, 0, 39, 5, field(lines, "Pokupatel"), px(12), FrameAll},
                {"Memo7", 59, 0, 38, 5, field(act, "Summa_ocenki"), px(13), FrameAll},
                {"Memo11", 97, 0, 34, 5, field(lines, "Tovar"), px(12), FrameAll},
                {"Memo8", 8, 9, 34, 5, "ФИО ответственного:", std::nullopt},
                {"Memo9", 43, 9, 43, 5, field(act, "FIO_otvetstv"), std::nullopt},
                {"Memo12", 61, 9, 25, 5, underscores(12), px(12)},
                {"SysMemo2", 93, 9, 25, 5, "[DATE]", std::nullopt},
            }, px(12)),
            pageFooter(6, {
                {"Memo1", 166, 0, 20, 5, "[Page#]", px(13), FrameNone, HAlign::Right},
            }),
        })};
}

ReportTemplate frOtkaz(const Signatories& names)
{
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
                {"Memo1", 170, 6, 20, 5, "[Page#]", px(13), FrameNone, HAlign::Right},
            }),
            pageFooter(6),
        })};
}

}
