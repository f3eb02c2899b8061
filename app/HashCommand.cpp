/*
 * Turns one line of password text into one line of hash, reporting failure by exit code and a
 * message on the error stream. Piped input goes straight to the shared routine; terminal input is
 * first collected here and then replayed through the same routine from a string stream.
 */
#include "HashCommand.h"

#include "EchoOff.h"
#include "PasswordHash.h"

#include <QString>

#include <algorithm>
#include <iostream>
#include <sstream>
#include <string>

#include <unistd.h>

int hashPasswordCommand(std::istream& in, std::ostream& out, std::ostream& err)
{
    std::string line;
    // A last line without a newline still counts; only input that ends before giving a character
    // fails.
    if (!std::getline(in, line) && line.empty()) {
        err << "No password on standard input.\n";
        return 1;
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    const QByteArray hash = PasswordHash::make(QString::fromStdString(line));
    std::fill(line.begin(), line.end(), '\0');
    if (hash.isEmpty()) {
        err << "The password could not be hashed (out of memory).\n";
        return 1;
    }
    out << hash.constData() << '\n';
    return 0;
}

int hashPasswordFromStandardInput()
{
    if (!isatty(STDIN_FILENO))
        return hashPasswordCommand(std::cin, std::cout, std::cerr);
    std::string line;
    {
        const EchoOff echoOff;
        std::cerr << "Password: " << std::flush;
        std::getline(std::cin, line);
        std::cerr << '\n';
    }
    // Enter alone leaves this stream empty, so the call below reports a missing password.
    std::istringstream typed(line);
    std::fill(line.begin(), line.end(), '\0');
    return hashPasswordCommand(typed, std::cout, std::cerr);
}
