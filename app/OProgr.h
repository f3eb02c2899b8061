#pragma once

#include <QDialog>

class QFrame;
class QLabel;

// The About window, shared by both workspaces and shown modally from their menus. It has no buttons; only the title
// bar's close button (or the window system's close keystroke) closes it, Escape does not.
class TfOProgr : public QDialog {
public:
    explicit TfOProgr(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QFrame* Panel1;
    QLabel* Label1;
    QLabel* Label2;
};
