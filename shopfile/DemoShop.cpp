/*
 * Fills a store with a small, connected set of demonstration data, from goods and suppliers
 * through receipts, transfers and sales to bonuses, claims and write-offs. Most links are literal
 * numbers that count the rows of the target table from 1 in the order inserted here. The tables
 * must therefore be empty at the start, and a row added or moved in the middle of a list shifts
 * the links to those after it. Tables that others refer to are filled first.
 */
#include "DemoShop.h"

#include "Store.h"

#include <QDate>

namespace {
Value txt(const char* s) { return Value::text(QString::fromUtf8(s)); }
Value num(qint64 n) { return Value::integer(n); }
// Money counts 10000 units to the rouble and 100 to the kopeck, so rub(12, 50) gives 125000.
Value rub(qint64 roubles, qint64 kopecks = 0) { return Value::money(Money{roubles * 10000 + kopecks * 100}); }
Value day(int y, int m, int d) { return Value::dateTime(DateTime::fromDate(QDate(y, m, d))); }
// A time of day is stored as a date and time on 30 December 1899, day zero of OLE dates, so the
// date part carries no meaning.
Value clock(int h, int min) { return Value::dateTime(DateTime::fromDateAndTime(QDate(1899, 12, 30), QTime(h, min))); }

struct Goods {
    const char* name;
    int quantity;
    qint64 price;
    int category;
    int kind;
};
}

void fillDemoShop(Store& store)
{
    for (const char* kind : {"Ручной инструмент", "Электроинструмент", "Сад и огород", "Лакокрасочные материалы",
                             "Крепёж"})
        store.insert("Vid_tovara", {QStringLiteral("Наименование вида товара")}, {txt(kind)});

    // The number is the kind's place in the list above: 3 is the third kind, garden goods.
    const std::pair<const char*, int> categories[] = {
        {"Молотки и кувалды", 1}, {"Отвёртки и ключи", 1}, {"Дрели и перфораторы", 2}, {"Шлифмашины", 2},
        {"Садовый инвентарь", 3}, {"Семена и удобрения", 3}, {"Краски", 4},          {"Кисти и валики", 4},
        {"Саморезы и шурупы", 5}, {"Дюбели и анкеры", 5}};
    for (const auto& [name, kind] : categories)
        store.insert("Kategoria_tovara", {QStringLiteral("Наименование категории товара"), "ID_Vid_tovara"},
                     {txt(name), num(kind)});

    // Each item names both its category and its kind, and the kind has to be the one its category
    // belongs to: category 7 is of kind 4, so both paints carry 7 and 4.
    const Goods goods[] = {
        {"Молоток слесарный 500 г", 24, 450, 1, 1},
        {"Кувалда 3 кг", 6, 1290, 1, 1},
        {"Набор отвёрток 6 шт.", 15, 690, 2, 1},
        {"Ключ разводной 250 мм", 10, 820, 2, 1},
        {"Дрель ударная 650 Вт", 5, 3490, 3, 2},
        {"Перфоратор ударный сетевой 800 Вт", 3, 7990, 3, 2},
        {"Шлифмашина угловая 125 мм", 4, 4290, 4, 2},
        {"Лопата штыковая", 20, 590, 5, 3},
        {"Грабли веерные", 12, 380, 5, 3},
        {"Секатор садовый", 18, 740, 5, 3},
        {"Семена томата «Бычье сердце»", 60, 45, 6, 3},
        {"Удобрение универсальное 1 кг", 30, 210, 6, 3},
        {"Краска фасадная белая 10 л", 8, 2890, 7, 4},
        {"Эмаль ПФ-115 синяя 2,7 кг", 14, 980, 7, 4},
        {"Кисть плоская 50 мм", 40, 95, 8, 4},
        {"Валик малярный 180 мм", 22, 260, 8, 4},
        {"Саморезы по дереву 3,5×35, 200 шт.", 50, 180, 9, 5},
        {"Дюбель-гвоздь 6×40, 100 шт.", 35, 240, 10, 5},
    };
    for (const Goods& g : goods)
        store.insert("Tovar", {"Naimenovanie_tovara", "Kolichestvo", "Cena_realiz", "ID_Kategori", "ID_Vid_tovara"},
                     {txt(g.name), num(g.quantity), rub(g.price), num(g.category), num(g.kind)});

    const char* suppliers[][5] = {
        {"ООО «ИнструментСнаб»", "+7 (495) 123-45-67", "г. Москва, ул. Складская, д. 12", "Петров Игорь Васильевич",
         "р/с 40702810400000012345, БИК 044525225"},
        {"АО «Садовод»", "+7 (812) 234-56-78", "г. Санкт-Петербург, пр. Огородный, д. 5",
         "Смирнова Ольга Николаевна", "р/с 40702810900000054321, БИК 044030653"},
        {"ООО «Колор-Опт»", "+7 (843) 345-67-89", "г. Казань, ул. Малярная, д. 3", "Хабибуллин Руслан Маратович",
         "р/с 40702810600000098765, БИК 049205603"},
        {"ИП Кузнецов А. П.", "+7 (831) 456-78-90", "г. Нижний Новгород, ул. Заводская, д. 40",
         "Кузнецов Андрей Павлович", "р/с 40802810200000011111, БИК 042202603"},
    };
    // The five texts are stored by position, so their order in the array must match the column
    // list.
    for (const auto& s : suppliers)
        store.insert("Postavshik",
                     {"Naimenovanie_organizac", "Telephone_organizac", "Adress_organizac", "FIO_postav", "Bank_rekviziti"},
                     {txt(s[0]), txt(s[1]), txt(s[2]), txt(s[3]), txt(s[4])});

    for (const char* d : {"Инструменты", "Электроинструмент", "Сад и огород", "Краски", "Крепёж"})
        store.insert("Otdel", {"Naimenovanie_otdela"}, {txt(d)});

    for (const char* f : {"Списание", "Возврат поставщику", "Обмен товара", "Возврат покупателю"})
        store.insert("Forma_likvidac", {"Naimen_formi_likvid"}, {txt(f)});

    struct Receipt {
        int invoice;
        Value date;
        const char* list;
        qint64 total;
        int supplier;
        std::vector<std::tuple<int, qint64, int>> lines; // quantity, price, goods
    };
    // Nothing computes the total, so it must be kept equal to its lines by hand. For invoice 1017
    // it is 12 × 300 + 4 × 900 + 10 × 480 + 5 × 560 = 14800.
    const Receipt receipts[] = {
        {1017, day(2026, 9, 2), "Молотки, кувалды, отвёртки, ключи", 14800, 1,
         {{12, 300, 1}, {4, 900, 2}, {10, 480, 3}, {5, 560, 4}}},
        {2045, day(2026, 9, 14), "Лопаты, грабли, секаторы, семена, удобрения", 14470, 2,
         {{10, 390, 8}, {8, 240, 9}, {10, 480, 10}, {50, 25, 11}, {20, 130, 12}}},
        {311, day(2026, 10, 1), "Краска фасадная, эмаль, кисти, валики", 23870, 3,
         {{6, 2100, 13}, {10, 690, 14}, {30, 55, 15}, {16, 170, 16}}},
        {77, day(2026, 10, 20), "Дрели, перфораторы, шлифмашины", 31100, 4, {{4, 2500, 5}, {2, 5900, 6}, {3, 3100, 7}}},
        {78, day(2026, 11, 18), "Саморезы, дюбели", 9200, 4, {{40, 110, 17}, {30, 160, 18}}},
    };
    for (const Receipt& r : receipts) {
        // The lines are linked by the key that insert returns, not by the invoice number, which is
        // an ordinary column: 1017 is the number of the first receipt, not its key.
        const qint64 key = store.insert(
            "Prihod",
            {"ID_Nakladnaya", "Data_postupl_tovara", "Perechen_naimen_tovara", "Summa_postavki", "ID_Postavshik"},
            {num(r.invoice), r.date, txt(r.list), rub(r.total), num(r.supplier)});
        for (const auto& [quantity, price, item] : r.lines)
            store.insert("Sostav_prihoda", {"Kolichestvo_postavki", "Cena_postavki", "ID_Tovar", "ID_Prihoda"},
                         {num(quantity), rub(price), num(item), num(key)});
    }

    struct Transfer {
        Value date;
        int department;
        int goods;
        int quantity;
    };
    // Each row gives date, department, goods and quantity. The goods moved were received earlier
    // and in at least that quantity: item 1 came in as 12 pieces on 2 September, and 8 of them
    // move on 5 September.
    const Transfer transfers[] = {
        {day(2026, 9, 5), 1, 1, 8},   {day(2026, 9, 5), 1, 3, 6},   {day(2026, 9, 16), 3, 8, 6},
        {day(2026, 9, 16), 3, 10, 5}, {day(2026, 9, 16), 3, 11, 30}, {day(2026, 10, 3), 4, 13, 3},
        {day(2026, 10, 3), 4, 15, 20}, {day(2026, 10, 22), 2, 5, 2},  {day(2026, 10, 22), 2, 7, 2},
        {day(2026, 11, 20), 5, 17, 25},
    };
    for (const Transfer& t : transfers)
        store.insert("Peremesh_tovar", {"Data_perem", "Nom_Otdel", "ID_Tovar", "Kolichestvo_perem_tov"},
                     {t.date, num(t.department), num(t.goods), num(t.quantity)});

    const char* clients[][4] = {
        {"Иванова Мария Сергеевна", "ул. Ленина, д. 14, кв. 7", "+7 916 111-22-33", ""},
        {"Соколов Дмитрий Александрович", "ул. Садовая, д. 3", "+7 903 222-33-44", ""},
        {"Павлова Елена Викторовна", "пр. Мира, д. 21, кв. 40", "+7 925 333-44-55", ""},
        {"Морозов Алексей Игоревич", "ул. Победы, д. 8, кв. 12", "+7 910 444-55-66", ""},
        {"Волкова Анна Петровна", "ул. Школьная, д. 2", "+7 926 555-66-77", ""},
        {"Фёдоров Сергей Николаевич", "пер. Тихий, д. 5, кв. 1", "+7 915 666-77-88", ""},
    };
    const Value birthdays[] = {day(1985, 3, 12), day(1979, 7, 30), day(1992, 11, 5),
                               day(1968, 1, 19), day(2000, 5, 15), day(1974, 9, 9)};
    // Clients and birthdays are paired by index, so both arrays need six entries. The rest is
    // derived from i: the third client, with i = 2, gets card 100103, 150 points and 5 percent.
    for (int i = 0; i < 6; ++i)
        store.insert("Klientskaya_baza",
                     {"FIO", "Birthday", "Adress", "Telephone", "Nom_disk_karti", "Kolichestvo_bonusov", "Procent"},
                     {txt(clients[i][0]), birthdays[i], txt(clients[i][1]), txt(clients[i][2]), num(100101 + i),
                      num(50 * (i + 1)), num(i % 2 == 0 ? 5 : 3)});

    struct Sale {
        int quantity;
        Value date;
        qint64 sum;
        int transfer;
        int goods;
        int paymentNo;
        const char* payment;
    };
    // A sale repeats the goods of its transfer, and the two must agree: transfer 3 moved item 8,
    // so its sale names item 8. The sum is the quantity times the selling price, here 2 × 590 =
    // 1180 roubles.
    const Sale sales[] = {
        {2, day(2026, 9, 7), 900, 1, 1, 5001, "Кассовый чек"},   {1, day(2026, 9, 8), 450, 1, 1, 5002, "Кассовый чек"},
        {1, day(2026, 9, 8), 690, 2, 3, 5003, "Кассовый чек"},   {2, day(2026, 9, 18), 1180, 3, 8, 5010, "Кассовый чек"},
        {1, day(2026, 9, 19), 740, 4, 10, 5011, "Товарный чек"}, {10, day(2026, 9, 20), 450, 5, 11, 5012, "Кассовый чек"},
        {1, day(2026, 10, 5), 2890, 6, 13, 5020, "Счёт"},        {4, day(2026, 10, 6), 380, 7, 15, 5021, "Кассовый чек"},
        {1, day(2026, 10, 25), 3490, 8, 5, 5030, "Кассовый чек"}, {1, day(2026, 10, 26), 4290, 9, 7, 5031, "Счёт"},
        {5, day(2026, 11, 22), 900, 10, 17, 5040, "Кассовый чек"},
    };
    for (const Sale& s : sales)
        store.insert("Prodaza",
                     {"Kolichestvo realiz", "Data_prodazi", "Summa_prodazi", "Nom_Nakl_perem", "ID_Tovar",
                      "Nomer_pl_dok", "Naim_pl_dok"},
                     {num(s.quantity), s.date, rub(s.sum), num(s.transfer), num(s.goods), num(s.paymentNo),
                      txt(s.payment)});

    struct Accrual {
        int points;
        int sale;
        int client;
        Value time;
    };
    // The points are one percent of the sale's sum, rounded to a whole number: sale 4 came to 1180
    // roubles, and 11.8 becomes 12.
    const Accrual accruals[] = {{9, 1, 1, clock(10, 15)},  {7, 3, 2, clock(12, 40)}, {12, 4, 3, clock(17, 5)},
                                {29, 7, 1, clock(11, 30)}, {35, 9, 4, clock(15, 20)}, {43, 10, 5, clock(18, 45)}};
    for (const Accrual& a : accruals) {
        // Sale numbers count from 1 and the array from 0. The date, transfer and goods are taken
        // from the sale itself, so a bonus cannot disagree with it; only the time comes from the
        // accrual.
        const Sale& s = sales[a.sale - 1];
        store.insert("Bonus",
                     {"Nachisl_bonus", "Data_nachisl", "Kod_Pokupatel", "ID_Prodaza", "Nom_Nakl_perem", "ID_Tovar",
                      "Vremya_nachisl"},
                     {num(a.points), s.date, num(a.client), num(a.sale), num(s.transfer), num(s.goods), a.time});
    }

    // The claims come from clients whose bonuses belong to the goods complained of: client 4 got
    // points for sale 9, the drill. They are not in date order, and the write-off lines below
    // refer to them by their place here.
    store.insert("Pretenziya", {"Soderzanie_pretenz", "Data_pretenz", "Kod_Pokupatel"},
                 {txt("Дрель перестала включаться через неделю после покупки"), day(2026, 11, 2), num(4)});
    store.insert("Pretenziya", {"Soderzanie_pretenz", "Data_pretenz", "Kod_Pokupatel"},
                 {txt("Краска расслоилась в закрытой банке"), day(2026, 10, 12), num(1)});
    store.insert("Pretenziya", {"Soderzanie_pretenz", "Data_pretenz", "Kod_Pokupatel"},
                 {txt("Шлифмашина сильно греется и искрит"), day(2026, 11, 9), num(5)});

    // The first act has no claim behind it, so its lines leave out the claim and client columns.
    // Both lines name act 1 by its place among the acts.
    store.insert("Likvidaciya_braka", {"Data_oforml_akta", "FIO_otvetstv", "Summa_ocenki", "ID_Forma_likvid"},
                 {day(2026, 10, 30), txt("Григорьев П. С."), rub(570), num(1)});
    store.insert("Sostav_likvidac_braka", {"Nom_Akt_spisaniya", "ID_Tovar", "Kol_likvid"}, {num(1), num(15), num(3)});
    store.insert("Sostav_likvidac_braka", {"Nom_Akt_spisaniya", "ID_Tovar", "Kol_likvid"}, {num(1), num(16), num(1)});

    // This act takes back the drill from claim 1, so the client in its line must be the one who
    // made that claim, client 4. The assessed sum equals the drill's selling price, 3490 roubles.
    store.insert("Likvidaciya_braka", {"Data_oforml_akta", "FIO_otvetstv", "Summa_ocenki", "ID_Forma_likvid"},
                 {day(2026, 11, 4), txt("Григорьев П. С."), rub(3490), num(4)});
    store.insert("Sostav_likvidac_braka",
                 {"Nom_Akt_spisaniya", "ID_Tovar", "Kol_likvid", "Nom_Pritenziya", "Kod_Pokupatel"},
                 {num(2), num(5), num(1), num(1), num(4)});

    // The third act exchanges the grinder of claim 3, made by client 5; claim 2 has no act.
    store.insert("Likvidaciya_braka", {"Data_oforml_akta", "FIO_otvetstv", "Summa_ocenki", "ID_Forma_likvid"},
                 {day(2026, 11, 12), txt("Белова Т. А."), rub(4290), num(3)});
    store.insert("Sostav_likvidac_braka",
                 {"Nom_Akt_spisaniya", "ID_Tovar", "Kol_likvid", "Nom_Pritenziya", "Kod_Pokupatel"},
                 {num(3), num(7), num(1), num(3), num(5)});
}
