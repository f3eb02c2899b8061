#include "TemplateBuilder.h"
#include "Templates.h"

namespace reports {

using namespace build;

ReportTemplate frInventariz()
{
    const QString ds = QStringLiteral("frxDBDataset2");
    return {QStringLiteral("frInventariz"), {ds},
        a4({
            reportTitle(11, {
                {"Memo2", 41, 1, 101, 7, "Инвентаризационная ведомость", px(24)},
            }),
            pageHeader(5, {
                {"Memo9", 3, 0, 16, 5, "№", bold(13), FrameAll},
                {"Memo3", 19, 0, 50, 5, "Наименование товара", bold(13), FrameAll},
                {"Memo4", 69, 0, 26, 5, "Количество", bold(13), FrameAll},
            }),
            masterData(5, ds, {
                {"SysMemo1", 3, 0, 16, 5, "[LINE#]", px(13), FrameAll},
                {"Memo5", 19, 0, 50, 5, field(ds, "Naimenovanie_tovara"), px(13), FrameAll},
                {"Memo6", 69, 0, 26, 5, field(ds, "Kolichestvo"), px(13), FrameAll},
            }),
            pageFooter(5, {
                {"Memo1", 170, 0, 20, 5, "[Page#]", px(13), FrameNone, HAlign::Right},
            }),
        }, {
            {"Memo7", 112, 51, 17, 5, "Подпись", px(13)},
            {"Memo8", 129, 51, 25, 5, underscores(12), px(13), FrameNone, HAlign::Left, VAlign::Center},
            {"SysMemo2", 157, 51, 25, 5, "[DATE]", px(13)},
        })};
}

ReportTemplate frZurnal()
{
    const QString ds = QStringLiteral("frxDBDataset1");
    const int sides = FrameLeft | FrameRight;
    return {QStringLiteral("frZurnal"), {ds},
        a4({
            reportTitle(6, {
                {"Memo2", 15, 0, 81, 7, "Журнал учета накладных от", bold(21), FrameNone, HAlign::Justify},
                {"SysMemo1", 86, 0, 48, 6, "[DATE]", bold(21), FrameNone, HAlign::Center},
            }),
            pageHeader(11, {
                {"Memo3", 5, 6, 53, 5, "Номер приходной накладной", bold(12), sides},
                {"Memo9", 58, 6, 37, 5, "Поставщик", bold(13), sides},
                {"Memo4", 95, 6, 45, 5, "Дата поступления товара", bold(12), sides},
                {"Memo5", 140, 6, 34, 5, "Сумма поставки", bold(12), sides},
            }),
            masterData(5, ds, {
                {"Memo6", 5, 0, 53, 5, field(ds, "ID_Nakladnaya"), bold(12), FrameAll},
                {"Memo10", 58, 0, 37, 5, field(ds, "Postavshik"), px(13), FrameAll},
                {"Memo7", 95, 0, 45, 5, field(ds, "Data_postupl_tovara"), bold(12), FrameAll},
                {"Memo8", 140, 0, 34, 5, field(ds, "Summa_postavki"), bold(12), FrameAll},
            }),
            pageFooter(6, {
                {"Memo1", 169, 0, 20, 5, "[Page#]", px(13), FrameNone, HAlign::Right},
            }),
        })};
}

ReportTemplate frNaklPerem()
{
    const QString ds = QStringLiteral("frxDBDataset3");
    return {QStringLiteral("frNaklPerem"), {QStringLiteral("frxDBDataset13"), ds},
        a4({
            reportTitle(12, {
                {"Memo2", 59, 0, 79, 7, "Перемещение товара", px(21)},
            }),
            pageHeader(5, {
                {"Memo3", 6, 0, 59, 5, "Номер накладной на перемещение", px(13), FrameAll},
                {"Memo4", 65, 0, 39, 5, "Наименование товара", px(13), FrameAll},
                {"Memo5", 104, 0, 25, 5, "Количество", px(13), FrameAll},
                {"Memo6", 129, 0, 33, 5, "Дата перемещения", px(13), FrameAll},
            }),
            masterData(5, ds, {
                {"Memo7", 6, 0, 59, 5, field(ds, "ID_Nakl"), px(13), FrameAll},
                {"Memo8", 65, 0, 39, 5, field(ds, "Tovar"), px(13), FrameAll},
                {"Memo9", 104, 0, 25, 5, field(ds, "Kolichestvo_perem_tov"), px(13), FrameAll},
                {"Memo10", 129, 0, 33, 5, field(ds, "Data_perem"), px(13), FrameAll},
            }),
            pageFooter(6, {
                {"Memo1", 170, 0, 20, 5, "[Page#]", px(13), FrameNone, HAlign::Right},
            }),
        })};
}

ReportTemplate frAktVozvr()
{
    return {QStringLiteral("frAktVozvr"), {}, std::nullopt};
}

}
