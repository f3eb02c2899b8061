/*
 * Keeps the notice in window titles in step with the connection. The starting state and each later
 * signal go through setAway, which marks or unmarks the open windows, while an application-wide
 * event filter marks those shown during an outage. Each window carries its own title in a dynamic
 * property, and the presence of that property is what says it is marked.
 */
#include "ServerLinkNotice.h"

#include "Connection.h"

#include <QApplication>
#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace {
// The title a window had before the notice was added to it.
const char* const ownTitle = "trovelOwnTitle";
}

ServerLinkNotice::ServerLinkNotice(const Connection& connection, QObject* parent) : QObject(parent)
{
    connect(&connection, &Connection::serverReachableChanged, this, [this](bool reachable) { setAway(!reachable); });
    qApp->installEventFilter(this);
    setAway(!connection.serverReachable());
}

ServerLinkNotice::~ServerLinkNotice() { setAway(false); }

QString ServerLinkNotice::text() { return QStringLiteral("Нет связи с сервером"); }

void ServerLinkNotice::setAway(bool away)
{
    if (away_ == away)
        return;
    away_ = away;
    for (QWidget* window : QApplication::topLevelWidgets())
        away ? mark(window) : unmark(window);
}

bool ServerLinkNotice::eventFilter(QObject* watched, QEvent* event)
{
    if (away_ && event->type() == QEvent::Show && watched->isWidgetType())
        if (auto* window = static_cast<QWidget*>(watched); window->isWindow())
            mark(window);
    return false;
}

void ServerLinkNotice::mark(QWidget* window) const
{
    // A window hidden and shown again during one outage comes here twice; saving again would take
    // the extended title for its own.
    if (window->property(ownTitle).isValid())
        return;
    const QString title = window->windowTitle();
    window->setProperty(ownTitle, title);
    // A title of only blanks, such as a workspace's " ", becomes the notice alone, without a dash.
    window->setWindowTitle(title.trimmed().isEmpty() ? text() : title + QStringLiteral(" — ") + text());
}

void ServerLinkNotice::unmark(QWidget* window)
{
    const QVariant title = window->property(ownTitle);
    if (!title.isValid())
        return;
    window->setWindowTitle(title.toString());
    // Setting an invalid QVariant removes the property, so the next outage saves the title afresh.
    window->setProperty(ownTitle, QVariant());
}
