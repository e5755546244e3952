// The FM chip and the card search. Every FM register write waits 1 ms after the register
// number and 1 ms after the value, the time the chip needs on the slowest machines.
#include "sbdrive/sbdrive.h"

#include "pc/crt/crt.h"
#include "pc/machine/devices/ports.h"

uint16_t SBIOADDR = 0;

// Each entry is the channel's operator offset plus one, which OPERATORPAIR takes off again; entry
// 0 only lets channels count from 1.
static const uint8_t CHANOFFSET[10] = {0, 1, 2, 3, 9, 10, 11, 17, 18, 19};  // [1..9]
static const INSTTYPE PIANO = {0x21, 0x11, 0x4C, 0x00, 0xF1, 0xF2, 0x63, 0x72,
                               0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00};

// Tried in this order, so if two cards answer, the higher address wins.
static const uint16_t BASES[5] = {0x260, 0x250, 0x240, 0x230, 0x220};

static void WRITEFM(uint8_t REG, uint8_t VALUE) {
  machine::port_out(0x388, REG);
  crt::DELAY(1);
  machine::port_out(0x389, VALUE);
  crt::DELAY(1);
}

uint16_t FINDIOADDR() {
  for (uint16_t BASE : BASES) {
    machine::port_out(BASE + 0x6, 1);  // DSP reset
    crt::DELAY(1);
    machine::port_out(BASE + 0x6, 0);
    uint8_t STATUS = 0;
    for (int TRIES = 0; TRIES < 101; ++TRIES) {
      STATUS = machine::port_in(BASE + 0xE);
      if (STATUS > 0x7F) break;  // data ready
    }
    // Bit 7 alone proves little, as an empty port may read FFh: the reset DSP must also deliver
    // AAh. The data port is read only after the status has announced a byte.
    if (STATUS > 0x7F && machine::port_in(BASE + 0xA) == 0xAA) return BASE;
  }
  return 0;
}

void INITCARD() { WRITEFM(0x01, 0); }

// INSTNUM indexes the table directly, so it must be 1 to 9. Channel 4 with BASE 40h gives 40h + 9
// - 1 = 48h for the modulator and 4Bh for the carrier.
static void OPERATORPAIR(uint8_t BASE, uint8_t INSTNUM, uint8_t MODULATOR, uint8_t CARRIER) {
  const uint8_t REG = uint8_t(BASE + CHANOFFSET[INSTNUM] - 1);
  WRITEFM(REG, MODULATOR);
  WRITEFM(uint8_t(REG + 3), CARRIER);
}

void AM_VIB_EG_KSR_MULTIPLE(uint8_t INSTNUM, uint8_t MODULATOR, uint8_t CARRIER) {
  OPERATORPAIR(0x20, INSTNUM, MODULATOR, CARRIER);
}
void KSL_TOTALLEVEL(uint8_t INSTNUM, uint8_t MODULATOR, uint8_t CARRIER) {
  OPERATORPAIR(0x40, INSTNUM, MODULATOR, CARRIER);
}
void ATTACK_DECAY(uint8_t INSTNUM, uint8_t MODULATOR, uint8_t CARRIER) {
  OPERATORPAIR(0x60, INSTNUM, MODULATOR, CARRIER);
}
void SUSTAIN_RELEASE(uint8_t INSTNUM, uint8_t MODULATOR, uint8_t CARRIER) {
  OPERATORPAIR(0x80, INSTNUM, MODULATOR, CARRIER);
}
void WAVESELECT(uint8_t INSTNUM, uint8_t MODULATOR, uint8_t CARRIER) {
  OPERATORPAIR(0xE0, INSTNUM, MODULATOR, CARRIER);
}

// One register per channel, not per operator, so no table is needed: channel 9 writes C8h.
void FEEDBACK_CONNECT(uint8_t INSTNUM, uint8_t REGDATA) { WRITEFM(uint8_t(0xC0 + INSTNUM - 1), REGDATA); }

// Eleven register writes, so about 22 ms of waiting per call and some 200 ms for all nine channels
// at start-up.
void LOADINSTRUMENT(uint8_t INST, INSTTYPE INSTDATA) {
  AM_VIB_EG_KSR_MULTIPLE(INST, INSTDATA[0], INSTDATA[1]);
  KSL_TOTALLEVEL(INST, INSTDATA[2], INSTDATA[3]);
  ATTACK_DECAY(INST, INSTDATA[4], INSTDATA[5]);
  SUSTAIN_RELEASE(INST, INSTDATA[6], INSTDATA[7]);
  WAVESELECT(INST, INSTDATA[8], INSTDATA[9]);
  FEEDBACK_CONNECT(INST, INSTDATA[10]);
}

void INITSBDRIVE() {
  crt::CLRSCR();
  crt::WRITELN("Lumenjoust FM synthesiser set-up");
  crt::WRITELN("  finds the sound card and gives the FM chip its piano voice");
  crt::DELAY(500);
  crt::CLRSCR();
  // The FM writes do not depend on this address: WRITEFM uses the fixed ports 388h and 389h.
  SBIOADDR = FINDIOADDR();
  INITCARD();  // with or without a card: without the chip the writes go nowhere
  for (uint8_t CHANNEL = 1; CHANNEL <= 9; ++CHANNEL) LOADINSTRUMENT(CHANNEL, PIANO);
}

void SBDRIVEPOWERON() { SBIOADDR = 0; }
