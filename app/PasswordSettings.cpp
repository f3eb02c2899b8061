/*
 * Vets the configured password hashes and gathers the complaints into one message. Each hash that
 * is not empty is checked for its form first and then for its cost, stopping at its first problem.
 * Both roles are gone through before the message is built, so one run reports the faults of both.
 */
#include "PasswordSettings.h"

#include <QRegularExpression>
#include <QStringList>

#include <sodium.h>

namespace {
QString hashProblem(const QByteArray& hash)
{
    // The digit counts are bounded so that the conversions below cannot overflow: ten digits fit
    // easily into 64 bits.
    static const QRegularExpression argon2id(QStringLiteral(
        "^\\$argon2id\\$v=19\\$m=(\\d{1,10}),t=(\\d{1,10}),p=(\\d{1,3})\\$[A-Za-z0-9+/]{11,}\\$[A-Za-z0-9+/]{22,}$"));
    const QString text = QString::fromLatin1(hash);
    // Tested apart from the full pattern, so that a different kind of text and a damaged Argon2id
    // hash get different messages.
    if (!hash.startsWith("$argon2id$"))
        return QStringLiteral("это не хэш Argon2id");
    const QRegularExpressionMatch m = argon2id.match(text);
    if (!m.hasMatch() || hash.size() >= qsizetype(crypto_pwhash_STRBYTES))
        return QStringLiteral("хэш повреждён");
    const qulonglong memoryKiB = m.captured(1).toULongLong();
    const qulonglong passes = m.captured(2).toULongLong();
    const qulonglong lanes = m.captured(3).toULongLong();
    // libsodium gives its limits in bytes while the hash string counts KiB. The interactive limit
    // of 67108864 bytes becomes 65536, so m=65536 is accepted and m=65535 is refused.
    const qulonglong leastKiB = crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024, mostKiB = crypto_pwhash_MEMLIMIT_SENSITIVE / 1024;
    if (memoryKiB < leastKiB || memoryKiB > mostKiB)
        return QStringLiteral("память m=%1 КиБ вне пределов libsodium, от %2 до %3 КиБ")
            .arg(memoryKiB)
            .arg(leastKiB)
            .arg(mostKiB);
    if (passes < crypto_pwhash_OPSLIMIT_INTERACTIVE || passes > crypto_pwhash_OPSLIMIT_SENSITIVE)
        return QStringLiteral("число проходов t=%1 вне пределов libsodium, от %2 до %3")
            .arg(passes)
            .arg(crypto_pwhash_OPSLIMIT_INTERACTIVE)
            .arg(crypto_pwhash_OPSLIMIT_SENSITIVE);
    if (lanes != 1)
        return QStringLiteral("параллельность p=%1, libsodium считает только p=1").arg(lanes);
    return {};
}
}

QString passwordSettingsProblem(const Roles& roles)
{
    QStringList problems;
    const std::pair<const char*, const RoleCredentials*> settings[] = {
        {"TROVEL_WAREHOUSE_PASSWORD_HASH", &roles.warehouse},
        {"TROVEL_SALES_PASSWORD_HASH", &roles.sales},
    };
    // An empty hash is skipped as a valid setting. The origin names the source at fault when it is
    // known, otherwise the variable's name stands in. Both texts go into a single arg call, so a
    // percent sign in the first is not taken for a placeholder.
    for (const auto& [variable, role] : settings)
        if (!role->passwordHash.isEmpty())
            if (const QString problem = hashProblem(role->passwordHash); !problem.isEmpty())
                problems << QStringLiteral("%1: %2")
                                .arg(role->hashOrigin.isEmpty() ? QLatin1String(variable) : role->hashOrigin, problem);
    if (problems.isEmpty())
        return {};
    return QStringLiteral("Настройки паролей не приняты, программа не запущена.\n%1\nХэш пароля печатает команда "
                          "«trovel --hash-password»; пустая настройка закрывает вход этой роли.")
        .arg(problems.join(QLatin1Char('\n')));
}
