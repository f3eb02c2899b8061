#pragma once

#include "Connection.h"
#include "DataSource.h"
#include "Dataset.h"
#include "SalesAnalytics.h"
#include "ShopFigures.h"
#include "StockBalances.h"

#include <QObject>
#include <functional>
#include <vector>

// The data module: the one connection to the shop's database, the eighteen datasets every screen shares and their
// data sources. Created once at start-up, destroyed when the program ends.
class TfmDM : public QObject {
    Q_OBJECT
public:
    using ErrorReport = std::function<void(const QString& message)>;
    // How far opening has got: the tables the datasets read that are done (read, or failed and reported), of how
    // many. Called with none done before the first, after each dataset, and between chunks of rows of a long table
    // with the count unchanged, so that the caller can show it and keep its windows painted.
    using Progress = std::function<void(int tablesDone, int tableCount)>;

    // Connects to `dataSource` and opens every dataset in catalogue order (masters before their details). Each
    // failure is handed to `report` at once and opening goes on with the next object. A connection that fails (a file
    // that cannot be opened, a server that cannot be reached) is reported once and the datasets stay closed, without
    // trying it again, so that a locked file costs one wait. A server that does not answer is tried every second
    // meanwhile, and the datasets open as soon as it answers.
    TfmDM(const QString& dataSource, const ErrorReport& report, const Progress& progress = {},
          QObject* parent = nullptr);
    // Closes every dataset, dropping rows still pending, and then the connection.
    ~TfmDM() override;

    Connection* ADOConnection1;
    // Stock, remainders, balances and totals computed from the tables the datasets read.
    ShopFigures* figures;
    // Each goods item's stock beside its typed count, and what "Ведомость остатков" prints.
    StockBalances* balances;
    // Sales by month, department and goods item, and stock by kind of goods, for "Аналитика".
    SalesAnalytics* analytics;

    Dataset* AdoTovat;
    Dataset* AdoKategor;
    Dataset* AdoVid;
    Dataset* AdoPostavshik;
    Dataset* AdoKatTov;
    Dataset* AdoVidTov;
    Dataset* AdoOtdel;
    Dataset* AdoPrihod;
    Dataset* AdoSostPr;
    Dataset* AdoPeremesh;
    Dataset* AdoLikvid;
    Dataset* AdoFormLikvid;
    Dataset* AdoSostLikvid;
    Dataset* AdoKlBaza;
    Dataset* AdoPretenz;
    Dataset* AdoProd;
    Dataset* AdoBonus;
    Dataset* AdoProdaz;

    DataSource* dsTovar;
    DataSource* dsKategor;
    DataSource* dsVid;
    DataSource* dsPostavshik;
    DataSource* dsKatTov;
    DataSource* dsVidTov;
    DataSource* dsOtdel;
    DataSource* dsPrihod;
    DataSource* dsSostPr;
    DataSource* dsPeremesh;
    DataSource* dsLikvid;
    DataSource* dsFormLikvid;
    DataSource* dsSostLikvid;
    DataSource* dsKlBaza;
    DataSource* dsPretenz;
    DataSource* dsProd;
    DataSource* dsBonus;
    DataSource* dsProdaz;

    // The columns the receipt-line sum reads and writes.
    Field* AdoSostPrKolichestvo_postavki;
    Field* AdoSostPrCena_postavki;
    Field* AdoSostPrSumm;

    // Sets `Summ` to quantity × price, exactly in ten-thousandths; empty when the product leaves the money range.
    void AdoSostPrCalcFields(const Dataset::CalcRow& row);

    // The columns a client's bonus balance reads and writes.
    Field* AdoKlBazaKod_Pokupatel;
    Field* AdoKlBazaKolichestvo_bonusov;
    Field* AdoKlBazaBalans_bonusov;

    // Sets `Balans_bonusov` to the typed bonus count (empty counts as none) plus the bonuses accrued to the client.
    void AdoKlBazaCalcFields(const Dataset::CalcRow& row);

    // The datasets in catalogue order, and the objects by name.
    const std::vector<Dataset*>& datasets() const { return datasets_; }
    Dataset* dataset(const QString& name) const;
    DataSource* dataSource(const QString& name) const;

private:
    Dataset* makeDataset(const char* name, const char* table, std::vector<FieldDef> fields, const char* order,
                         const char* sourceName, DataSource*& source);
    void open(const ErrorReport& report, const Progress& progress);
    void openDatasets(const ErrorReport& report, const Progress& progress);
    // The indexes the datasets find their rows by, built as their tables are read.
    TableReadAhead::IndexPlan indexPlan() const;

    std::vector<Dataset*> datasets_;
    std::vector<DataSource*> dataSources_;
};

// The one data module of the running program.
extern TfmDM* fmDM;
