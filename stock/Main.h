#pragma once

#include "LongLivedScreen.h"
#include "NameSearch.h"

class BitBtn;
class DBGrid;
class DBNavigator;
class Panel;
class QLabel;
class QLineEdit;
class QMenuBar;
class QRadioButton;

// "Товар": the warehouse's view of the goods catalogue. It shows the category or the kind of the current goods item,
// finds items by any part of their name, orders the list by a column and opens the goods editor, the categories, the
// kinds and the inventory statement. Created once at start-up, before the data module; it binds to the data module's
// data sources in bindData(), once the module exists. Closing only hides it, so its search text, radio choice and
// focus are kept between openings.
class TfmMain : public LongLivedScreen {
public:
    // The windows it opens; not owned. A window not given yet is not opened.
    struct Screens {
        QDialog* fRedDobTov = nullptr; // BitBtn1 "Редактировать"
        QDialog* fKatTov = nullptr;    // N1 "Категории товаров"
        QDialog* fVidTov = nullptr;    // N2 "Виды товаров"
    };

    TfmMain();

    // Binds the grids and the navigator to fmDM's data sources; call it once fmDM exists.
    void bindData();
    void setScreens(const Screens& screens);

    void FormShow() override;
    void RadioButton1Click();
    void RadioButton2Click();
    void BitBtn2Click();
    void BitBtn1Click();
    void BitBtn4Click();
    void BitBtn3Click();
    void DBGrid1TitleClick(const QString& field);
    void N1Click();
    void N2Click();

    QMenuBar* MainMenu1;
    Panel* Panel1;
    QLineEdit* Edit1;
    BitBtn* BitBtn2;
    QLabel* Label2;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    BitBtn* BitBtn1;
    Panel* Panel2;
    DBGrid* DBGrid1;
    DBNavigator* DBNavigator1;
    Panel* Panel4;
    DBGrid* DBGrid2;
    Panel* Panel3;
    BitBtn* BitBtn4;
    BitBtn* BitBtn3;

private:
    Screens screens_;
    NameSearch search_;
};
