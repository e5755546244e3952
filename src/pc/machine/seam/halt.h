// Ending the program: the host writes what it must (snapshots, audio) and the process
// ends with the given status.
#pragma once

namespace machine {

[[noreturn]] void halt(int status);

// Asks for halt(status) from any thread; the program's thread halts at its next input
// point (halt_if_requested). The first request holds.
void request_halt(int status);
void halt_if_requested();
// The status asked for by request_halt, or -1 when none was.
int halt_request();

}  // namespace machine
