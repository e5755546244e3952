// Music through the resident FM driver. The driver plays from the timer interrupt; this
// module hands it the file's instruments and music and waits for the status byte.
#include "sbcmf/sbcmf.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "pc/crt/crt.h"
#include "pc/dos/dos.h"
#include "pc/machine/devices/heap.h"
#include "pc/machine/devices/memory.h"
#include "pc/machine/sound/speaker.h"

uint8_t DRIVERINT = 0;

static dos::FILE F;
static FILEDATAP FILEDATA;
static dos::REGISTERS R;
// The status byte must lie in memory the driver can write: our data segment.
static machine::FarPointer MUSICSTATUS;

static machine::FarPointer STATUSBYTE() {
  if (MUSICSTATUS.null()) MUSICSTATUS = machine::DATAVAR(1);
  return MUSICSTATUS;
}

// Read afresh on every test: the driver writes it from the timer interrupt.
static uint8_t MUSICSTATUSNOW() {
  const machine::FarPointer P = STATUSBYTE();
  return std::atomic_ref<uint8_t>(machine::MEM(P.segment, P.offset)).load();
}

static void CALLDRIVER(uint16_t FUNCTION) {
  R.BX = FUNCTION;
  dos::INTR(DRIVERINT, R);
}

static void SETMUSICSTATUSBYTE(machine::FarPointer STATUSBYTE) {
  R = {};
  R.DX = STATUSBYTE.segment;
  R.AX = STATUSBYTE.offset;
  CALLDRIVER(1);
}

static void LOADINSTRUMENTS(uint16_t INSTS, uint16_t SEGINSTS, uint16_t OFSINSTS) {
  R = {};
  R.CX = INSTS;
  R.DX = SEGINSTS;
  R.AX = OFSINSTS;
  CALLDRIVER(2);
}

static void SETMUSICSPEED(uint16_t SPEED) {
  R = {};
  // A speed of 0 cannot be divided by: the timer's slowest rate stands for it.
  R.AX = SPEED == 0 ? 0 : uint16_t(machine::PIT_HZ / SPEED);  // TIMER0_FREQUENCY
  CALLDRIVER(4);
}

static uint16_t PLAYMUSIC(uint16_t SEGMUSIC, uint16_t OFSMUSIC) {
  R = {};
  R.DX = SEGMUSIC;
  R.AX = OFSMUSIC;
  CALLDRIVER(6);
  return R.AX;
}

uint16_t STOPMUSIC() {
  R = {};
  CALLDRIVER(7);
  return R.AX;
}

static uint16_t RESETDRIVER() {
  R = {};
  CALLDRIVER(8);
  return R.AX;
}

uint8_t FINDDRIVERINT() {
  for (int N = 0x80; N <= 0xBF; ++N) {
    const machine::FarPointer VECTOR = dos::GETINTVEC(uint8_t(N));
    if (VECTOR.null()) return 0;  // the first unused vector ends the search
    char SIGNATURE[5];
    for (uint16_t I = 0; I < 5; ++I) SIGNATURE[I] = char(machine::MEM(VECTOR.segment, uint16_t(0x103 + I)));
    if (std::memcmp(SIGNATURE, "FMDRV", 5) == 0) return uint8_t(N);
  }
  return 0;
}

// The buffer holds the header even for a file shorter than it, and no more than one
// record: a longer file is one we cannot read.
static uint16_t BUFFERSIZE(int32_t FILESIZE) {
  const int32_t HEADER = int32_t(offsetof(FILEDATATYPE, MUSICDATA));
  return uint16_t(std::clamp<int32_t>(FILESIZE, HEADER, int32_t(sizeof(FILEDATATYPE))));
}

static int READFILE(int32_t FILESIZE, uint16_t SIZE) {
  if (FILESIZE > int32_t(SIZE)) return 100;  // more than the buffer takes: a read error
  dos::BLOCKREAD(F, &machine::MEM(FILEDATA.segment, FILEDATA.offset), uint16_t(FILESIZE));
  return dos::IORESULT();
}

static void RELEASE(uint16_t SIZE) {
  machine::FREEMEM(FILEDATA, SIZE);
  FILEDATA = {};
  dos::CLOSE(F);
}

uint16_t PLAYCMFFILE(std::string_view FNAME) {
  DRIVERINT = FINDDRIVERINT();
  if (DRIVERINT == 0) return 1;

  dos::ASSIGN(F, FNAME);
  dos::RESET(F, 1);
  if (dos::IORESULT() != 0) return 2;

  const machine::FarPointer STATUS = STATUSBYTE();
  if (machine::MAXAVAIL() < FILEDATASIZE) {
    dos::CLOSE(F);
    dos::IORESULT();
    return 3;
  }
  const int32_t FILESIZE = dos::FILESIZE(F);
  const uint16_t SIZE = BUFFERSIZE(FILESIZE);
  FILEDATA = machine::GETMEM(SIZE);

  if (RESETDRIVER() != 0) {
    if (STOPMUSIC() != 0 || RESETDRIVER() != 0) {
      RELEASE(SIZE);
      dos::IORESULT();
      return 4;
    }
  }

  uint8_t* BUFFER = &machine::MEM(FILEDATA.segment, FILEDATA.offset);
  std::memset(BUFFER, 0, SIZE);
  if (READFILE(FILESIZE, SIZE) != 0) {
    RELEASE(SIZE);
    dos::IORESULT();
    return 5;
  }
  const FILEDATATYPE& HEADER = *reinterpret_cast<const FILEDATATYPE*>(BUFFER);

  SETMUSICSTATUSBYTE(STATUS);
  SETMUSICSPEED(HEADER.CLOCK_TICKS);
  LOADINSTRUMENTS(HEADER.INST_NUM, FILEDATA.segment, uint16_t(FILEDATA.offset + HEADER.INST_BLK));
  if (PLAYMUSIC(FILEDATA.segment, uint16_t(FILEDATA.offset + HEADER.MUSIC_BLK)) != 0) {
    RELEASE(SIZE);
    dos::IORESULT();
    return 6;
  }

  // The key that ends the piece is left for the caller.
  while (MUSICSTATUSNOW() != 0 && !crt::KEYPRESSED()) {
  }

  const bool STOPFAILED = STOPMUSIC() != 0;
  RELEASE(SIZE);
  if (dos::IORESULT() != 0) return 8;
  if (STOPFAILED) return 7;
  return 0;
}

void INITSBCMF() {
  crt::CLRSCR();
  crt::WRITELN("Lumenjoust music player");
  crt::WRITELN("  plays CMF music through the resident FM driver");
  crt::DELAY(500);
  crt::CLRSCR();
  DRIVERINT = FINDDRIVERINT();
}

void SBCMFPOWERON() {
  DRIVERINT = 0;
  F = {};
  FILEDATA = {};
  R = {};
  MUSICSTATUS = {};
}
