// Ending the program: the host writes what it must (snapshots, audio) and the process
// ends with the given status.
#pragma once

namespace machine {

[[noreturn]] void halt(int status);

}  // namespace machine
