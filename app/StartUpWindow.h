#pragma once

#include <QWidget>

class QProgressBar;

// The small window on screen while start-up reads the shop's tables, which takes seconds on a big shop: a progress
// bar of the tables read so far. Each step lets the window system's events through, so that the window stays painted
// and can be moved. The user cannot close it; start-up finishes it before the login window shows.
class StartUpWindow : public QWidget {
public:
    StartUpWindow();

    // Shows the window and paints it before start-up goes on.
    void showAtOnce();
    void showProgress(int tablesDone, int tableCount);
    // Start-up is over: the window closes.
    void finish();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QProgressBar* bar_;
    bool finished_ = false;
};
