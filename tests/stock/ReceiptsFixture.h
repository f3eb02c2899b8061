#pragma once

#include "StockFixture.h"

#include "BitBtn.h"
#include "DBEdit.h"
#include "DBLookupComboBox.h"
#include "DateTimePicker.h"
#include "Panel.h"
#include "Prihod.h"

#include <QLabel>
#include <memory>

// The goods receipt window over the stock tests' shop, with lines for both receipts, shown and active.
//   receipt ID 1: № 17, 10.05.2017, "Кисти", 12,5, ООО Ромашка — lines: Кисть малая 3 × 12,5; Клей обойный 2 × 3
//   receipt ID 2: № 9,  01.06.2017, "Клей",  3,    ИП Лютиков  — line:  Валик 1 × 25
class ReceiptsTest : public StockTest {
protected:
    ReceiptsTest()
    {
        const QStringList line{"ID_Prihoda", "ID_Tovar", "Kolichestvo_postavki", "Cena_postavki"};
        add("Sostav_prihoda", line, {I(1), I(1), I(3), M(125000)});
        add("Sostav_prihoda", line, {I(1), I(2), I(2), M(30000)});
        add("Sostav_prihoda", line, {I(2), I(4), I(1), M(250000)});
        open();
        fPrihod = std::make_unique<TfPrihod>();
        startPickersAt(fPrihod.get(), QDate(2017, 5, 10));
        showActive(fPrihod.get());
    }

    Dataset& receipts() const { return *dm->AdoPrihod; }
    Dataset& lines() const { return *dm->AdoSostPr; }

    // The current receipt as its columns hold it now, pending values included, and the state:
    // "number|goods|sum|date|supplier key state", e.g. "17|Кисти|12,5|10.05.2017|1 Browse".
    std::string receipt() const
    {
        return current(receipts(), {"ID_Nakladnaya", "Perechen_naimen_tovara", "Summa_postavki", "Data_postupl_tovara",
                                    "ID_Postavshik"});
    }
    // The current line the same way: "goods key|quantity|price state".
    std::string line() const { return current(lines(), {"ID_Tovar", "Kolichestvo_postavki", "Cena_postavki"}); }

    // The receipts the file holds: number, date (a day count), goods text, sum (ten-thousandths), supplier key.
    std::string storedReceipts() const
    {
        return stored("Prihod", {"ID_Nakladnaya", "Data_postupl_tovara", "Perechen_naimen_tovara", "Summa_postavki",
                                 "ID_Postavshik"});
    }
    // The lines the file holds: receipt key, goods key, quantity, price (ten-thousandths).
    std::string storedLines() const
    {
        return stored("Sostav_prihoda", {"ID_Prihoda", "ID_Tovar", "Kolichestvo_postavki", "Cena_postavki"});
    }

    // Which of the header's "new" button and entry controls are visible, in the order of the design.
    std::string headerShown() const
    {
        QStringList names;
        for (const QWidget* control : std::initializer_list<const QWidget*>{
                 fPrihod->BitBtn1, fPrihod->Label1, fPrihod->DBEdit1, fPrihod->Label2, fPrihod->DateTimePicker1,
                 fPrihod->Label6, fPrihod->DBEdit2, fPrihod->Label7, fPrihod->DBEdit3, fPrihod->Label3,
                 fPrihod->DBLookupComboBox1})
            if (control->isVisible())
                names << control->objectName();
        return names.join(',').toStdString();
    }

    void menu(const char* command) { clickMenu(fPrihod.get(), QString::fromUtf8(command)); }

    // Adds a line through the lines' panel: "Добавить товар", the goods chosen by typing, the quantity and the price
    // typed, "Сохранить".
    void addLine(const QString& goods, const QString& quantity, const QString& price)
    {
        click(fPrihod.get(), "Button2");
        chooseByTyping(fPrihod->DBLookupComboBox2, goods);
        typeInto(fPrihod->DBEdit4, quantity);
        typeInto(fPrihod->DBEdit5, price);
        click(fPrihod.get(), "Button1");
    }

    std::unique_ptr<TfPrihod> fPrihod;

private:
    static std::string current(const Dataset& d, const QStringList& columns)
    {
        static const char* const states[] = {"Inactive", "Browse", "Insert", "Edit"};
        QStringList cells;
        for (const QString& c : columns)
            cells << d.fieldByName(c).displayText();
        return (cells.join('|') + ' ' + states[int(d.state())]).toStdString();
    }
};

inline const char* const idleHeader = "BitBtn1";
inline const char* const enteringHeader =
    "Label1,DBEdit1,Label2,DateTimePicker1,Label6,DBEdit2,Label7,DBEdit3,Label3,DBLookupComboBox1";
inline const char* const receiptsAtStart = "17,42865,Кисти,125000,1|9,42887,Клей,30000,2";
