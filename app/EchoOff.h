#pragma once

#include <termios.h>

// Switches the terminal's echo off for its lifetime when standard input is a terminal, so that a password typed there
// is not shown; nothing otherwise.
class EchoOff {
public:
    EchoOff();
    ~EchoOff();
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    termios saved_{};
    bool active_ = false;
};
