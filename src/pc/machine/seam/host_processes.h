// Host processes that the machine starts for a program (the user's shell behind
// COMMAND.COM). They belong to a session of their own, and whatever way the run ends
// (the program's end, a closed window, the harness's time limit), nothing of that session
// outlives it, nor the scratch directory made for it.
#pragma once
#include <csignal>

namespace machine {

// The session led by process `leader` is running; `scratch_dir` (empty for none) holds
// files made for it, all of them named in `scratch_files`, a list ending in nullptr.
void session_started(int leader, const char* scratch_dir = "",
                     const char* const* scratch_files = nullptr);
// It has been ended and reaped by the one that started it.
void session_ended();
// Whether a session is running now.
bool session_running();

// Sends `signal` to every process of the session led by `leader`: its process groups,
// the jobs of its shell and their children alike. Returns how many of them are alive
// (have not ended); `signal` 0 only counts them.
int signal_session(int leader, int signal);

// Whether some process of the session led by `leader` is running or waiting for the disk,
// rather than sleeping (waiting for input, a child, a timer) or stopped.
bool session_busy(int leader);

// Removes the files named and then the directory.
void remove_scratch(const char* dir, const char* const* files);

// Kills whatever session is running and removes its scratch directory. Safe to call
// from any thread, and more than once.
void end_sessions();

}  // namespace machine
