#include "UserInput.h"

#include "DBGrid.h"
#include "DatasetModel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QRadioButton>
#include <QTest>

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void showActive(QWidget* window)
{
    window->show();
    QApplication::setActiveWindow(window);
    settle();
}

void click(const QObject* window, const char* button)
{
    auto* found = child<QAbstractButton>(window, button);
    if (!found)
        return;
    // A radio button or check box takes the click on its mark at the left, not in the empty space after its text.
    const bool marked = qobject_cast<QRadioButton*>(found) || qobject_cast<QCheckBox*>(found);
    clickAt(found, marked ? QPoint(found->height() / 2, found->height() / 2) : found->rect().center());
}

void clickOn(QWidget* widget) { clickAt(widget, widget->rect().center()); }

void clickAt(QWidget* widget, QPoint point)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, point);
    settle();
}

namespace {

void typeChar(QWidget* widget, QChar c)
{
    const auto key = Qt::Key(c.toUpper().unicode());
    QTest::sendKeyEvent(QTest::Press, widget, key, QString(c), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, widget, key, QString(c), Qt::NoModifier);
}

}

void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text)
        typeChar(widget, c);
}

int columnOf(DBGrid* grid, const QString& field)
{
    grid->flush();
    const DatasetModel* model = grid->datasetModel();
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->column(c).field() == field)
            return c;
    ADD_FAILURE() << "no column shows " << field.toStdString();
    return -1;
}

void clickTitle(DBGrid* grid, int column)
{
    QHeaderView* titles = grid->horizontalHeader();
    clickAt(titles->viewport(), QPoint(titles->sectionViewportPosition(column) + titles->sectionSize(column) / 2,
                                       titles->height() / 2));
}
