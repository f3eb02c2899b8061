#pragma once

#include <QStringList>

#include <iosfwd>

// The program's own command-line options, read before QApplication so that the answers need no display, no window
// and no database. Qt's options (-platform, -style, ...) are left for QApplication; whatever it leaves over is refused.
enum class ProgramRequest {
    Start,        // no option of ours: start the program
    Help,         // --help or -h: print the usage and end
    Version,      // --version: print the version and end
    HashPassword, // --hash-password alone: hash a password from standard input (HashCommand.h)
    SetPassword,  // --set-password ROLE: set a role's password in the user's settings file (SetPasswordCommand.h)
};
ProgramRequest programRequest(int argc, char* argv[]);

// The usage and the version line, as --help and --version print them.
void printUsage(std::ostream& out);
void printVersion(std::ostream& out);

// Refuses what is left of the command line once QApplication took its own options: names the first unknown option
// or argument on err, with the way to the usage, and returns the exit code 2; returns 0 when nothing is left.
int refuseLeftOverArguments(const QStringList& leftOver, std::ostream& err);
