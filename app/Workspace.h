#pragma once

#include <QMainWindow>

#include <functional>

class StretchedPicture;

// What the two workspaces share: a window with an empty caption, the menu bar MainMenu1 and a picture Image1
// stretched over the whole client area, centred on the screen, hidden until the login window shows it. Closing it
// only hides it.
class Workspace : public QMainWindow {
public:
    Workspace(const char* name, const QString& pictureName);

protected:
    // Sizes the window so that its client area (below the menu bar) has this size, and centres it. Call it once the
    // menu is complete, since the menu bar's height depends on its items.
    void setClientSize(QSize clientSize);

    // A submenu item on the menu bar.
    QMenu* addSubmenu(const char* name, const QString& caption);
    // A command item on the menu bar or in a submenu, running handler when chosen.
    void addCommand(QWidget* menu, const char* name, const QString& caption, std::function<void()> handler);

    // Asks about rows typed and not saved before the window goes.
    void closeEvent(QCloseEvent* event) override;

    QMenuBar* MainMenu1;
    StretchedPicture* Image1;
};
