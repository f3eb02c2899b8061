#pragma once

#include <QObject>

class Connection;
class QWidget;

// Says "Нет связи с сервером" in the title of every window of the program while the database server cannot be
// reached, windows shown meanwhile too, and takes it away as soon as the link is back.
class ServerLinkNotice : public QObject {
public:
    explicit ServerLinkNotice(const Connection& connection, QObject* parent = nullptr);
    ~ServerLinkNotice() override;

    static QString text();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void setAway(bool away);
    void mark(QWidget* window) const;
    static void unmark(QWidget* window);

    bool away_ = false;
};
