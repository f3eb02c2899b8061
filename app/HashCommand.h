#pragma once

#include <iosfwd>

// "trovel --hash-password": reads one password line from the input and writes its hash (PasswordHash) as one line,
// ready for TROVEL_WAREHOUSE_PASSWORD_HASH or TROVEL_SALES_PASSWORD_HASH. Returns the exit code; errors go to err.
// The password itself is never written anywhere.
int hashPasswordCommand(std::istream& in, std::ostream& out, std::ostream& err);

// The same on standard input; when that is a terminal, asks on standard error and does not echo what is typed.
int hashPasswordFromStandardInput();
