#pragma once

#include "DatabaseFile.h"
#include "ProgramModule.h"
#include "ScreenReading.h"
#include "ScriptedUi.h"
#include "ShopFixture.h"
#include "UserInput.h"

#include "DateTimePicker.h"

#include <QDate>
#include <gtest/gtest.h>

// The shop's database with a few rows, the data module over it as the program's fmDM, and the scripted message
// service. A fixture that adds rows of its own opens the module again afterwards.
class WidgetTest : public ::testing::Test, public ShopFixture {
protected:
    WidgetTest()
    {
        for (const char* name : {"Обои", "Краски", "Плитка"})
            add("Otdel", {"Naimenovanie_otdela"}, {T(name)});
        for (const char* name : {"Хозтовары", "Инструмент"})
            add("Vid_tovara", {"Наименование вида товара"}, {T(name)});
        add("Kategoria_tovara", {"Наименование категории товара", "ID_Vid_tovara"}, {T("Кисти"), I(2)});
        add("Kategoria_tovara", {"Наименование категории товара", "ID_Vid_tovara"}, {T("Клей"), I(1)});
        for (const char* name : {"ООО Ромашка", "ИП Лютиков"})
            add("Postavshik", {"Naimenovanie_organizac"}, {T(name)});
        add("Prihod", {"ID_Nakladnaya", "Data_postupl_tovara", "Perechen_naimen_tovara", "Summa_postavki", "ID_Postavshik"},
            {I(17), Value::dateTime(DateTime::fromDate(QDate(2017, 5, 10))), T("Кисти"), M(125000), I(1)});
        add("Prihod", {"ID_Nakladnaya", "Data_postupl_tovara", "Perechen_naimen_tovara", "Summa_postavki", "ID_Postavshik"},
            {I(9), Value::dateTime(DateTime::fromDate(QDate(2017, 6, 1))), T("Клей"), M(30000), I(2)});
        open();
    }

    // Opens the data module over the file as it is now and makes it the program's.
    TfmDM& open()
    {
        program.set(ShopFixture::open());
        return *dm;
    }

    // What the database file holds in these columns of a table (see fileRows).
    std::string stored(const QString& table, const QStringList& columns) const { return fileRows(path, table, columns); }
    std::string stored(const QString& table, const QString& column) const { return stored(table, QStringList{column}); }

    ScriptedUi ui;
    ProgramModule program;
};

// Sets a window's date pickers to this day and its time pickers to this time of day (on the zero day of the date
// scale), as if the window had been made then, so that what a test stores does not hang on the day it runs.
inline void startPickersAt(QWidget* window, QDate day, QTime time = QTime(0, 0))
{
    for (DateTimePicker* picker : window->findChildren<DateTimePicker*>())
        picker->setValue(picker->kind() == DateTimePicker::Kind::Date ? DateTime::fromDate(day)
                                                                      : DateTime::fromDateAndTime(dateScaleOrigin(), time));
}
