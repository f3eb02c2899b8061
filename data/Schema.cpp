/*
 * Builds the fixed description of the database once and answers lookups in it by exact name. The
 * first call of schemaTables() fills a static list from makeTables(); schemaTable() searches that
 * list, and column() and key() search the table found there. The pointers handed out lead into the
 * static list, so they stay valid until the program ends and must not be deleted. A failed lookup
 * gives null.
 */
#include "Schema.h"

namespace {
using K = ColumnKind;

std::vector<SchemaTable> makeTables()
{
    // Lookups compare these names exactly, spaces included: Prodaza has "Kolichestvo realiz" where
    // other columns use underscores. A column without a third value has no fixed width, so
    // Naimenovanie_tovara holds at most 35 characters while FIO_postav gets width 0. Each table
    // has one AutoKey, not necessarily first: in Sostav_likvidac_braka it is the third column.
    return {
        {"Tovar",
         {{"Naimenovanie_tovara", K::Text, 35}, {"ID_Tovar", K::AutoKey}, {"Kolichestvo", K::Integer},
          {"Cena_realiz", K::Money}, {"ID_Kategori", K::Integer}, {"ID_Vid_tovara", K::Integer}}},
        {"Kategoria_tovara",
         {{"ID_Kategori", K::AutoKey},
          {QStringLiteral("Наименование категории товара"), K::Text, 35},
          {"ID_Vid_tovara", K::Integer}}},
        {"Vid_tovara", {{"ID_Vid_tovara", K::AutoKey}, {QStringLiteral("Наименование вида товара"), K::Text, 30}}},
        {"Postavshik",
         {{"ID_Postavshik", K::AutoKey}, {"Naimenovanie_organizac", K::Text}, {"Telephone_organizac", K::Text},
          {"Adress_organizac", K::Text}, {"FIO_postav", K::Text}, {"Bank_rekviziti", K::Text}}},
        {"Otdel", {{"Nom_Otdel", K::AutoKey}, {"Naimenovanie_otdela", K::Text}}},
        {"Prihod",
         {{"ID_Nakladnaya", K::Integer}, {"Data_postupl_tovara", K::DateTime}, {"ID_Prihoda", K::AutoKey},
          {"Perechen_naimen_tovara", K::Text, 100}, {"Summa_postavki", K::Money}, {"ID_Postavshik", K::Integer}}},
        {"Sostav_prihoda",
         {{"Kod_Sostav_prihoda", K::AutoKey}, {"Kolichestvo_postavki", K::Integer}, {"Cena_postavki", K::Money},
          {"ID_Tovar", K::Integer}, {"ID_Prihoda", K::Integer}}},
        {"Peremesh_tovar",
         {{"ID_Nakl", K::AutoKey}, {"Data_perem", K::DateTime}, {"Nom_Otdel", K::Integer}, {"ID_Tovar", K::Integer},
          {"Kolichestvo_perem_tov", K::Integer}}},
        {"Likvidaciya_braka",
         {{"Nom_Akt_spisaniya", K::AutoKey}, {"Data_oforml_akta", K::DateTime}, {"FIO_otvetstv", K::Text, 25},
          {"Summa_ocenki", K::Money}, {"ID_Forma_likvid", K::Integer}}},
        {"Forma_likvidac", {{"ID_Forma_likvid", K::AutoKey}, {"Naimen_formi_likvid", K::Text}}},
        {"Sostav_likvidac_braka",
         {{"Nom_Akt_spisaniya", K::Integer}, {"ID_Tovar", K::Integer}, {"Nom_Akt_likvid", K::AutoKey},
          {"Kol_likvid", K::Integer}, {"Nom_Pritenziya", K::Integer}, {"Kod_Pokupatel", K::Integer}}},
        {"Klientskaya_baza",
         {{"Kod_Pokupatel", K::AutoKey}, {"FIO", K::Text}, {"Birthday", K::DateTime}, {"Adress", K::Text},
          {"Telephone", K::Text}, {"Nom_disk_karti", K::Integer}, {"Kolichestvo_bonusov", K::Integer},
          {"Procent", K::Integer}}},
        {"Pretenziya",
         {{"Nom_Pritenziya", K::AutoKey}, {"Soderzanie_pretenz", K::Text, 80}, {"Data_pretenz", K::DateTime},
          {"Kod_Pokupatel", K::Integer}}},
        {"Prodaza",
         {{"ID_Prodaza", K::AutoKey}, {"Kolichestvo realiz", K::Integer}, {"Data_prodazi", K::DateTime},
          {"Summa_prodazi", K::Money}, {"Nom_Nakl_perem", K::Integer}, {"ID_Tovar", K::Integer},
          {"Nomer_pl_dok", K::Integer}, {"Naim_pl_dok", K::Text, 20}}},
        {"Bonus",
         {{"ID_Nachisl", K::AutoKey}, {"Nachisl_bonus", K::Integer}, {"Data_nachisl", K::DateTime},
          {"Kod_Pokupatel", K::Integer}, {"ID_Prodaza", K::Integer}, {"Nom_Nakl_perem", K::Integer},
          {"ID_Tovar", K::Integer}, {"Vremya_nachisl", K::DateTime}}},
    };
}
}

// The comparison is case-sensitive. The result points into `columns`, so it dangles once that
// vector is changed or a temporary copy of the table goes.
const SchemaColumn* SchemaTable::column(const QString& columnName) const
{
    for (const auto& c : columns)
        if (c.name == columnName)
            return &c;
    return nullptr;
}

// Takes the first AutoKey in column order, so a second one in the same table would go unnoticed.
const SchemaColumn* SchemaTable::key() const
{
    for (const auto& c : columns)
        if (c.kind == ColumnKind::AutoKey)
            return &c;
    return nullptr;
}

const std::vector<SchemaTable>& schemaTables()
{
    // Initialised by the first call only, even if several threads arrive together; const
    // afterwards, so reading it needs no lock.
    static const std::vector<SchemaTable> tables = makeTables();
    return tables;
}

const SchemaTable* schemaTable(const QString& name)
{
    for (const auto& t : schemaTables())
        if (t.name == name)
            return &t;
    return nullptr;
}
