#pragma once

#include "../support/ShopFixture.h"
#include "ScriptedUi.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDate>
#include <QKeyEvent>
#include <gtest/gtest.h>

// Types text into a widget one key at a time, as a keyboard does (any script, not only ASCII).
inline void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        const auto key = Qt::Key(c.toUpper().unicode());
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &press);
        QCoreApplication::sendEvent(widget, &release);
    }
}

// The shop's database with a few rows, the data module over it and the scripted message service.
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

    // Lets deferred control updates run, and closed cell editors go.
    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A window's control by its design name; fails the test when there is none.
    template <class Control = QWidget> static Control* child(const QObject* window, const char* name)
    {
        auto* control = window->findChild<Control*>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    static void click(const QObject* window, const char* button)
    {
        child<QAbstractButton>(window, button)->click();
        settle();
    }

    // The stored values of one column of a table, in key order, "|" between them.
    std::string stored(const QString& table, const QString& column)
    {
        QStringList values;
        Store::Cursor cursor = store->select(table, {column});
        while (cursor.next())
            values << (cursor.isNull(0) ? QStringLiteral("NULL") : cursor.text(0));
        return values.join('|').toStdString();
    }

    ScriptedUi ui;
};
