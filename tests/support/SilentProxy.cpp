/*
 * Relays bytes between TCP clients on the loopback address and a Unix socket, all on one
 * background thread. That thread alone holds the connection pairs and rebuilds its poll list each
 * round; the other threads steer it through two atomic flags. A pair lasts until a read or write
 * on either side ends or fails, or until the proxy stops.
 */
#include "SilentProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {
struct Pair {
    int client;
    int server;
};

int connectUnix(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = path.toLocal8Bit();
    // A path that fills sun_path would leave no room for the closing zero, which otherwise comes
    // from the zeroed address.
    if (size_t(bytes.size()) >= sizeof address.sun_path)
        return ::close(fd), -1;
    std::copy(bytes.begin(), bytes.end(), address.sun_path);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return ::close(fd), -1;
    return fd;
}

// Moves what one side sent to the other; false once either side is closed.
bool relay(int from, int to)
{
    char buffer[65536];
    const ssize_t got = ::read(from, buffer, sizeof buffer);
    // 0 is the end of the stream and a negative result an error; both end the pair.
    if (got <= 0)
        return false;
    // A write may take fewer bytes than offered, so the rest is sent from where it stopped.
    for (ssize_t sent = 0; sent < got;) {
        const ssize_t n = ::write(to, buffer + sent, size_t(got - sent));
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}
}

SilentProxy::SilentProxy(const QString& unixSocket) : unixSocket_(unixSocket)
{
    listening_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port in the zeroed address is 0, so the system picks a free one and getsockname tells
    // which.
    if (::bind(listening_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listening_, 64) != 0 ||
        ::getsockname(listening_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("the proxy cannot listen on 127.0.0.1");
    port_ = ntohs(address.sin_port);
    // Started last, because run uses the listening socket at once.
    thread_ = std::thread([this] { run(); });
}

SilentProxy::~SilentProxy()
{
    // Set before the join, which would otherwise wait forever; the listener is closed after it,
    // when run no longer polls it.
    stopping_ = true;
    thread_.join();
    ::close(listening_);
}

void SilentProxy::run()
{
    std::vector<Pair> pairs;
    while (!stopping_) {
        std::vector<pollfd> watched;
        // In silence the list stays empty and poll merely sleeps. Bytes that arrive meanwhile stay
        // unread in the sockets and are relayed after speak().
        if (!silent_) {
            watched.push_back({listening_, POLLIN, 0});
            for (const Pair& p : pairs) {
                watched.push_back({p.client, POLLIN, 0});
                watched.push_back({p.server, POLLIN, 0});
            }
        }
        // A short wait, so that silence and stopping take effect at once.
        if (::poll(watched.data(), nfds_t(watched.size()), 20) <= 0 || silent_)
            continue;
        // Entry 0 is the listener: a round begun in silence has an empty list, so its poll returns
        // 0 and never gets here.
        if (watched[0].revents & POLLIN) {
            const int client = ::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC);
            const int server = client >= 0 ? connectUnix(unixSocket_) : -1;
            if (server >= 0)
                pairs.push_back({client, server});
            else if (client >= 0)
                ::close(client);
        }
        std::vector<Pair> open;
        for (size_t i = 0; i < pairs.size(); ++i) {
            const Pair& p = pairs[i];
            // Pair i sits at entries 2i + 1 and 2i + 2, so pair 1 has 3 and 4. A pair accepted
            // this round has no entries yet: after one old pair the list has 3, index 3 is out of
            // range, and the new pair counts as quiet until the next round.
            const short fromClient = i * 2 + 1 < watched.size() ? watched[i * 2 + 1].revents : 0;
            const short fromServer = i * 2 + 2 < watched.size() ? watched[i * 2 + 2].revents : 0;
            bool alive = true;
            if (fromClient & (POLLIN | POLLHUP | POLLERR))
                alive = relay(p.client, p.server);
            if (alive && (fromServer & (POLLIN | POLLHUP | POLLERR)))
                alive = relay(p.server, p.client);
            if (alive) {
                open.push_back(p);
            } else {
                ::close(p.client);
                ::close(p.server);
            }
        }
        pairs.swap(open);
    }
    for (const Pair& p : pairs) {
        ::close(p.client);
        ::close(p.server);
    }
}
