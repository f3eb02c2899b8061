/*
 * Shows reading progress while start-up keeps the event loop from running. showAtOnce and
 * showProgress therefore process events themselves, and finish is the one way to close the window.
 */
#include "StartUpWindow.h"

#include "WindowPlacement.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

StartUpWindow::StartUpWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("StartUpWindow"));
    setWindowTitle(QStringLiteral("Тровель"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Чтение базы данных…"), this));
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("ProgressBar"));
    // A range of 0 to 0 would make the bar a busy indicator, so it starts as 0 of 1.
    bar_->setRange(0, 1);
    bar_->setValue(0);
    bar_->setFormat(QStringLiteral("Таблиц прочитано: %v из %m"));
    layout->addWidget(bar_);
    setFixedSize(320, 80);
    centreOnScreen(this);
}

void StartUpWindow::showAtOnce()
{
    show();
    QCoreApplication::processEvents();
}

void StartUpWindow::showProgress(int tablesDone, int tableCount)
{
    bar_->setRange(0, tableCount);
    bar_->setValue(tablesDone);
    QCoreApplication::processEvents();
}

void StartUpWindow::finish()
{
    // Set before close(), which calls closeEvent at once and would otherwise be refused.
    finished_ = true;
    close();
}

void StartUpWindow::closeEvent(QCloseEvent* event)
{
    if (!finished_)
        event->ignore();
}
