// Deleting through every kind of delete control (the screens' delete buttons and menus, a grid's Ctrl+Delete, a
// navigator's Delete button) a row that stored documents refer to, then one that nothing refers to; then a look at
// everything the database file holds.
#include "WidgetFixture.h"

#include "DBGrid.h"
#include "DBNavigator.h"
#include "DM.h"
#include "KatTov.h"
#include "KlBaza.h"
#include "Likvid.h"
#include "Main.h"
#include "Otdel.h"
#include "Postavshik.h"
#include "Prihod.h"
#include "RedDobTov.h"
#include "Schema.h"
#include "VidTov.h"

#include <functional>
#include <memory>

namespace {

// The widget tests' shop and, for each kind of row that can be referred to, one row that is and one that is not:
//   goods 1 "Кисть малая" (category 1, kind 2): 3 sales, 1 transfer, 1 receipt line, 1 act line; goods 3 "Валик": none
//   kind 1 and category 2 hold goods 2 "Клей обойный"; kind 3 and category 3 hold none
//   department 1 has the transfer; department 2 none
//   receipt 1 (supplier 1) has the line; receipt 2 (supplier 2) none; supplier 3 has no receipt
//   act 1 has the line; act 2 none
//   client 1 has two bonus accruals, client 2 a claim, client 3 nothing
class DeletingTest : public WidgetTest {
protected:
    DeletingTest()
    {
        add("Vid_tovara", {"Наименование вида товара"}, {T("Прочее")});
        add("Kategoria_tovara", {"Наименование категории товара", "ID_Vid_tovara"}, {T("Валики"), I(3)});
        add("Postavshik", {"Naimenovanie_organizac"}, {T("ЗАО Вектор")});
        const QStringList goods{"Naimenovanie_tovara", "ID_Kategori", "ID_Vid_tovara"};
        add("Tovar", goods, {T("Кисть малая"), I(1), I(2)});
        add("Tovar", goods, {T("Клей обойный"), I(2), I(1)});
        add("Tovar", {"Naimenovanie_tovara"}, {T("Валик")});
        add("Peremesh_tovar", {"ID_Tovar", "Nom_Otdel", "Kolichestvo_perem_tov"}, {I(1), I(1), I(10)});
        for (int i = 1; i <= 3; ++i)
            add("Prodaza", {"Nom_Nakl_perem", "ID_Tovar", "Kolichestvo realiz"}, {I(1), I(1), I(i)});
        add("Sostav_prihoda", {"ID_Prihoda", "ID_Tovar", "Kolichestvo_postavki"}, {I(1), I(1), I(10)});
        for (const char* name : {"Сидоров", "Кузнецова"})
            add("Likvidaciya_braka", {"FIO_otvetstv"}, {T(name)});
        add("Sostav_likvidac_braka", {"Nom_Akt_spisaniya", "ID_Tovar", "Kol_likvid"}, {I(1), I(1), I(1)});
        for (const char* name : {"Иванова Анна", "Петров Олег", "Борисов Иван"})
            add("Klientskaya_baza", {"FIO"}, {T(name)});
        for (int points : {5, 7})
            add("Bonus", {"Kod_Pokupatel", "ID_Prodaza", "Nom_Nakl_perem", "ID_Tovar", "Nachisl_bonus"},
                {I(1), I(1), I(1), I(1), I(points)});
        add("Pretenziya", {"Kod_Pokupatel", "Soderzanie_pretenz"}, {I(2), T("Сломана ручка")});
        open(); // again, so that the datasets read the rows added here
    }

    // Every row of every table the file holds, but those of `except`, one table a line.
    std::string everything(const QString& except = {}) const
    {
        std::string all;
        for (const SchemaTable& t : schemaTables()) {
            if (t.name == except)
                continue;
            QStringList columns;
            for (const SchemaColumn& c : t.columns)
                columns << c.name;
            all += t.name.toStdString() + ": " + WidgetTest::stored(t.name, columns) + '\n';
        }
        return all;
    }
};

using Deletion = std::function<void(QWidget* window)>;

// The screens' delete commands, after the question "Удалить текущую запись?" answered Yes.
Deletion button(const char* name) { return [name](QWidget* window) { click(window, name); }; }
Deletion menu(const char* item)
{
    return [item](QWidget* window) { clickMenu(window, QString::fromUtf8(item)); };
}
// The toolkit's own, after "Delete record?" answered OK.
Deletion ctrlDelete() { return [](QWidget*) { pressKey(Qt::Key_Delete, Qt::ControlModifier); }; }
Deletion navigatorDelete()
{
    return [](QWidget* window) {
        clickNavigator(child<DBNavigator>(window, "DBNavigator1"), DBNavigator::Button::Delete);
    };
}

struct DeletionCase {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> create;
    Dataset* TfmDM::*dataset;
    const char* gridField; // a column of the window's DBGrid1, clicked to choose the row
    Deletion deletion;
    Ui::Answer yes;
    qint64 referred, free;
    const char* refused;
};
void PrintTo(const DeletionCase& c, std::ostream* out) { *out << c.name; }

template <class Screen> std::function<std::unique_ptr<QWidget>()> screen()
{
    return [] { return std::make_unique<Screen>(); };
}

const char* const goodsRefused = "Нельзя удалить: на эту запись ссылаются продажи (3), перемещения (1), строки приходных "
                                 "накладных (1), строки актов (1)";

const DeletionCase cases[] = {
    {"GoodsByTheListsCtrlDelete",
     [] {
         auto fmMain = std::make_unique<TfmMain>();
         fmMain->bindData(); // as start-up does once the data module is there
         return fmMain;
     }, &TfmDM::AdoTovat, "Naimenovanie_tovara", ctrlDelete(),
     Ui::Answer::Ok, 1, 3, goodsRefused},
    {"GoodsByTheEditorsMenu", screen<TfRedDobTov>(), &TfmDM::AdoTovat, "Naimenovanie_tovara", menu("Удалить"),
     Ui::Answer::Yes, 1, 3, goodsRefused},
    {"ReceiptByCtrlDelete", screen<TfPrihod>(), &TfmDM::AdoPrihod, "ID_Nakladnaya", ctrlDelete(), Ui::Answer::Ok, 1,
     2, "Нельзя удалить: на эту запись ссылаются строки накладной (1)"},
    {"ActByCtrlDelete", screen<TfLikvid>(), &TfmDM::AdoLikvid, "FIO_otvetstv", ctrlDelete(), Ui::Answer::Ok, 1, 2,
     "Нельзя удалить: на эту запись ссылаются строки акта (1)"},
    {"SupplierByItsButton", screen<TfPostavshik>(), &TfmDM::AdoPostavshik, "Naimenovanie_organizac",
     button("BitBtn4"), Ui::Answer::Yes, 2, 3, "Нельзя удалить: на эту запись ссылаются приходные накладные (1)"},
    {"DepartmentByTheNavigator", screen<TfOtdel>(), &TfmDM::AdoOtdel, "Naimenovanie_otdela", navigatorDelete(),
     Ui::Answer::Ok, 1, 2, "Нельзя удалить: на эту запись ссылаются перемещения (1)"},
    {"ClientWithAccrualsByItsButton", screen<TfKlBaza>(), &TfmDM::AdoKlBaza, "FIO", button("BitBtn4"),
     Ui::Answer::Yes, 1, 3, "Нельзя удалить: на эту запись ссылаются начисления бонусов (2)"},
    {"ClientWithAClaimByTheGridsCtrlDelete", screen<TfKlBaza>(), &TfmDM::AdoKlBaza, "FIO", ctrlDelete(),
     Ui::Answer::Ok, 2, 3, "Нельзя удалить: на эту запись ссылаются претензии (1)"},
    {"KindByTheNavigator", screen<TfVidTov>(), &TfmDM::AdoVidTov, "Наименование вида товара", navigatorDelete(),
     Ui::Answer::Ok, 1, 3, "Нельзя удалить: на эту запись ссылаются товары (1)"},
    {"CategoryByItsButton", screen<TfKatTov>(), &TfmDM::AdoKatTov, "Наименование категории товара",
     button("Button4"), Ui::Answer::Yes, 2, 3, "Нельзя удалить: на эту запись ссылаются товары (1)"},
};

class DeletionTest : public DeletingTest, public ::testing::WithParamInterface<DeletionCase> {
protected:
    DeletionTest() : window(GetParam().create()) { showActive(window.get()); }

    Dataset& dataset() const { return *(dm.get()->*GetParam().dataset); }

    // Clicks the grid's row that shows the row with this key.
    void choose(qint64 key)
    {
        for (int row = 0; row < dataset().recordCount(); ++row)
            if (dataset().keyAt(row) == key) {
                clickCell(child<DBGrid>(window.get(), "DBGrid1"), row, GetParam().gridField);
                ASSERT_EQ(dataset().keyAt(dataset().currentRow()), key);
                return;
            }
        FAIL() << "no row " << key;
    }

    // The keys of the dataset's table the file holds.
    std::string keys() const
    {
        return WidgetTest::stored(dataset().tableName(), schemaTable(dataset().tableName())->key()->name);
    }

    std::unique_ptr<QWidget> window;
};

TEST_P(DeletionTest, ARowReferredToStaysWithAMessageAndOneNothingRefersToGoes)
{
    const std::string before = everything();
    choose(GetParam().referred);
    ui.answer = GetParam().yes;
    GetParam().deletion(window.get());
    ASSERT_EQ(ui.messages.size(), 2u) << ui.texts();
    EXPECT_EQ(ui.messages[1].text.toStdString(), GetParam().refused);
    EXPECT_EQ(ui.messages[1].icon, Ui::Icon::Error);
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(dataset().keyAt(dataset().currentRow()), GetParam().referred);

    const QString table = dataset().tableName();
    const std::string otherTables = everything(table);
    const QString freeKey = QString::number(GetParam().free);
    QStringList keysLeft = QString::fromStdString(keys()).split('|');
    keysLeft.removeOne(freeKey);
    choose(GetParam().free);
    ui.messages.clear();
    GetParam().deletion(window.get());
    EXPECT_EQ(ui.messages.size(), 1u) << ui.texts();
    EXPECT_EQ(keys(), keysLeft.join('|').toStdString());
    EXPECT_EQ(everything(table), otherTables);
}

INSTANTIATE_TEST_SUITE_P(Controls, DeletionTest, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

}
