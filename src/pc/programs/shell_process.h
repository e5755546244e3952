// The user's shell in a pseudo-terminal of 80 x 25, in a session of its own.
#pragma once
#include <string>

namespace programs {

struct ShellProcess {
  int pid = -1;     // leads the session and its first process group
  int master = -1;  // our side of the pseudo-terminal, non-blocking
  bool reaped = false;
  std::string scratch;  // the directory of the EXIT command
};

// The shell the user chose ($SHELL), else /bin/sh.
std::string user_shell();

// Starts `shell_path` in the current directory with TERM=xterm. It inherits none of this
// program's open files (the window's connection, the audio device) and starts with the
// default signal handling. At the end of its PATH it finds the command EXIT, which ends
// the shell it is typed in as exit does, so that EXIT in capitals works as on DOS. Returns 0, or the DOS error of the start: 2 when the shell
// cannot be run, 8 when no pseudo-terminal or process could be had.
int start_shell(const std::string& shell_path, ShellProcess& shell);

// True once the shell process itself has ended (it is reaped then).
bool shell_has_ended(ShellProcess& shell);

// Ends what is left of the session, as a terminal that closes does: a hang-up, and after
// a moment a kill for whatever stays; then reaps the shell and closes the terminal.
void finish_shell(ShellProcess& shell);

}  // namespace programs
