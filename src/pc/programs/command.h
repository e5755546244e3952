// COMMAND.COM: the command interpreter, which here is the user's own shell ($SHELL, else
// /bin/sh) in a pseudo-terminal of 80 x 25 shown on the text screen. It starts below
// what the screen already shows, takes its keys from the BIOS keyboard buffer and
// returns when the shell ends (the user types exit).
//
// While it runs, the program counts as waiting for input whenever no key is waiting,
// nothing has been written to the terminal for SHELL_QUIET_MS of real time (the last key
// sent counts too) and none of the shell's processes is running; a script then goes on
// with its next command. A command that keeps running without output gets an input point
// once it has been quiet for SHELL_BUSY_MS.
#pragma once
#include <string_view>

namespace programs {

constexpr int SHELL_QUIET_MS = 30;
constexpr int SHELL_BUSY_MS = 1000;

int COMMAND_COM(std::string_view command_line);

}  // namespace programs
