#pragma once

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

// Checks a typed password against a role's hash on a thread of its own while the user goes on, so that "Войти"
// finds the answer ready: the Argon2id check takes a good part of a second's attention. One check runs at a time;
// of the pairs asked for meanwhile only the newest waits its turn. An answer is used only for exactly its pair.
class PasswordCheckAhead {
public:
    PasswordCheckAhead();
    // Waits for the check under way.
    ~PasswordCheckAhead();
    PasswordCheckAhead(const PasswordCheckAhead&) = delete;
    PasswordCheckAhead& operator=(const PasswordCheckAhead&) = delete;

    // Checks the pair once the check under way is done, unless it is answered or under way already.
    void checkSoon(const QString& password, const QByteArray& hash);
    // PasswordHash::matches: the answer checked ahead when it is for this pair, waited for when it is under way, else
    // worked out now.
    bool matches(const QString& password, const QByteArray& hash);
    // Whether the pair's answer is ready.
    bool answered(const QString& password, const QByteArray& hash) const;
    // Lets go of the passwords kept: the answer and the pair waiting.
    void forget();

private:
    struct Pair {
        QString password;
        QByteArray hash;
        bool operator==(const Pair&) const = default;
    };
    void work();

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<Pair> waiting_;
    std::optional<Pair> underWay_;
    std::optional<Pair> answeredPair_;
    bool answer_ = false;
    // Counts forget(): an answer worked out across it is not kept.
    quint64 generation_ = 0;
    bool stopping_ = false;
    std::thread worker_;
};
