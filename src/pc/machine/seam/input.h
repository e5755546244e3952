// Where the program meets its input: every key or mouse test comes through here, so the
// host can tell when the program is waiting for input (an "input point").
#pragma once

namespace machine {

// The program tested for input and found something: it is not waiting.
void input_found();

// The program tested for input and found nothing new. A test that follows another empty
// test with nothing in between (no key read, no output to the screen, no tone, no wait)
// means the program is waiting: the host then presents the picture and waits for an event
// (or, with a script, runs it to the next input). `blocking` is for a read that cannot
// return without a key.
void input_found_nothing(bool blocking);

// The program did something a player can see or hear, or let time pass.
void note_activity();

// Lets the host take its events (window, script timing) without waiting.
void input_pump();

// A file descriptor that brings the program something to read (the shell's terminal), or
// -1: a host that waits for input wakes when it can be read, as for a key.
void set_input_fd(int fd);
int input_fd();

// Power-on: no empty tests counted.
void input_reset();

}  // namespace machine
