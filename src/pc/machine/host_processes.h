// Host processes that the machine starts for a program (the user's shell behind
// COMMAND.COM). They belong to a session of their own, and whatever way the run ends
// (the program's end, a closed window, the harness's time limit), nothing of that session
// outlives it.
#pragma once
#include <csignal>

namespace machine {

// The session led by process `leader` is running.
void session_started(int leader);
// It has been ended and reaped by the one that started it.
void session_ended();

// Sends `signal` to every process of the session led by `leader`: its process groups,
// the jobs of its shell and their children alike. Returns how many of them are alive
// (have not ended); `signal` 0 only counts them.
int signal_session(int leader, int signal);

// Kills whatever session is running. Safe to call from any thread, and more than once.
void end_sessions();

}  // namespace machine
