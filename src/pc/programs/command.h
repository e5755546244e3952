// COMMAND.COM: the command interpreter, which here is the user's own shell ($SHELL, else
// /bin/sh) in a pseudo-terminal of 80 x 25 shown on the text screen. It starts below
// what the screen already shows, takes its keys from the BIOS keyboard buffer and
// returns when the shell ends (the user types exit).
//
// While it runs, the program counts as waiting for input whenever no key is waiting and
// nothing has been written to the terminal for SHELL_QUIET_MS of real time, the last key
// sent included; a script then goes on with its next command. Before the shell has
// written anything at all it is still starting, and that takes up to SHELL_START_MS.
#pragma once
#include <string_view>

namespace programs {

constexpr int SHELL_QUIET_MS = 30;
constexpr int SHELL_START_MS = 1000;

int COMMAND_COM(std::string_view command_line);

}  // namespace programs
