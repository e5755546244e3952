// Music through the resident FM driver: CMF files played by the driver found through the
// interrupt vectors 80h to BFh.
#pragma once
#include <cstdint>
#include <string_view>

#include "pc/machine/devices/interrupts.h"

// The driver's interrupt number, 0 when none was found.
extern uint8_t DRIVERINT;

constexpr uint16_t FILEDATASIZE = 64000;  // the largest music data the buffer holds

// A little-endian 16-bit field of the file, readable wherever the record lies.
struct WORD16 {
  uint8_t LO, HI;
  operator uint16_t() const { return uint16_t(LO | HI << 8); }
};

// The board module has a DATATYPE too: this one is known by its module's name, as
// SBCMF::DATATYPE.
namespace SBCMF {
using DATATYPE = uint8_t[FILEDATASIZE];
}

// The music buffer: the file's CMF header followed by the music data.
struct FILEDATATYPE {
  char ID[4];
  WORD16 VERSION;
  WORD16 INST_BLK;        // offset of the instrument block in the file
  WORD16 MUSIC_BLK;       // offset of the music block in the file
  WORD16 TICKS_PER_BEAT;
  WORD16 CLOCK_TICKS;     // clock ticks per second: the playing speed
  WORD16 MUSIC_TITLE;
  WORD16 COMPOSER_NAME;
  WORD16 MUSIC_REMARK;
  uint8_t CHANNEL_USED[16];
  WORD16 INST_NUM;        // instruments in the instrument block
  WORD16 BASIC_TEMPO;
  SBCMF::DATATYPE MUSICDATA;
};
static_assert(sizeof(FILEDATATYPE) == 64040);

// The buffer lives in the machine's memory, where the driver can read it.
using FILEDATAP = machine::FarPointer;

uint8_t FINDDRIVERINT();
// Plays the CMF file FNAME to its end or until a key is pressed (the key stays waiting).
// 0 after playing; 1 no driver, 2 no file, 3 no memory, 4 no driver reset, 5 no read,
// 6 the driver did not start, 7 it did not stop, 8 the file did not close.
uint16_t PLAYCMFFILE(std::string_view FNAME);
// Stops the driver's music; 0 when stopped.
uint16_t STOPMUSIC();

// The module's start-up: credits, then a first look for the driver.
void INITSBCMF();
// The player's variables as at program start.
void SBCMFPOWERON();
