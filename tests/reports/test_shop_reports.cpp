#include "ShopFixture.h"

#include "ShopReports.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

class ShopReportsTest : public ::testing::Test, public ShopFixture {
protected:
    // The texts of one object on every page, in order.
    QStringList texts(const QString& report, const QString& object)
    {
        QStringList result;
        const auto& document = *shop->catalogue().report(report)->document();
        for (int p = 0; p < document.pageCount(); ++p)
            for (const auto& item : document.items(p))
                if (item.name == object)
                    result << item.text;
        return result;
    }
    std::unique_ptr<ShopReports> shop;
};

TEST_F(ShopReportsTest, ATransferDocumentRunsThroughTheTransfersAndLeavesTheLastCurrent)
{
    const qint64 hammer = add("Tovar", {"Naimenovanie_tovara"}, {T("Молоток")});
    const qint64 rake = add("Tovar", {"Naimenovanie_tovara"}, {T("Грабли")});
    add("Peremesh_tovar", {"ID_Tovar", "Kolichestvo_perem_tov"}, {I(hammer), I(4)});
    const qint64 last = add("Peremesh_tovar", {"ID_Tovar", "Kolichestvo_perem_tov"}, {I(rake), I(7)});
    add("Prodaza", {"Nom_Nakl_perem", "ID_Tovar", "Kolichestvo realiz"}, {I(last), I(rake), I(2)});
    TfmDM& dm = open();
    shop = std::make_unique<ShopReports>(dm, Signatories{});

    int gridMoves = 0;
    QObject::connect(dm.AdoPeremesh, &Dataset::currentChanged, [&] {
        if (!dm.AdoPeremesh->controlsDisabled())
            ++gridMoves;
    });
    EXPECT_TRUE(shop->prepare("frNaklPerem").isEmpty());
    EXPECT_EQ("Молоток,Грабли", texts("frNaklPerem", "Memo8").join(',').toStdString());
    EXPECT_EQ("4,7", texts("frNaklPerem", "Memo9").join(',').toStdString());
    EXPECT_EQ(0, gridMoves) << "controls are disabled while a report steps the dataset";

    EXPECT_EQ(last, dm.AdoPeremesh->fieldByName("ID_Nakl").asInteger()) << "the last row stays current";
    EXPECT_EQ(1, dm.AdoProd->recordCount()) << "the sales follow the last transfer";

    EXPECT_TRUE(shop->prepare("frTovNakl").isEmpty()) << "the goods invoice reads the sales of that transfer";
    EXPECT_EQ(1, shop->catalogue().report("frTovNakl")->document()->pageCount());
}

TEST_F(ShopReportsTest, AnUnknownTemplateOrColumnIsReported)
{
    TfmDM& dm = open();
    shop = std::make_unique<ShopReports>(dm, Signatories{});
    EXPECT_NE("no error", errorOf([&] { shop->prepare("frNothing"); }));
    EXPECT_TRUE(shop->prepare("frAktVozvr").isEmpty());
    EXPECT_EQ(0, shop->catalogue().report("frAktVozvr")->document()->pageCount());
}

} // namespace
