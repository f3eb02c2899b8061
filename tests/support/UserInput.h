#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

class DBGrid;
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

// Clicks a widget with the left mouse button, in its middle or at the point given.
void clickOn(QWidget* widget);
void clickAt(QWidget* widget, QPoint point);

// Types text into a widget, one key at a time, without first giving it the focus.
void typeText(QWidget* widget, const QString& text);

// The grid's column that shows this field; fails the test when none does.
int columnOf(DBGrid* grid, const QString& field);
// Clicks the title of a grid column.
void clickTitle(DBGrid* grid, int column);
