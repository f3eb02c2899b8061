#pragma once

#include "DBNavigator.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

class DBGrid;
class QComboBox;
class QWidget;

// Input as the user gives it: mouse clicks and key clicks on the real controls, through the application's event
// delivery. Clicks and the typing that gives the focus first let deferred control updates run afterwards.

// Lets deferred control updates run, and closed cell editors go.
void settle();

// Shows a window as a modal showing does and makes it the active one, so that keys reach its focus.
void showActive(QWidget* window);

// A window's control by its design name; fails the test when there is none.
template <class Control = QWidget> Control* child(const QObject* window, const char* name)
{
    auto* control = window->findChild<Control*>(QLatin1String(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

// Clicks the window's button of this design name.
void click(const QObject* window, const char* button);

// Clicks a widget with the left mouse button (or the one given), in its middle or at the point given.
void clickOn(QWidget* widget);
void clickAt(QWidget* widget, QPoint point, Qt::MouseButton button = Qt::LeftButton);

// Types text one key at a time into whatever has the focus, as a keyboard does (any script, not only ASCII).
void typeKeys(const QString& text);
// Presses one key (with modifiers) on whatever has the focus.
void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Types text into a widget, one key at a time, without first giving it the focus.
void typeText(QWidget* widget, const QString& text);

// Clicks into an edit, selects what it holds and types text over it; no Return.
void typeInto(QWidget* edit, const QString& text);

// The grid's column that shows this field; fails the test when none does.
int columnOf(DBGrid* grid, const QString& field);
// Clicks the grid's cell in this row and field's column.
void clickCell(DBGrid* grid, int row, const QString& field);
// Clicks the cell of the grid's current row in this field's column and types text over it; no Return: the cell
// editor stays open with the typed text, as a user leaves it before clicking elsewhere.
void typeIntoCell(DBGrid* grid, const QString& field, const QString& text);
// Clicks the title of a grid column.
void clickTitle(DBGrid* grid, int column);

// Clicks one of the navigator's buttons.
void clickNavigator(DBNavigator* navigator, DBNavigator::Button button);

// Opens the menu of the window's menu bar with this text by a mouse click and clicks its item with this text; with
// no item, clicks the menu bar's item itself. Texts are compared without their "&" shortcut marks.
void clickMenu(QWidget* window, const QString& menu, const QString& item = {});

// Opens a control's context menu with a right click and clicks its item with this text (without "&" marks and the
// shortcut shown after it).
void clickContextMenu(QWidget* control, const QString& item);

// Gives a combo box the focus, as Tab does, and types text into it: the list jumps to the row the text begins. A
// lookup combo box that narrows as typed lists the rows holding the text, and Enter then takes the first of them.
void chooseByTyping(QComboBox* combo, const QString& text);
// Gives a combo box the focus, as Tab does, and presses the key (Down, Up, Home, End...) this many times. In a lookup
// combo box that narrows as typed, the first Down opens the list on the chosen row (the first when none is), and
// Enter then takes the row the keys marked.
void chooseByKeys(QComboBox* combo, Qt::Key key, int times = 1);
