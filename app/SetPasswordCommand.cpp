/*
 * Sets a role's password from two lines of input. The role is checked before anything is read,
 * then the two lines are compared and the password is stored, and the first failure ends the
 * command. The exit code is 2 for wrong usage, 1 for a password refused or not stored, and 0 once
 * it is stored.
 */
#include "SetPasswordCommand.h"

#include "EchoOff.h"
#include "PasswordChange.h"

#include <QString>

#include <algorithm>
#include <iostream>
#include <optional>

#include <unistd.h>

namespace {
const char* const usage = "Укажите роль: --set-password warehouse (склад) или --set-password sales (торговый зал).\n";

// Names match exactly, so "Sales" gives nullopt and the caller prints the usage.
std::optional<UserSettings::Role> roleNamed(const std::string& name)
{
    if (name == "warehouse")
        return UserSettings::Role::Warehouse;
    if (name == "sales")
        return UserSettings::Role::Sales;
    return std::nullopt;
}

// One line of the input; on a terminal the prompt is asked first and the typing is not echoed.
QString readLine(std::istream& in, std::ostream& err, bool askOnTerminal, const char* prompt)
{
    std::string line;
    {
        // Made before the prompt, so that typing which starts at once is already hidden; the inner
        // block ends it before the text is handled.
        const EchoOff echoOff;
        if (askOnTerminal)
            err << prompt << std::flush;
        // At the end of the input the line stays empty and counts as an empty password.
        std::getline(in, line);
        if (askOnTerminal)
            err << '\n';
    }
    // getline removes only the line feed: "abc\r\n" arrives as "abc\r", and the carriage return
    // would become part of the password.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    const QString text = QString::fromStdString(line);
    std::fill(line.begin(), line.end(), '\0');
    return text;
}
}

int setPasswordCommand(const std::string& roleName, std::istream& in, std::ostream& err, bool askOnTerminal)
{
    const std::optional<UserSettings::Role> role = roleNamed(roleName);
    if (!role) {
        err << usage;
        return 2;
    }
    const QString password = readLine(in, err, askOnTerminal, "Новый пароль: ");
    const QString again = readLine(in, err, askOnTerminal, "Повторите пароль: ");
    if (const QString problem = PasswordChange::problemWith(password, again); !problem.isEmpty()) {
        err << problem.toStdString() << " Пароль не изменён.\n";
        return 1;
    }
    if (const QString failed = PasswordChange::store(*role, password); !failed.isEmpty()) {
        err << failed.toStdString() << '\n';
        return 1;
    }
    err << "Хэш нового пароля записан в " << UserSettings::filePath().toStdString() << ".\n";
    // The file is written even when an environment variable overrides it, so the user is told why
    // the new password has no effect yet.
    if (const char* variable = PasswordChange::overridingVariable(*role))
        err << "Переменная окружения " << variable << " задана и действует вместо него, пока её не уберут.\n";
    return 0;
}

int setPasswordFromStandardInput(int argumentCount, char* arguments[])
{
    // The count covers only what follows the option, since main passes argc - 2.
    if (argumentCount != 1) {
        std::cerr << usage;
        return 2;
    }
    return setPasswordCommand(arguments[0], std::cin, std::cerr, isatty(STDIN_FILENO));
}
