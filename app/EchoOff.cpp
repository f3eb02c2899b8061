/*
 * Clears the echo flag in a copy of the terminal's settings, and puts the saved ones back on
 * destruction only if that change succeeded.
 */
#include "EchoOff.h"

#include <unistd.h>

EchoOff::EchoOff()
{
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &saved_) != 0)
        return;
    termios silent = saved_;
    silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    active_ = tcsetattr(STDIN_FILENO, TCSANOW, &silent) == 0;
}

EchoOff::~EchoOff()
{
    if (active_)
        tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
}
