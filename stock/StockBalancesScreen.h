#pragma once

#include "LongLivedScreen.h"

class BitBtn;
class Panel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QTableView;
class StockBalancesModel;

// "Остатки товара": every goods item's count typed in the goods editor beside its stock in the warehouse and in each
// department as the shop's documents give it, their total and the difference to the typed count. Read-only: a title
// click orders the rows by that column (again: the other way), the find box narrows them to names holding its text,
// "только расхождения" to the items whose difference is not 0, and "Ведомость остатков" prints the rows as shown.
// Created once at start-up, after the data module; its rows are read when it first opens and then follow every
// change of the goods, the departments and the documents.
class StockBalancesScreen : public LongLivedScreen {
public:
    StockBalancesScreen();

    void FormShow() override;
    void Edit1Change();
    void CheckBox1Click();
    void BitBtn1Click();
    void BitBtn2Click();

    StockBalancesModel* model() const { return model_; }

    QMenuBar* MainMenu1;
    Panel* Panel1;
    QLabel* Label1;
    QLineEdit* Edit1;
    QCheckBox* CheckBox1;
    BitBtn* BitBtn1;
    QTableView* TableView1;
    Panel* Panel2;
    QLabel* Label2;
    BitBtn* BitBtn2;

private:
    void showCount();
    void fitColumns();

    StockBalancesModel* model_;
};
