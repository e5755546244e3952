// The interrupt vector table and the register record of software interrupts.
#pragma once
#include <cstdint>
#include <functional>

namespace machine {

// The register record of INTR: words, with the byte views of the first four.
struct REGISTERS {
  union { uint16_t AX; struct { uint8_t AL, AH; }; };
  union { uint16_t BX; struct { uint8_t BL, BH; }; };
  union { uint16_t CX; struct { uint8_t CL, CH; }; };
  union { uint16_t DX; struct { uint8_t DL, DH; }; };
  uint16_t BP = 0, SI = 0, DI = 0, DS = 0, ES = 0, FLAGS = 0;
  REGISTERS() : AX(0), BX(0), CX(0), DX(0) {}
};

constexpr uint16_t FCARRY = 0x0001;
constexpr uint16_t FZERO = 0x0040;

struct FarPointer {
  uint16_t segment = 0, offset = 0;
  bool null() const { return segment == 0 && offset == 0; }
};

using InterruptHandler = std::function<void(REGISTERS&)>;

// Points vector n at segment:offset and gives the code that runs there.
// A null address removes the handler.
void set_vector(uint8_t n, FarPointer where, InterruptHandler handler);
FarPointer get_vector(uint8_t n);

// Runs the software interrupt n; a vector without a handler behaves as an IRET.
void call_interrupt(uint8_t n, REGISTERS& regs);

// Installs the machine's own BIOS handlers (video 10h).
void install_bios();

// Power-on: every vector null, no handlers.
void interrupts_reset();

}  // namespace machine
