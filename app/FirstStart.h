#pragma once

#include <QDialog>
#include <QString>

// What the program opens when nothing is yet at the database file's path: before any table is read, "Первый запуск"
// asks for a new empty shop, the demo shop (made as "trovel-db init" makes them, the folder too) or an existing file,
// which is used from now on (remembered in the user's settings file; TROVEL_DATABASE still wins). A server's data
// source and an existing file are returned as they are, without asking. Returns the data source to open; empty when
// the user chose "Выход".
QString firstStartDataSource(const QString& dataSource);

// The question itself: its four buttons, each ending the dialog with its choice.
class FirstStartDialog : public QDialog {
public:
    enum class Choice { Exit, EmptyShop, DemoShop, ExistingFile };

    explicit FirstStartDialog(const QString& path);

    Choice choice() const { return choice_; }

private:
    Choice choice_ = Choice::Exit;
};
