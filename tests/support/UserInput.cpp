#include "UserInput.h"

#include "DBGrid.h"
#include "DatasetModel.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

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

void clickAt(QWidget* widget, QPoint point, Qt::MouseButton button)
{
    QTest::mouseClick(widget, button, {}, point);
    settle();
}

void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no control has the focus";
    QTest::keyClick(focus, key, modifiers);
    settle();
}

namespace {

// One key press per character: a character beyond the 16-bit range (an emoji) arrives whole, as a keyboard sends it.
void typeChar(QWidget* widget, char32_t c)
{
    const auto key = Qt::Key(QChar::toUpper(c));
    const QString text = QString::fromUcs4(&c, 1);
    QTest::sendKeyEvent(QTest::Press, widget, key, text, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, widget, key, text, Qt::NoModifier);
}

}

void typeKeys(const QString& text)
{
    for (const char32_t c : text.toUcs4()) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "no control has the focus";
        typeChar(focus, c);
        // What a key shows (a list opening under a lookup) comes before the next key, as it does for a typist.
        QCoreApplication::processEvents();
    }
    settle();
}

void typeText(QWidget* widget, const QString& text)
{
    for (const char32_t c : text.toUcs4())
        typeChar(widget, c);
}

void typeInto(QWidget* edit, const QString& text)
{
    clickOn(edit);
    pressKey(Qt::Key_End);
    pressKey(Qt::Key_Home, Qt::ShiftModifier);
    typeKeys(text);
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

void clickCell(DBGrid* grid, int row, const QString& field)
{
    const QModelIndex cell = grid->model()->index(row, columnOf(grid, field));
    grid->scrollTo(cell);
    clickAt(grid->viewport(), grid->visualRect(cell).center());
}

void typeIntoCell(DBGrid* grid, const QString& field, const QString& text)
{
    grid->flush();
    clickCell(grid, grid->datasetModel()->dataset()->currentRow(), field);
    typeKeys(text);
}

void clickTitle(DBGrid* grid, int column)
{
    QHeaderView* titles = grid->horizontalHeader();
    clickAt(titles->viewport(), QPoint(titles->sectionViewportPosition(column) + titles->sectionSize(column) / 2,
                                       titles->height() / 2));
}

void clickNavigator(DBNavigator* navigator, DBNavigator::Button button)
{
    navigator->flush();
    clickOn(navigator->button(button));
}

namespace {

QAction* actionNamed(const QList<QAction*>& actions, const QString& text)
{
    // A shortcut shown after a tab is no part of the item's text.
    for (QAction* action : actions)
        if (QString(action->text()).remove('&').section('\t', 0, 0) == text)
            return action;
    ADD_FAILURE() << "no menu item " << text.toStdString();
    return nullptr;
}

}

void clickMenu(QWidget* window, const QString& menu, const QString& item)
{
    auto* bar = window->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr) << "the window has no menu bar";
    QAction* top = actionNamed(bar->actions(), menu);
    ASSERT_NE(top, nullptr);
    clickAt(bar, bar->actionGeometry(top).center());
    if (item.isEmpty())
        return;
    QMenu* opened = top->menu();
    ASSERT_NE(opened, nullptr) << menu.toStdString() << " opens no menu";
    ASSERT_TRUE(opened->isVisible()) << menu.toStdString() << " did not open";
    QAction* chosen = actionNamed(opened->actions(), item);
    ASSERT_NE(chosen, nullptr);
    clickAt(opened, opened->actionGeometry(chosen).center());
}

void clickContextMenu(QWidget* control, const QString& item)
{
    const QPoint at = control->rect().center();
    clickAt(control, at, Qt::RightButton);
    // A test's click goes to the widget straight, past the window that turns a right click into a menu request.
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, control->mapToGlobal(at));
    QApplication::sendEvent(control, &request);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "no context menu opened";
    QAction* chosen = actionNamed(menu->actions(), item);
    ASSERT_NE(chosen, nullptr);
    clickAt(menu, menu->actionGeometry(chosen).center());
}

void chooseByTyping(QComboBox* combo, const QString& text)
{
    combo->setFocus(Qt::TabFocusReason);
    typeKeys(text);
    if (combo->isEditable())
        pressKey(Qt::Key_Return);
}

void chooseByKeys(QComboBox* combo, Qt::Key key, int times)
{
    combo->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < times; ++i)
        pressKey(key);
    if (combo->isEditable())
        pressKey(Qt::Key_Return);
}
