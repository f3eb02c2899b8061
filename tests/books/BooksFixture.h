#pragma once

#include "WidgetFixture.h"

#include "DBGrid.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>

// The widget tests' shop with two forms of disposal and three clients (the second with only a name, as the grid
// enters one).
class BooksTest : public WidgetTest {
protected:
    BooksTest()
    {
        for (const char* name : {"Списание", "Возврат поставщику"})
            add("Forma_likvidac", {"Naimen_formi_likvid"}, {T(name)});
        const QStringList client{"FIO", "Birthday", "Adress", "Telephone", "Nom_disk_karti", "Kolichestvo_bonusov",
                                 "Procent"};
        add("Klientskaya_baza", client,
            {T("Иванова Анна"), Value::dateTime(DateTime::fromDate(QDate(1980, 3, 1))), T("Ленина 5"), T("55-12-01"),
             I(1001), I(40), I(5)});
        add("Klientskaya_baza", {"FIO"}, {T("Петров Олег")});
        add("Klientskaya_baza", client,
            {T("Борисов Иван"), Value::dateTime(DateTime::fromDate(QDate(1975, 11, 20))), T("Мира 1"), T("55-40-07"),
             I(1002), I(0), I(3)});
        open(); // again, so that the datasets read the rows added here
    }
};

// A record dialog a command showed: the one expected, with its design's title and size; then made the active window,
// as the user sees it.
inline void expectDialogAsDesigned(QDialog* dialog, const QDialog* expected, const char* title, QSize size)
{
    EXPECT_EQ(dialog, expected);
    EXPECT_EQ(dialog->windowTitle().toStdString(), title);
    EXPECT_EQ(dialog->size(), size);
    showActive(dialog);
}
