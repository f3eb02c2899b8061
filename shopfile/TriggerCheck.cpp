/*
 * Reads the change trigger of each table from the PostgreSQL catalog and turns every departure
 * from the expected one into a line of text. changeTriggerProblems drives it: changeTrigger
 * fetches one trigger with its function as a JSON object, triggerFaults judges the trigger, and
 * runsTheNotifyFunction judges the function body. Functions are gathered by oid while the tables
 * are walked and reported after them, so one altered function gives one line however many tables
 * use it.
 */
#include "TriggerCheck.h"

#include "DataError.h"
#include "PostgresChangeFeed.h"
#include "Schema.h"
#include "Store.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <optional>
#include <vector>

namespace {
// A text as an SQL string literal, for the tool's own catalog queries that cannot bind parameters.
QString literal(QString text)
{
    // Doubling the quote keeps it inside the literal: it's becomes 'it''s'.
    text.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

// Each row of a query made by the tool itself as one object of its named columns; none when it fails.
std::vector<QJsonObject> recordsOf(const Store& store, const QString& sql)
{
    std::vector<QJsonObject> records;
    try {
        // The server builds the JSON, so columns of different types arrive through one text column
        // and are read back by alias. A failed query yields no records, so changeTrigger finds
        // nothing and the table is reported, not passed over.
        for (const QString& row : store.textRows(QStringLiteral("SELECT row_to_json(r)::text FROM (%1) r").arg(sql)))
            records.push_back(QJsonDocument::fromJson(row.toUtf8()).object());
    } catch (const DataError&) {
        return {};
    }
    return records;
}

// The change trigger of one table as the server holds it: when and how it fires, what it runs with which argument.
std::optional<QJsonObject> changeTrigger(const Store& store, const QString& table)
{
    // Aliases with capitals are quoted because PostgreSQL folds unquoted names to lower case,
    // while the JSON keys are looked up with exact case. tgargs holds each argument followed by a
    // zero byte, so with exactly one argument cutting the last byte leaves its text; with another
    // number `argument` is null. An empty tgattr means that no UPDATE OF columns were listed.
    // current_schema() keeps out tables of the same name in other schemas.
    const auto records = recordsOf(
        store,
        QStringLiteral(
            "SELECT t.tgenabled AS enabled, t.tgtype AS type, cardinality(t.tgattr::int2[]) AS \"updateColumns\", "
            "t.tgqual IS NOT NULL AS \"hasCondition\", t.tgnargs AS arguments, "
            "CASE WHEN t.tgnargs = 1 THEN convert_from(substring(t.tgargs FROM 1 FOR length(t.tgargs) - 1), "
            "getdatabaseencoding()) END AS argument, "
            "t.tgfoid::bigint AS function, p.proname AS \"functionName\", "
            "t.tgfoid::regprocedure::text AS \"functionSignature\", l.lanname AS language, p.prosrc AS body "
            "FROM pg_catalog.pg_trigger t JOIN pg_catalog.pg_class c ON c.oid = t.tgrelid "
            "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace JOIN pg_catalog.pg_proc p ON p.oid = t.tgfoid "
            "JOIN pg_catalog.pg_language l ON l.oid = p.prolang "
            "WHERE n.nspname = current_schema() AND c.relname = %1 AND t.tgname = %2")
            .arg(literal(table), literal(PostgresChangeFeed::triggerName())));
    if (records.size() != 1)
        return std::nullopt;
    return records.front();
}

// What keeps a table's trigger from telling other terminals of each row changed, as the schema tool made it.
QStringList triggerFaults(const QJsonObject& trigger, const QString& keyColumn)
{
    // The bits of pg_trigger.tgtype.
    enum : int { Row = 1, Before = 2, Insert = 4, Delete = 8, Update = 16, Instead = 64 };
    QStringList faults;
    // tgenabled is one letter: O fires in normal sessions, A in normal and replica sessions, R in
    // replica sessions only, and D never. O and A both pass.
    const QString enabled = trigger[QLatin1String("enabled")].toString();
    if (enabled == QLatin1String("R"))
        faults << QStringLiteral("is enabled only for replicas");
    else if (enabled != QLatin1String("O") && enabled != QLatin1String("A"))
        faults << QStringLiteral("is disabled");
    // An AFTER row trigger on all three events has type 1 + 4 + 8 + 16 = 29 and passes each bit
    // test. Type 7 is 1 + 2 + 4: it runs before the change and misses UPDATE and DELETE, which
    // gives two faults.
    const int type = trigger[QLatin1String("type")].toInt();
    if (type & (Before | Instead))
        faults << QStringLiteral("does not run after the change");
    QStringList missedEvents;
    for (const auto& [bit, event] : {std::pair{Insert, "INSERT"}, {Update, "UPDATE"}, {Delete, "DELETE"}})
        if (!(type & bit))
            missedEvents << QLatin1String(event);
    if (!missedEvents.isEmpty())
        faults << QStringLiteral("does not fire on %1").arg(missedEvents.join(QStringLiteral(" or ")));
    if (!(type & Row))
        faults << QStringLiteral("fires once per statement, not for each row");
    if (trigger[QLatin1String("updateColumns")].toInt() > 0)
        faults << QStringLiteral("fires on updates of some columns only");
    if (trigger[QLatin1String("hasCondition")].toBool())
        faults << QStringLiteral("fires only when its WHEN condition holds");
    // Compares the bare name without its schema; the message shows the signature, which carries
    // the argument types as well.
    if (trigger[QLatin1String("functionName")].toString() != PostgresChangeFeed::triggerName())
        faults << QStringLiteral("runs %1 instead of %2()")
                      .arg(trigger[QLatin1String("functionSignature")].toString(), PostgresChangeFeed::triggerName());
    // The count is tested first because `argument` reads as an empty text unless there is exactly
    // one. The message then quotes the wrong argument or, failing that, gives the number of
    // arguments.
    const int arguments = trigger[QLatin1String("arguments")].toInt();
    if (arguments != 1 || trigger[QLatin1String("argument")].toString() != keyColumn)
        faults << QStringLiteral("passes %1 instead of the key column %2")
                      .arg(arguments == 1 ? literal(trigger[QLatin1String("argument")].toString())
                                          : QStringLiteral("%1 arguments").arg(arguments),
                           literal(keyColumn));
    return faults;
}

// Whether the trigger runs the function as the schema tool writes it.
bool runsTheNotifyFunction(const QJsonObject& trigger)
{
    // The body is compared as exact text, so a difference in spacing or in a comment alone already
    // counts as another function.
    return trigger[QLatin1String("language")].toString() == QLatin1String("plpgsql") &&
           trigger[QLatin1String("body")].toString() == PostgresChangeFeed::notifyFunctionBody();
}

// A function of the trigger's name that one or more tables' triggers run: reported once, however many run it.
struct NotifyFunction {
    // The identity of the function: functions of the same name can exist in several schemas, and
    // each has its own oid.
    qint64 oid;
    QString signature;
    bool asWritten;
    QStringList tables;
};
}

QStringList changeTriggerProblems(const Store& store, const QStringList& tables)
{
    QStringList problems;
    std::vector<NotifyFunction> functions;
    const QString name = PostgresChangeFeed::triggerName();
    for (const QString& table : tables) {
        const std::optional<QJsonObject> trigger = changeTrigger(store, table);
        if (!trigger) {
            problems << QStringLiteral("table %1 lacks its trigger %2: other terminals would not see its changes")
                            .arg(table, name);
            continue;
        }
        // Each name in `tables` has to be a table of the schema with a key column, since the key's
        // name is what the trigger must pass.
        for (const QString& fault : triggerFaults(*trigger, schemaTable(table)->key()->name))
            problems << QStringLiteral("table %1: its trigger %2 %3: other terminals would miss its changes")
                            .arg(table, name, fault);
        // A function of another name is already among the trigger's faults, so its body is not
        // compared as well.
        if ((*trigger)[QLatin1String("functionName")].toString() != name)
            continue;
        const qint64 oid = (*trigger)[QLatin1String("function")].toInteger();
        auto function =
            std::find_if(functions.begin(), functions.end(), [&](const NotifyFunction& f) { return f.oid == oid; });
        // The body is judged once, when the first table running the function is met; later tables
        // only add their names. insert returns an iterator to the new element, which stays good
        // even when the vector has moved its storage.
        if (function == functions.end())
            function = functions.insert(functions.end(),
                                        NotifyFunction{oid, (*trigger)[QLatin1String("functionSignature")].toString(),
                                                       runsTheNotifyFunction(*trigger), {}});
        function->tables << table;
    }
    for (const NotifyFunction& function : functions)
        if (!function.asWritten)
            problems << QStringLiteral("function %1 is not the one trovel-db writes: other terminals would not see the "
                                       "changes of %2 %3")
                            .arg(function.signature,
                                 function.tables.size() == 1 ? QStringLiteral("table") : QStringLiteral("tables"),
                                 function.tables.join(QStringLiteral(", ")));
    return problems;
}
