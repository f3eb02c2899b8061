#pragma once

#include <QString>
#include <atomic>
#include <thread>

// A port on 127.0.0.1 that relays every connection to a Unix socket (a scratch server's), and can go silent the way
// a server host that drops every packet does: while silenced it relays nothing either way and accepts no one, so
// connections stay open and hear nothing; a new connection hangs before the server's first word.
class SilentProxy {
public:
    explicit SilentProxy(const QString& unixSocket);
    ~SilentProxy();
    SilentProxy(const SilentProxy&) = delete;
    SilentProxy& operator=(const SilentProxy&) = delete;

    int port() const { return port_; }
    void silence() { silent_ = true; }
    void speak() { silent_ = false; }

private:
    void run();

    QString unixSocket_;
    int listening_ = -1;
    int port_ = 0;
    std::atomic<bool> silent_{false};
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};
