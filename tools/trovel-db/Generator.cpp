/*
 * Fills the shop's tables with synthetic rows, one table after another, from a single seeded
 * random generator. Row counts come from the scale, and a table is written before the tables that
 * refer to it. Key columns are not written: references assume that the i-th row appended to an
 * empty table has key i, so a valid reference is a number from 1 to that table's count. Two arrays
 * carry choices forward, from transfers to sales and from sales to bonus accruals, so that linked
 * rows name the same goods.
 */
#include "Generator.h"

#include "DataError.h"
#include "DateTime.h"
#include "Store.h"

#include <QDate>
#include <cmath>
#include <random>
#include <vector>

namespace {
// Rounds to the nearest count but not below 1, which keeps the ranges and remainders in
// generateShop valid at tiny scales. At scale 0.01, 20000 becomes 200, while 12 gives 0.12, rounds
// to 0 and is raised to 1.
long long scaled(long long base, double scale) { return std::max(1LL, std::llround(double(base) * scale)); }

// Refers to a generator it does not own, which must outlive it. Both kinds of draw advance the
// same sequence, so adding, removing or reordering a draw changes the rows made after it.
class Words {
public:
    explicit Words(std::mt19937_64& random) : random_(random) {}
    template <size_t N> const char* pick(const char* const (&list)[N])
    {
        // The distribution includes both bounds, hence N - 1. N is deduced from the array, so a
        // list can grow without a change here.
        return list[std::uniform_int_distribution<size_t>(0, N - 1)(random_)];
    }
    // Both ends can be drawn, and low must not be greater than high.
    long long between(long long low, long long high) { return std::uniform_int_distribution<long long>(low, high)(random_); }

private:
    std::mt19937_64& random_;
};

const char* const goodsNouns[] = {"Молоток", "Отвёртка", "Ключ", "Дрель", "Лопата", "Грабли", "Секатор", "Кисть",
                                  "Валик", "Краска", "Эмаль", "Саморез", "Дюбель", "Пила", "Рулетка", "Уровень",
                                  "Шпатель", "Перчатки", "Шланг", "Лейка"};
const char* const goodsAdjectives[] = {"садовый", "малярный", "строительный", "усиленный", "компактный",
                                       "профессиональный", "бытовой", "универсальный"};
const char* const surnames[] = {"Иванов", "Петров", "Сидоров", "Смирнов", "Кузнецов", "Попов", "Васильев",
                                "Соколов", "Михайлов", "Новиков", "Фёдоров", "Морозов", "Волков", "Алексеев"};
const char* const names[] = {"Андрей", "Сергей", "Дмитрий", "Алексей", "Иван", "Михаил", "Николай", "Павел"};
const char* const patronymics[] = {"Андреевич", "Сергеевич", "Дмитриевич", "Алексеевич", "Иванович", "Петрович"};
const char* const streets[] = {"ул. Ленина", "ул. Садовая", "пр. Мира", "ул. Победы", "ул. Школьная", "пер. Тихий",
                               "ул. Заводская", "ул. Лесная"};
const char* const payments[] = {"Кассовый чек", "Товарный чек", "Счёт", "Платёжное поручение"};
}

GeneratedSizes sizesForScale(double scale)
{
    // The number of forms is not scaled: it has to equal the count of names written to
    // Forma_likvidac, because acts draw their form from 1 to this number.
    return GeneratedSizes{
        .goods = scaled(20000, scale),
        .kinds = scaled(40, scale),
        .categories = scaled(400, scale),
        .suppliers = scaled(500, scale),
        .departments = scaled(12, scale),
        .forms = 4,
        .clients = scaled(50000, scale),
        .receipts = scaled(100000, scale),
        .receiptLines = scaled(500000, scale),
        .transfers = scaled(200000, scale),
        .sales = scaled(1000000, scale),
        .accruals = scaled(1000000, scale),
        .claims = scaled(5000, scale),
        .acts = scaled(10000, scale),
        .actLines = scaled(30000, scale),
    };
}

void generateShop(Store& store, double scale, const std::function<void(const char*, double)>& progress)
{
    const GeneratedSizes n = sizesForScale(scale);
    const double total = double(n.goods + n.kinds + n.categories + n.suppliers + n.departments + n.forms + n.clients +
                                n.receipts + n.receiptLines + n.transfers + n.sales + n.accruals + n.claims + n.acts +
                                n.actLines);
    double done = 0;
    // Runs after each row, once the loop has already raised i. Every call counts towards the share
    // done, but progress is called just when i is a multiple of 16384, so a million sales give 61
    // reports.
    auto tick = [&](const char* table, long long i) {
        done += 1;
        if ((i & 0x3fff) == 0 && progress)
            progress(table, done / total);
    };

    // The seed depends on the scale alone, which makes a run repeatable. Scale 0.01 adds 10000 to
    // the constant; scales that round to the same millionth share a seed.
    std::mt19937_64 random(20260101u + std::llround(scale * 1000000));
    Words w(random);
    const QDate firstDay(2016, 1, 1);
    const long long days = firstDay.daysTo(QDate(2025, 12, 31));
    // Both end days are possible: an offset of 0 is 1 January 2016 and the largest, 3652, is 31
    // December 2025.
    auto someDay = [&] { return DateTime::fromDate(firstDay.addDays(w.between(0, days))).days; };
    auto fullName = [&] {
        return QStringLiteral("%1 %2 %3")
            .arg(QString::fromUtf8(w.pick(surnames)), QString::fromUtf8(w.pick(names)),
                 QString::fromUtf8(w.pick(patronymics)))
            .toUtf8();
    };

    {
        const auto kinds = store.appendRows("Vid_tovara", {QStringLiteral("Наименование вида товара")});
        for (long long i = 1; i <= n.kinds; ++i, tick("Vid_tovara", i))
            kinds->text(QStringLiteral("Вид товара %1").arg(i).toUtf8()).endRow();
        kinds->finish();
        const auto categories =
            store.appendRows("Kategoria_tovara", {QStringLiteral("Наименование категории товара"), "ID_Vid_tovara"});
        // Kinds are dealt out in turn: with 40 kinds, category 40 gets kind 40 and category 41
        // gets kind 1. The goods work out their kind from their category with the same formula, so
        // the two must change together.
        for (long long i = 1; i <= n.categories; ++i, tick("Kategoria_tovara", i))
            categories->text(QStringLiteral("Категория %1").arg(i).toUtf8()).integer((i - 1) % n.kinds + 1).endRow();
        categories->finish();
    }
    std::vector<int> goodsCategory(n.goods + 1);
    {
        const auto goods = store.appendRows(
            "Tovar",
            {"Naimenovanie_tovara", "Kolichestvo", "Cena_realiz", "ID_Kategori", "ID_Vid_tovara"});
        for (long long i = 1; i <= n.goods; ++i, tick("Tovar", i)) {
            const long long category = w.between(1, n.categories);
            goodsCategory[i] = int(category);
            // The name is cut to 35 characters from the right, so the number would suffer first.
            // The longest noun and adjective take 27 with the spaces and the sign, which leaves
            // room for eight digits.
            goods->text(QStringLiteral("%1 %2 №%3")
                           .arg(QString::fromUtf8(w.pick(goodsNouns)), QString::fromUtf8(w.pick(goodsAdjectives)))
                           .arg(i)
                           .left(35)
                           .toUtf8())
                .integer(w.between(0, 500))
                .integer(w.between(50, 500000) * 100)
                .integer(category)
                .integer((category - 1) % n.kinds + 1)
                .endRow();
        }
        goods->finish();
    }
    {
        const auto suppliers = store.appendRows(
            "Postavshik",
            {"Naimenovanie_organizac", "Telephone_organizac", "Adress_organizac", "FIO_postav", "Bank_rekviziti"});
        // The account number is padded with zeros to a fixed length: supplier 7 gets 407028104
        // followed by 00000000007, 20 digits in all.
        for (long long i = 1; i <= n.suppliers; ++i, tick("Postavshik", i))
            suppliers->text(QStringLiteral("ООО «Поставщик %1»").arg(i).toUtf8())
                .text(QStringLiteral("+7 (495) %1").arg(1000000 + i).toUtf8())
                .text(QStringLiteral("г. Москва, %1, д. %2").arg(QString::fromUtf8(w.pick(streets))).arg(i % 150 + 1).toUtf8())
                .text(fullName())
                .text(QStringLiteral("р/с 407028104%1").arg(i, 11, 10, QLatin1Char('0')).toUtf8())
                .endRow();
        suppliers->finish();
        const auto departments = store.appendRows("Otdel", {"Naimenovanie_otdela"});
        for (long long i = 1; i <= n.departments; ++i, tick("Otdel", i))
            departments->text(QStringLiteral("Отдел %1").arg(i).toUtf8()).endRow();
        departments->finish();
        const auto forms = store.appendRows("Forma_likvidac", {"Naimen_formi_likvid"});
        // The order of the names decides which key each form gets. Passing 1 to tick counts the
        // row without triggering a report.
        for (const char* f : {"Списание", "Возврат поставщику", "Обмен товара", "Возврат покупателю"}) {
            forms->text(f).endRow();
            tick("Forma_likvidac", 1);
        }
        forms->finish();
        const auto clients = store.appendRows(
            "Klientskaya_baza",
            {"FIO", "Birthday", "Adress", "Telephone", "Nom_disk_karti", "Kolichestvo_bonusov", "Procent"});
        // Birthdays fall from 1 January 1950 to 4 October 2004, 20000 days later. Card numbers
        // come from the row number, not from a draw, so no two clients share one.
        for (long long i = 1; i <= n.clients; ++i, tick("Klientskaya_baza", i))
            clients->text(fullName())
                .real(DateTime::fromDate(QDate(1950, 1, 1).addDays(w.between(0, 20000))).days)
                .text(QStringLiteral("%1, д. %2, кв. %3").arg(QString::fromUtf8(w.pick(streets))).arg(w.between(1, 99)).arg(w.between(1, 300)).toUtf8())
                .text(QStringLiteral("+7 9%1").arg(w.between(100000000, 999999999)).toUtf8())
                .integer(100000 + i)
                .integer(w.between(0, 5000))
                .integer(w.between(1, 10))
                .endRow();
        clients->finish();
    }
    {
        const auto receipts = store.appendRows(
            "Prihod",
            {"ID_Nakladnaya", "Data_postupl_tovara", "Perechen_naimen_tovara", "Summa_postavki", "ID_Postavshik"});
        for (long long i = 1; i <= n.receipts; ++i, tick("Prihod", i))
            receipts->integer(w.between(1, 99999))
                .real(someDay())
                .text(QStringLiteral("Поставка товаров по накладной %1").arg(i).toUtf8())
                .integer(w.between(1000, 10000000) * 100)
                .integer(w.between(1, n.suppliers))
                .endRow();
        receipts->finish();
        const auto lines =
            store.appendRows("Sostav_prihoda", {"Kolichestvo_postavki", "Cena_postavki", "ID_Tovar", "ID_Prihoda"});
        for (long long i = 1; i <= n.receiptLines; ++i, tick("Sostav_prihoda", i))
            lines->integer(w.between(1, 200))
                .integer(w.between(10, 300000) * 100)
                .integer(w.between(1, n.goods))
                .integer((i - 1) % n.receipts + 1)
                .endRow();
        lines->finish();
    }
    // Goods of each transfer, indexed by its key; the extra element lets keys start at 1. Sales
    // and accruals read it instead of drawing goods of their own.
    std::vector<int> transferGoods(n.transfers + 1);
    {
        const auto transfers =
            store.appendRows("Peremesh_tovar", {"Data_perem", "Nom_Otdel", "ID_Tovar", "Kolichestvo_perem_tov"});
        for (long long i = 1; i <= n.transfers; ++i, tick("Peremesh_tovar", i)) {
            transferGoods[i] = int(w.between(1, n.goods));
            transfers->real(someDay())
                .integer(w.between(1, n.departments))
                .integer(transferGoods[i])
                .integer(w.between(1, 100))
                .endRow();
        }
        transfers->finish();
    }
    // Transfer behind each sale, indexed by the sale's key in the same way, so that an accrual can
    // be traced back through its sale.
    std::vector<int> saleTransfer(n.sales + 1);
    {
        const auto sales = store.appendRows(
            "Prodaza",
            {"Kolichestvo realiz", "Data_prodazi", "Summa_prodazi", "Nom_Nakl_perem", "ID_Tovar", "Nomer_pl_dok",
             "Naim_pl_dok"});
        for (long long i = 1; i <= n.sales; ++i, tick("Prodaza", i)) {
            const long long transfer = w.between(1, n.transfers);
            saleTransfer[i] = int(transfer);
            // The goods must be those of the drawn transfer, since the row stores both references.
            // The document number is the row number and so is unique.
            sales->integer(w.between(1, 10))
                .real(someDay())
                .integer(w.between(50, 1000000) * 100)
                .integer(transfer)
                .integer(transferGoods[transfer])
                .integer(i)
                .text(w.pick(payments))
                .endRow();
        }
        sales->finish();
        const auto accruals = store.appendRows(
            "Bonus",
            {"Nachisl_bonus", "Data_nachisl", "Kod_Pokupatel", "ID_Prodaza", "Nom_Nakl_perem", "ID_Tovar",
             "Vremya_nachisl"});
        // Only the sale is drawn; the transfer and goods follow from it. If sale 8 came from
        // transfer 3 and that moved item 5, the accrual stores 8, 3 and 5. The time of day is a
        // fraction of a day, from 540 / 1440 = 0.375 (09:00) to 1260 / 1440 = 0.875 (21:00).
        for (long long i = 1; i <= n.accruals; ++i, tick("Bonus", i)) {
            const long long sale = w.between(1, n.sales);
            const int transfer = saleTransfer[sale];
            accruals->integer(w.between(1, 500))
                .real(someDay())
                .integer(w.between(1, n.clients))
                .integer(sale)
                .integer(transfer)
                .integer(transferGoods[transfer])
                .real(double(w.between(9 * 60, 21 * 60)) / (24 * 60))
                .endRow();
        }
        accruals->finish();
    }
    {
        const auto claims = store.appendRows("Pretenziya", {"Soderzanie_pretenz", "Data_pretenz", "Kod_Pokupatel"});
        for (long long i = 1; i <= n.claims; ++i, tick("Pretenziya", i))
            claims->text(QStringLiteral("Претензия №%1 к качеству товара").arg(i).toUtf8())
                .real(someDay())
                .integer(w.between(1, n.clients))
                .endRow();
        claims->finish();
        const auto acts = store.appendRows(
            "Likvidaciya_braka",
            {"Data_oforml_akta", "FIO_otvetstv", "Summa_ocenki", "ID_Forma_likvid"});
        for (long long i = 1; i <= n.acts; ++i, tick("Likvidaciya_braka", i))
            acts->real(someDay())
                .text(QStringLiteral("%1 %2.").arg(QString::fromUtf8(w.pick(surnames)), QString::fromUtf8(w.pick(names)).left(1)).toUtf8())
                .integer(w.between(100, 100000) * 100)
                .integer(w.between(1, n.forms))
                .endRow();
        acts->finish();
        const auto lines = store.appendRows(
            "Sostav_likvidac_braka",
            {"Nom_Akt_spisaniya", "ID_Tovar", "Kol_likvid", "Nom_Pritenziya", "Kod_Pokupatel"});
        // Lines go to acts in turn, three for each act at scale 1. Every third line names a claim
        // and a client; the others write two nulls in their place, because each row has to supply
        // a value for all five listed columns before endRow.
        for (long long i = 1; i <= n.actLines; ++i, tick("Sostav_likvidac_braka", i)) {
            lines->integer((i - 1) % n.acts + 1).integer(w.between(1, n.goods)).integer(w.between(1, 5));
            if (i % 3 == 0)
                lines->integer(w.between(1, n.claims)).integer(w.between(1, n.clients));
            else
                lines->null().null();
            lines->endRow();
        }
        lines->finish();
    }
    // Small tables may never reach a reporting step, so this last call, with an empty table name,
    // is what tells the caller that the share has reached 1.
    if (progress)
        progress("", 1.0);
}
