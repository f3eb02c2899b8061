/*
 * Sorts the command line by exact string comparison and prints the fixed texts. programRequest()
 * only reads the raw arguments and reports no errors: what it does not recognise becomes Start.
 * refuseLeftOverArguments() later judges what QApplication has not taken.
 */
#include "CommandLine.h"

#include "TrovelVersion.h"

#include <cstring>
#include <ostream>

namespace {
const char* const usage =
    "Использование: trovel [ПАРАМЕТР]\n"
    "Тровель — учёт товаров, продаж и клиентов магазина.\n"
    "\n"
    "  --help             показать эту справку и выйти\n"
    "  --version          показать версию и выйти\n"
    "  --hash-password    прочитать пароль со стандартного ввода и вывести его хеш для настройки\n"
    "                     TROVEL_WAREHOUSE_PASSWORD_HASH или TROVEL_SALES_PASSWORD_HASH\n"
    "  --set-password warehouse|sales\n"
    "                     задать пароль склада или торгового зала: спросить его дважды и записать\n"
    "                     хеш в ~/.config/trovel/trovel.conf\n"
    "\n"
    "База данных магазина: файл из TROVEL_DATABASE, по умолчанию ~/.local/share/trovel/magazin.db;\n"
    "новую создаёт trovel-db init (man trovel-db).\n";

bool is(const char* argument, const char* option) { return std::strcmp(argument, option) == 0; }
}

ProgramRequest programRequest(int argc, char* argv[])
{
    // Help and version are looked for in every position before the other options, and the first
    // one found wins: --set-password sales --help prints the usage and sets nothing.
    for (int i = 1; i < argc; ++i) {
        if (is(argv[i], "--help") || is(argv[i], "-h"))
            return ProgramRequest::Help;
        if (is(argv[i], "--version"))
            return ProgramRequest::Version;
    }
    if (argc == 2 && is(argv[1], "--hash-password"))
        return ProgramRequest::HashPassword;
    // Unlike --hash-password, this option may have company, but it must come first. A missing or
    // wrong role is not judged here.
    if (argc >= 2 && is(argv[1], "--set-password"))
        return ProgramRequest::SetPassword;
    return ProgramRequest::Start;
}

void printUsage(std::ostream& out) { out << usage; }

void printVersion(std::ostream& out) { out << "trovel " << trovelVersion << '\n'; }

int refuseLeftOverArguments(const QStringList& leftOver, std::ostream& err)
{
    // The loop ends at the first argument it may name. With --hash-password and extra left over,
    // it skips the option, calls «extra» a stray argument and returns 2.
    for (const QString& argument : leftOver) {
        if (argument == QLatin1String("--hash-password"))
            continue; // ours, but only alone: what stands beside it is named
        const char* what = argument.startsWith(QLatin1Char('-')) ? "неизвестный параметр" : "лишний аргумент";
        err << "trovel: " << what << " «" << argument.toStdString() << "»\n"
            << "Справка: trovel --help\n";
        return 2;
    }
    return 0;
}
