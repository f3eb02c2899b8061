#include "TemplateBuilder.h"
#include "Templates.h"

namespace reports {

using namespace build;

ReportTemplate frZupnalPr()
{
    const QString ds = QStringLiteral("frxDBDataset4");
    return {QStringLiteral("frZupnalPr"), {ds},
        a4({
            reportTitle(19, {
                {"Memo2", 46, 0, 67, 7, "Журнал учета продаж от", px(21)},
                {"SysMemo1", 113, 0, 44, 7, "[DATE]", px(21)},
            }),
            pageHeader(5, {
                {"Memo5", 22, 0, 11, 5, "№", px(13), FrameAll},
                {"Memo3", 33, 0, 40, 5, "Наименование товара", px(13), FrameAll},
                {"Memo4", 73, 0, 41, 5, "Количество реализации", px(13), FrameAll},
                {"Memo6", 114, 0, 28, 5, "Сумма продажи", px(13), FrameAll},
                {"Memo7", 142, 0, 28, 5, "Дата продажи", px(13), FrameAll},
            }),
            masterData(5, ds, {
                {"SysMemo2", 22, 0, 11, 5, "[LINE#]", px(13), FrameAll},
                {"Memo9", 33, 0, 40, 5, field(ds, "nn"), px(13), FrameAll},
                {"Memo10", 73, 0, 41, 5, field(ds, "Kolichestvo realiz"), px(13), FrameAll},
                {"Memo11", 114, 0, 28, 5, field(ds, "Summa_prodazi"), px(13), FrameAll},
                {"Memo12", 142, 0, 28, 5, field(ds, "Data_prodazi"), px(13), FrameAll},
            }),
            pageFooter(6),
        }, {
            {"Memo1", 163, 71, 20, 5, "[Page#]", px(13), FrameNone, HAlign::Right},
        })};
}

ReportTemplate frTovNakl()
{
    const QString ds = QStringLiteral("frxDBDataset5");
    TemplatePage page = a4({
        reportTitle(18, {
            {"Memo2", 33, 0, 65, 9, "Товарная накладная от", px(21)},
            {"SysMemo1", 96, 0, 39, 9, "[DATE]", px(21)},
        }),
        pageHeader(5, {
            {"Memo3", 21, 0, 8, 5, "№", px(15), FrameAll},
            {"Memo4", 29, 0, 38, 5, "Товар", px(15), FrameAll},
            {"Memo5", 67, 0, 25, 5, "Количество", px(15), FrameAll},
            {"Memo7", 92, 0, 33, 5, "Сумма", px(15), FrameAll},
        }),
        masterData(20, ds, {
            {"SysMemo2", 21, 0, 8, 5, "[LINE#]", px(11), FrameAll},
            {"Memo6", 29, 0, 38, 5, field(ds, "NaimenT"), px(11), FrameAll},
            {"Memo8", 67, 0, 25, 5, field(ds, "Kolichestvo realiz"), px(11), FrameAll},
            {"Memo9", 92, 0, 33, 5, field(ds, "Summa_prodazi"), px(11), FrameAll},
            {"Memo10", 73, 15, 25, 5, "Отпустил" + underscores(14), px(13)},
            {"Memo11", 110, 15, 25, 5, "Получил" + underscores(14), px(13)},
        }),
        pageFooter(6, {
            {"Memo1", 162, 0, 20, 5, "[Page#]", px(13), FrameNone, HAlign::Right},
        }),
    });
    page.frameAround = true;
    return {QStringLiteral("frTovNakl"), {ds}, std::move(page)};
}

ReportTemplate frShetOplat()
{
    const QString ds = QStringLiteral("frxDBDataset6");
    return {QStringLiteral("frShetOplat"), {ds},
        a4({
            reportTitle(13, {
                {"Memo2", 43, 0, 51, 8, "Счет на оплату от", px(21)},
                {"SysMemo1", 93, 0, 25, 8, "[DATE]", px(21)},
            }),
            pageHeader(5, {
                {"Memo3", 5, 0, 8, 5, "№", px(15), FrameAll},
                {"Memo4", 13, 0, 38, 5, "Товар", px(15), FrameAll},
                {"Memo5", 51, 0, 25, 5, "Количество", px(15), FrameAll},
                {"Memo6", 76, 0, 24, 5, "Сумма", px(15), FrameAll},
            }),
            masterData(17, ds, {
                {"SysMemo2", 5, 0, 8, 5, "[LINE#]", px(15), FrameAll},
                {"Memo7", 13, 0, 38, 5, field(ds, "NaimenT"), px(15), FrameAll},
                {"Memo8", 51, 0, 25, 5, field(ds, "Kolichestvo realiz"), px(15), FrameAll},
                {"Memo9", 76, 0, 24, 5, field(ds, "Summa_prodazi"), px(15), FrameAll},
                {"Memo10", 62, 11, 57, 5, "Руководитель" + underscores(14), px(15)},
                {"Memo11", 125, 11, 49, 5, "Бухгалтер" + underscores(15), px(15)},
            }),
            pageFooter(6, {
                {"Memo1", 163, 0, 20, 5, "[Page#]", px(13), FrameNone, HAlign::Right},
            }),
        })};
}

}
