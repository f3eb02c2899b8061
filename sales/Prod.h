#pragma once

#include "CopyStep.h"
#include "InlineEntryPanel.h"
#include "LongLivedScreen.h"

#include <optional>

class BitBtn;
class DateTimePicker;
class DBEdit;
class DBGrid;
class Panel;
class QFrame;
class QLabel;
class QMenuBar;
class SalesFiguresLine;

// "Продажи": the sales of the current transfer. The upper grid shows the transfers (goods and quantity only), the
// lower one the sales of the transfer current there; "Продажа" inserts a sale linked to that transfer and shows the
// entry controls with "Сохранить" and "Отменить", Save copies them into the sale and posts it. Prints the goods
// invoice and the bill of the current transfer's sales and the sales journal, and opens the bonus window. Beside
// them it shows what remains of the transfer and today's sales, proposes the sum from the selling price, and asks
// before a sale takes more than what remains.
// Created once at start-up; closing only hides it, so the entry state and the picker's date are kept.
class TfProd : public LongLivedScreen {
public:
    // The windows it opens; not owned. A window not given yet is not opened.
    struct Screens {
        QDialog* fBonus = nullptr; // N2 "Начисление бонусов"
    };

    TfProd();

    void setScreens(const Screens& screens);

    void FormShow() override;
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void N2Click();
    void N3Click();
    void N1Click();
    void DBGrid1TitleClick(const QString& field);
    void DBGrid2TitleClick(const QString& field);

    QMenuBar* MainMenu1;
    Panel* Panel1;
    QLabel* Label1;
    DBGrid* DBGrid2;
    Panel* Panel2;
    QLabel* Label3;
    BitBtn* BitBtn1;
    QLabel* Label4;
    DBEdit* DBEdit1;
    QLabel* Label5;
    DateTimePicker* DateTimePicker1;
    QLabel* Label6;
    DBEdit* DBEdit2;
    QLabel* Label7;
    DBEdit* DBEdit3;
    QLabel* Label8;
    DBEdit* DBEdit4;
    QFrame* Bevel1;
    BitBtn* BitBtn2;
    BitBtn* BitBtn3;
    BitBtn* BitBtn4;
    BitBtn* BitBtn5;
    DBGrid* DBGrid1;
    // What remains of the current transfer and what was sold today, under the transfers.
    SalesFiguresLine* Figures;

private:
    // Asks before a sale stores more than what remains of its transfer; throws Declined when the user says no.
    void askWhenMoreThanRemains() const;

    Screens screens_;
    std::optional<InlineEntryPanel> entry_; // made once its controls exist
};
