#include "PostgresDataSource.h"

#include "DataError.h"
#include "LibPq.h"

#include <QStringList>
#include <cstring>

namespace {
struct Default {
    const char* keyword;
    const char* value;
};
// A server that does not answer is noticed within seconds, not at the operating system's TCP timeout (minutes):
// connecting gives up after 5 s; an idle connection is probed after 10 s, every 5 s, and given up after 3 probes
// unanswered; data sent and not acknowledged for 15 s ends the connection.
constexpr Default timeLimits[] = {{"connect_timeout", "5"},      {"keepalives", "1"},
                                  {"keepalives_idle", "10"},     {"keepalives_interval", "5"},
                                  {"keepalives_count", "3"},     {"tcp_user_timeout", "15000"}};

// libpq's reason with every fragment it quotes from the source left out: a fragment may hold the password. A quoted
// single sign ("=", "]") is libpq's own syntax and stays.
QString withoutQuotedFragments(const QString& reason)
{
    QStringList parts = reason.trimmed().split(QLatin1Char('"'));
    for (qsizetype i = 1; i < parts.size(); i += 2)
        if (parts[i].size() > 1 || (parts[i].size() == 1 && parts[i].front().isLetterOrNumber()))
            parts[i] = QStringLiteral("…");
    return parts.join(QLatin1Char('"'));
}
}

PostgresDataSource::PostgresDataSource(const QString& text)
{
    const QByteArray source = text.toUtf8();
    char* error = nullptr;
    PQconninfoOption* parsed = libpq().PQconninfoParse(source.constData(), &error);
    if (!parsed) {
        const QString why = error ? withoutQuotedFragments(QString::fromUtf8(error)) : QString();
        libpq().PQfreemem(error);
        throw DataError(QStringLiteral("The database server's data source cannot be read: %1").arg(why));
    }
    bool carriesPassword = false;
    for (const PQconninfoOption* o = parsed; o->keyword; ++o) {
        if (!o->val)
            continue;
        if (std::strcmp(o->keyword, "password") == 0)
            carriesPassword = carriesPassword || *o->val;
        else if (std::strcmp(o->keyword, "client_encoding") != 0 &&
                 std::strcmp(o->keyword, "fallback_application_name") != 0) {
            keywords_.emplace_back(o->keyword);
            values_.emplace_back(o->val);
        }
    }
    libpq().PQconninfoFree(parsed);
    if (carriesPassword)
        throw DataError(QStringLiteral("The data source holds a password; give it in ~/.pgpass or PGPASSWORD instead"));

    const auto set = [&](const char* keyword) {
        for (size_t i = 0; i < keywords_.size(); ++i)
            if (keywords_[i] == keyword)
                return int(i);
        return -1;
    };
    for (const Default& d : timeLimits)
        if (set(d.keyword) < 0) {
            keywords_.emplace_back(d.keyword);
            values_.emplace_back(d.value);
        }
    keywords_.emplace_back("client_encoding");
    values_.emplace_back("UTF8");
    keywords_.emplace_back("fallback_application_name");
    values_.emplace_back("trovel");
    connectSeconds_ = values_[size_t(set("connect_timeout"))].toInt();
    for (size_t i = 0; i < keywords_.size(); ++i) {
        keywordPointers_.push_back(keywords_[i].constData());
        valuePointers_.push_back(values_[i].constData());
    }
    keywordPointers_.push_back(nullptr);
    valuePointers_.push_back(nullptr);
}
