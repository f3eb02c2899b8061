#pragma once

#include <iosfwd>
#include <string>

// "trovel --set-password warehouse|sales": reads the role's new password twice, one line each, and writes its hash
// into the user's settings file (PasswordChange). A mismatch or an empty password changes nothing. Returns the exit
// code; messages go to err. The password itself is never written anywhere.
int setPasswordCommand(const std::string& role, std::istream& in, std::ostream& err, bool askOnTerminal);

// The same on standard input and standard error; on a terminal it asks for each line and does not echo it.
int setPasswordFromStandardInput(int argumentCount, char* arguments[]);
