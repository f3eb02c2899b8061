/*
 * Builds the catalogue of datasets over one connection, links details to their masters, and opens
 * them all from the constructor. Opening first connects and checks that the database is the
 * shop's, then reads the tables ahead with the indexes that links and lookups need, and only then
 * activates the datasets one by one, reporting failures instead of throwing DataError to the
 * caller. The same opening pass runs again when a silent server answers later. Two callbacks fill
 * the calculated columns from pointers to fields taken once the datasets exist, and the destructor
 * closes everything in reverse.
 */
#include "DM.h"

#include "DataError.h"

#include <QSet>

#include <algorithm>

namespace {
// A database that holds none of the shop's tables (an empty file, another program's database) is refused as a whole,
// told once, rather than by every dataset missing its table.
void refuseAForeignDatabase(Connection& connection, const QStringList& shopTables)
{
    const QStringList found = connection.store().tableNames();
    // One known table is enough to pass. A database with only some of the tables gets through
    // here, and the datasets whose tables are absent then report their own failures in
    // openDatasets.
    if (std::any_of(shopTables.begin(), shopTables.end(), [&](const QString& t) { return found.contains(t); }))
        return;
    const QString& source = connection.dataSource();
    throw DataError(Store::isServer(source)
                        ? QStringLiteral("The server's database holds none of the shop's tables: it is not a shop "
                                         "database (trovel-db init makes them)")
                        : QStringLiteral("'%1' holds none of the shop's tables: it is not a shop database").arg(source));
}
}

// The constructor does not assign it, so the report and progress callbacks, which already run
// during construction, must not reach the module through it.
TfmDM* fmDM = nullptr;

namespace {
using K = ColumnKind;
FieldDef col(const char* name, ColumnKind kind, int width = 0) { return FieldDef::column(QString::fromUtf8(name), kind, width); }
FieldDef hidden(FieldDef def) { return def.hide(); }
// `key` is a column of the dataset being defined, `listKey` the matching column of `list`, and
// `result` the column of `list` to show. The pointer is taken as it is at the call, so `list` must
// already be made.
FieldDef look(const char* name, int width, const char* key, Dataset* list, const char* listKey, const char* result)
{
    return FieldDef::lookup(QString::fromUtf8(name), width, QString::fromUtf8(key), list, QString::fromUtf8(listKey),
                            QString::fromUtf8(result));
}
// These names serve both as a column of the list dataset and as the result column of a lookup in
// AdoTovat, so sharing the constants keeps the two spellings equal.
const char* const categoryName = "Наименование категории товара";
const char* const goodsKindName = "Наименование вида товара";
}

// `source` is an output: it refers to the module's own ds… member, which is set here. `order` must
// not be null; an empty string leaves the dataset without index columns.
Dataset* TfmDM::makeDataset(const char* name, const char* table, std::vector<FieldDef> fields, const char* order,
                            const char* sourceName, DataSource*& source)
{
    auto* d = new Dataset(QString::fromUtf8(name), *ADOConnection1, QString::fromUtf8(table), std::move(fields), this);
    if (*order)
        d->setIndexFieldNames(QString::fromUtf8(order));
    source = new DataSource(QString::fromUtf8(sourceName), d, this);
    return d;
}

TfmDM::TfmDM(const QString& dataSource, const ErrorReport& report, const Progress& progress, QObject* parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("fmDM"));
    ADOConnection1 = new Connection(dataSource, this);
    ADOConnection1->setObjectName(QStringLiteral("ADOConnection1"));
    // Made before the two objects below, which take a reference to it.
    figures = new ShopFigures(*ADOConnection1, this);
    balances = new StockBalances(*ADOConnection1, *figures, this);
    analytics = new SalesAnalytics(*ADOConnection1, *figures, this);

    // The list datasets of a lookup are made before the datasets that look into them.
    AdoKategor = makeDataset("AdoKategor", "Kategoria_tovara",
                             {hidden(col("ID_Kategori", K::Integer)), col(categoryName, K::Text, 35),
                              hidden(col("ID_Vid_tovara", K::Integer))},
                             "ID_Kategori", "dsKategor", dsKategor);
    AdoVid = makeDataset("AdoVid", "Vid_tovara", {hidden(col("ID_Vid_tovara", K::Integer)), col(goodsKindName, K::Text, 30)},
                         "ID_Vid_tovara", "dsVid", dsVid);
    AdoTovat = makeDataset("AdoTovat", "Tovar",
                           {col("Naimenovanie_tovara", K::Text, 35), hidden(col("ID_Tovar", K::Integer)),
                            col("Kolichestvo", K::Integer), col("Cena_realiz", K::Money),
                            hidden(col("ID_Kategori", K::Integer)), hidden(col("ID_Vid_tovara", K::Integer)),
                            look("Vid", 30, "ID_Vid_tovara", AdoVid, "ID_Vid_tovara", goodsKindName),
                            look("Kategor", 30, "ID_Kategori", AdoKategor, "ID_Kategori", categoryName)},
                           "", "dsTovar", dsTovar);
    // No columns are listed here, yet the lookup in AdoPrihod finds ID_Postavshik and
    // Naimenovanie_organizac in this dataset by name. AdoOtdel and AdoFormLikvid are used by
    // lookups in the same way.
    AdoPostavshik = makeDataset("AdoPostavshik", "Postavshik", {}, "", "dsPostavshik", dsPostavshik);
    // A second dataset over the table of AdoKategor. That one gets AdoTovat as its master below,
    // while this one has no master and so does not follow the current goods item.
    AdoKatTov = makeDataset("AdoKatTov", "Kategoria_tovara",
                            {hidden(col("ID_Kategori", K::AutoKey)), col(categoryName, K::Text, 35),
                             hidden(col("ID_Vid_tovara", K::Integer))},
                            "", "dsKatTov", dsKatTov);
    AdoVidTov = makeDataset("AdoVidTov", "Vid_tovara", {}, "", "dsVidTov", dsVidTov);
    AdoOtdel = makeDataset("AdoOtdel", "Otdel", {}, "", "dsOtdel", dsOtdel);
    AdoPrihod = makeDataset("AdoPrihod", "Prihod",
                            {col("ID_Nakladnaya", K::Integer), col("Data_postupl_tovara", K::DateTime),
                             hidden(col("ID_Prihoda", K::AutoKey)), col("Perechen_naimen_tovara", K::Text, 100),
                             col("Summa_postavki", K::Money), hidden(col("ID_Postavshik", K::Integer)),
                             look("Postavshik", 30, "ID_Postavshik", AdoPostavshik, "ID_Postavshik",
                                  "Naimenovanie_organizac")},
                            "", "dsPrihod", dsPrihod);
    AdoSostPr = makeDataset("AdoSostPr", "Sostav_prihoda",
                            {col("Kod_Sostav_prihoda", K::AutoKey), col("Kolichestvo_postavki", K::Integer),
                             col("Cena_postavki", K::Money), col("ID_Tovar", K::Integer), col("ID_Prihoda", K::Integer),
                             look("Naimen", 30, "ID_Tovar", AdoTovat, "ID_Tovar", "Naimenovanie_tovara"),
                             FieldDef::calculated(QStringLiteral("Summ"), K::Money)},
                            "ID_Prihoda", "dsSostPr", dsSostPr);
    AdoPeremesh = makeDataset("AdoPeremesh", "Peremesh_tovar",
                              {hidden(col("ID_Nakl", K::AutoKey)), col("Data_perem", K::DateTime),
                               hidden(col("Nom_Otdel", K::Integer)), col("ID_Tovar", K::Integer),
                               col("Kolichestvo_perem_tov", K::Integer),
                               look("Otdel", 30, "Nom_Otdel", AdoOtdel, "Nom_Otdel", "Naimenovanie_otdela"),
                               look("Tovar", 30, "ID_Tovar", AdoTovat, "ID_Tovar", "Naimenovanie_tovara")},
                              "", "dsPeremesh", dsPeremesh);
    AdoFormLikvid = makeDataset("AdoFormLikvid", "Forma_likvidac", {}, "", "dsFormLikvid", dsFormLikvid);
    AdoLikvid = makeDataset("AdoLikvid", "Likvidaciya_braka",
                            {col("Nom_Akt_spisaniya", K::AutoKey), col("Data_oforml_akta", K::DateTime),
                             col("FIO_otvetstv", K::Text, 25), col("Summa_ocenki", K::Money),
                             col("ID_Forma_likvid", K::Integer),
                             look("Form", 30, "ID_Forma_likvid", AdoFormLikvid, "ID_Forma_likvid", "Naimen_formi_likvid")},
                            "", "dsLikvid", dsLikvid);
    AdoKlBaza = makeDataset("AdoKlBaza", "Klientskaya_baza",
                            {col("Kod_Pokupatel", K::AutoKey), col("FIO", K::Text), col("Birthday", K::DateTime),
                             col("Adress", K::Text), col("Telephone", K::Text), col("Nom_disk_karti", K::Integer),
                             col("Kolichestvo_bonusov", K::Integer), col("Procent", K::Integer),
                             FieldDef::calculated(QStringLiteral("Balans_bonusov"), K::Integer)},
                            "", "dsKlBaza", dsKlBaza);
    AdoSostLikvid = makeDataset("AdoSostLikvid", "Sostav_likvidac_braka",
                                {col("Nom_Akt_spisaniya", K::Integer), col("ID_Tovar", K::Integer),
                                 col("Nom_Akt_likvid", K::AutoKey), col("Kol_likvid", K::Integer),
                                 col("Nom_Pritenziya", K::Integer), col("Kod_Pokupatel", K::Integer),
                                 look("Tovar", 30, "ID_Tovar", AdoTovat, "ID_Tovar", "Naimenovanie_tovara"),
                                 look("Pokupatel", 35, "Kod_Pokupatel", AdoKlBaza, "Kod_Pokupatel", "FIO")},
                                "Nom_Akt_spisaniya", "dsSostLikvid", dsSostLikvid);
    AdoPretenz = makeDataset("AdoPretenz", "Pretenziya",
                             {col("Nom_Pritenziya", K::AutoKey), col("Soderzanie_pretenz", K::Text, 80),
                              col("Data_pretenz", K::DateTime), col("Kod_Pokupatel", K::Integer),
                              look("Pokupatel", 35, "Kod_Pokupatel", AdoKlBaza, "Kod_Pokupatel", "FIO")},
                             "Kod_Pokupatel", "dsPretenz", dsPretenz);
    // Two datasets read Prodaza with the same columns and differ only in the name of the lookup,
    // so the list is built afresh for each. AdoTovat is read when the lambda is called, so it must
    // be made by then.
    auto saleColumns = [&](const char* lookupName) {
        return std::vector<FieldDef>{col("ID_Prodaza", K::AutoKey),     col("Kolichestvo realiz", K::Integer),
                                     col("Data_prodazi", K::DateTime),  col("Summa_prodazi", K::Money),
                                     col("Nom_Nakl_perem", K::Integer), col("ID_Tovar", K::Integer),
                                     col("Nomer_pl_dok", K::Integer),   col("Naim_pl_dok", K::Text, 20),
                                     look(lookupName, 35, "ID_Tovar", AdoTovat, "ID_Tovar", "Naimenovanie_tovara")};
    };
    AdoProd = makeDataset("AdoProd", "Prodaza", saleColumns("NaimenT"), "Nom_Nakl_perem;ID_Tovar", "dsProd", dsProd);
    AdoBonus = makeDataset("AdoBonus", "Bonus",
                           {col("ID_Nachisl", K::AutoKey), col("Nachisl_bonus", K::Integer),
                            col("Data_nachisl", K::DateTime), col("Kod_Pokupatel", K::Integer),
                            col("ID_Prodaza", K::Integer), col("Nom_Nakl_perem", K::Integer), col("ID_Tovar", K::Integer),
                            col("Vremya_nachisl", K::DateTime),
                            look("pokupatel", 35, "Kod_Pokupatel", AdoKlBaza, "Kod_Pokupatel", "FIO")},
                           "ID_Prodaza;Nom_Nakl_perem;ID_Tovar", "dsBonus", dsBonus);
    AdoProdaz = makeDataset("AdoProdaz", "Prodaza", saleColumns("nn"), "", "dsProdaz", dsProdaz);

    // Links wait until here because AdoTovat and its two lists need each other: its lookups need
    // the lists made first, and the lists need it as master.
    AdoKategor->setMaster(AdoTovat, {{"ID_Kategori", "ID_Kategori"}});
    AdoVid->setMaster(AdoTovat, {{"ID_Vid_tovara", "ID_Vid_tovara"}});
    AdoSostPr->setMaster(AdoPrihod, {{"ID_Prihoda", "ID_Prihoda"}});
    AdoSostLikvid->setMaster(AdoLikvid, {{"Nom_Akt_spisaniya", "Nom_Akt_spisaniya"}});
    // In each pair the master's column comes first and the detail's second: ID_Nakl belongs to
    // AdoPeremesh, Nom_Nakl_perem to AdoProd. AdoBonus hangs on AdoProd in turn, making a chain of
    // three levels.
    AdoProd->setMaster(AdoPeremesh, {{"ID_Nakl", "Nom_Nakl_perem"}, {"ID_Tovar", "ID_Tovar"}});
    AdoBonus->setMaster(AdoProd, {{"ID_Prodaza", "ID_Prodaza"}, {"Nom_Nakl_perem", "Nom_Nakl_perem"}, {"ID_Tovar", "ID_Tovar"}});

    // The calculation callbacks use these pointers instead of searching by name for each row. They
    // must be set before the datasets open.
    AdoSostPrKolichestvo_postavki = &AdoSostPr->fieldByName(QStringLiteral("Kolichestvo_postavki"));
    AdoSostPrCena_postavki = &AdoSostPr->fieldByName(QStringLiteral("Cena_postavki"));
    AdoSostPrSumm = &AdoSostPr->fieldByName(QStringLiteral("Summ"));
    AdoSostPr->setCalcFields([this](const Dataset::CalcRow& row) { AdoSostPrCalcFields(row); });
    AdoKlBazaKod_Pokupatel = &AdoKlBaza->fieldByName(QStringLiteral("Kod_Pokupatel"));
    AdoKlBazaKolichestvo_bonusov = &AdoKlBaza->fieldByName(QStringLiteral("Kolichestvo_bonusov"));
    AdoKlBazaBalans_bonusov = &AdoKlBaza->fieldByName(QStringLiteral("Balans_bonusov"));
    AdoKlBaza->setCalcFields([this](const Dataset::CalcRow& row) { AdoKlBazaCalcFields(row); });
    // The accrued part of the balance comes from `figures` and not from a column of the client's
    // row, so a change there has to ask for the recalculation.
    connect(figures, &ShopFigures::changed, AdoKlBaza, &Dataset::calculationsChanged);

    // This order drives opening, reading ahead and, reversed, closing. Masters stand before their
    // details, and a dataset left out would be neither opened nor closed by the module, nor found
    // by name.
    datasets_ = {AdoTovat,  AdoKategor,    AdoVid,        AdoPostavshik, AdoKatTov, AdoVidTov,
                 AdoOtdel,  AdoPrihod,     AdoSostPr,     AdoPeremesh,   AdoLikvid, AdoFormLikvid,
                 AdoSostLikvid, AdoKlBaza, AdoPretenz,    AdoProd,       AdoBonus,  AdoProdaz};
    dataSources_ = {dsTovar,  dsKategor,    dsVid,        dsPostavshik, dsKatTov, dsVidTov,
                    dsOtdel,  dsPrihod,     dsSostPr,     dsPeremesh,   dsLikvid, dsFormLikvid,
                    dsSostLikvid, dsKlBaza, dsPretenz,    dsProd,       dsBonus,  dsProdaz};
    // Comes last because opening walks `datasets_` with its links and lookups, and may need the
    // calculation callbacks.
    open(report, progress);
}

// The handlers keep their own copy of `report`, since they can run long after the constructor's
// arguments are gone. `progress` is not kept: a later opening runs without it.
void TfmDM::open(const ErrorReport& report, const Progress& progress)
{
    // A server that answers later opens the tables then, without a restart; what it says meanwhile is reported.
    connect(ADOConnection1, &Connection::openedLater, this, [this, report] { openDatasets(report, {}); });
    connect(ADOConnection1, &Connection::openingRefused, this, [report](const QString& message) { report(message); });
    openDatasets(report, progress);
}

TableReadAhead::IndexPlan TfmDM::indexPlan() const
{
    // What opening the datasets finds rows by: the details' links, the lookups' keys.
    TableReadAhead::IndexPlan plan;
    // Compares the whole column list, order included, and adds it once per table. Kategoria_tovara
    // is asked for ID_Kategori by both the link of AdoKategor and the lookup in AdoTovat, and gets
    // one index.
    const auto add = [&plan](const QString& table, const QStringList& columns) {
        auto& indexes = plan[table];
        if (std::find(indexes.begin(), indexes.end(), columns) == indexes.end())
            indexes.push_back(columns);
    };
    for (const Dataset* d : datasets_) {
        if (d->master())
            add(d->tableName(), d->linkColumns());
        // A lookup's index belongs to the table of the list it searches, not to the table of the
        // dataset that holds the lookup.
        for (int f = 0; f < d->fieldCount(); ++f)
            if (const Field& field = d->field(f); field.isLookup() && field.def().listDataset)
                add(field.def().listDataset->tableName(), {field.def().listKey});
    }
    return plan;
}

void TfmDM::openDatasets(const ErrorReport& report, const Progress& progress)
{
    // Progress counts tables, not datasets: three tables are read by two datasets each, so the
    // eighteen datasets give a total of 15. The sets remove repeats, while `readOrder` keeps the
    // order of first appearance.
    QSet<QString> tables, done;
    QStringList readOrder;
    for (const Dataset* d : datasets_)
        if (!tables.contains(d->tableName())) {
            tables.insert(d->tableName());
            readOrder << d->tableName();
        }
    const auto tell = [&] {
        if (progress)
            progress(int(done.size()), int(tables.size()));
    };
    tell();
    // The function handed over refers to local variables here, so it has to be taken back before
    // this method returns.
    ADOConnection1->setReadProgress(progress ? std::function<void()>(tell) : std::function<void()>());
    // Means that the datasets may be opened. It also turns false when the connection itself
    // succeeded but the check of the tables or the reading ahead failed.
    bool connected = true;
    try {
        ADOConnection1->setConnected(true);
        refuseAForeignDatabase(*ADOConnection1, readOrder);
        ADOConnection1->readAhead(readOrder, indexPlan());
    } catch (const ServerUnreachable& e) {
        // This handler must stand before the one for DataError, its base class, which would
        // otherwise catch the unreachable server too.
        connected = false;
        report(QStringLiteral("Нет связи с сервером: таблицы откроются сами, как только сервер ответит.\n%1")
                   .arg(e.message()));
    } catch (const DataError& e) {
        connected = false;
        report(e.message());
    }
    for (Dataset* d : datasets_) {
        // A connection that failed is told once: a dataset has nothing to add to it, and trying it again for each
        // dataset would wait for a locked file once more each time.
        if (connected) {
            try {
                d->setActive(true);
            } catch (const DataError& e) {
                report(e.message());
            }
        }
        // Counted even when the dataset failed or was skipped, so progress still reaches its
        // total. A second dataset over the same table leaves the count unchanged.
        done.insert(d->tableName());
        tell();
    }
    ADOConnection1->endReadAhead();
    ADOConnection1->setReadProgress({});
    // Reached after a failed connection as well, and once more when the tables open later, so both
    // calls can happen repeatedly.
    figures->followTables();
    analytics->followTables();
}

TfmDM::~TfmDM()
{
    // Reverse order closes details before their masters, and all of them while the connection is
    // still open. QObject deletes the child objects only after this body has ended.
    for (auto it = datasets_.rbegin(); it != datasets_.rend(); ++it)
        (*it)->close();
    ADOConnection1->setConnected(false);
}

void TfmDM::AdoSostPrCalcFields(const Dataset::CalcRow& row)
{
    const Value quantity = row.value(AdoSostPrKolichestvo_postavki);
    const Value price = row.value(AdoSostPrCena_postavki);
    // An empty quantity or price counts as zero, so an unfinished line shows a sum of zero, not an
    // empty one.
    const qint64 q = quantity.isInteger() ? quantity.asInteger() : 0;
    const qint64 p = price.isMoney() ? price.asMoney().units : 0;
    qint64 product = 0;
    // Price units are ten-thousandths and the quantity is a plain count, so the product needs no
    // rescaling: 3 × 12.50 is 3 × 125000 = 375000 units, or 37.50. On overflow `product` holds a
    // wrapped number and must not be used.
    if (__builtin_mul_overflow(q, p, &product)) {
        row.setValue(AdoSostPrSumm, Value());
        return;
    }
    row.setValue(AdoSostPrSumm, Value::money(Money{product}));
}

void TfmDM::AdoKlBazaCalcFields(const Dataset::CalcRow& row)
{
    const Value client = row.value(AdoKlBazaKod_Pokupatel);
    const Value typed = row.value(AdoKlBazaKolichestvo_bonusov);
    // A row whose client key is still empty has no accruals to look up and counts as zero. With 10
    // typed and 25 accrued the balance is 35.
    const qint64 accrued = client.isInteger() ? figures->accruedBonuses(client.asInteger()) : 0;
    row.setValue(AdoKlBazaBalans_bonusov, Value::integer((typed.isInteger() ? typed.asInteger() : 0) + accrued));
}

// The match is exact, including case; an unknown name gives null, which the caller must check for.
Dataset* TfmDM::dataset(const QString& name) const
{
    for (Dataset* d : datasets_)
        if (d->name() == name)
            return d;
    return nullptr;
}

DataSource* TfmDM::dataSource(const QString& name) const
{
    // Compares the object name, which the DataSource constructor sets from the name given to
    // makeDataset, such as "dsTovar". Null when none matches.
    for (DataSource* s : dataSources_)
        if (s->objectName() == name)
            return s;
    return nullptr;
}
