// Interrupt vectors and register calls go straight to the machine's vector table.
#include "pc/dos/dos.h"

namespace dos {

FarPointer GETINTVEC(uint8_t n) { return machine::get_vector(n); }

void INTR(uint8_t n, REGISTERS& regs) { machine::call_interrupt(n, regs); }

}  // namespace dos
