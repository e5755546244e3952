// The Sound Blaster card's hardware, without the resident driver: the card's base address
// by the DSP reset handshake, and the FM chip with a piano voice on all nine channels.
#pragma once
#include <array>
#include <cstdint>

// The card's base address found at start-up, 0 when no card answered.
extern uint16_t SBIOADDR;

// One FM instrument: modulator and carrier bytes of each operator setting (20h, 40h, 60h,
// 80h, E0h bases), then feedback and connection; bytes 11 to 15 unused.
using INSTTYPE = std::array<uint8_t, 16>;

// The card's base address (0x260, 0x250, 0x240, 0x230 or 0x220), or 0 when no card answers.
uint16_t FINDIOADDR();
void INITCARD();

// Channel INSTNUM 1..9: the modulator value to base + its operator, the carrier value 3 on.
void AM_VIB_EG_KSR_MULTIPLE(uint8_t INSTNUM, uint8_t MODULATOR, uint8_t CARRIER);
void KSL_TOTALLEVEL(uint8_t INSTNUM, uint8_t MODULATOR, uint8_t CARRIER);
void ATTACK_DECAY(uint8_t INSTNUM, uint8_t MODULATOR, uint8_t CARRIER);
void SUSTAIN_RELEASE(uint8_t INSTNUM, uint8_t MODULATOR, uint8_t CARRIER);
void WAVESELECT(uint8_t INSTNUM, uint8_t MODULATOR, uint8_t CARRIER);
void FEEDBACK_CONNECT(uint8_t INSTNUM, uint8_t REGDATA);
void LOADINSTRUMENT(uint8_t INST, INSTTYPE INSTDATA);

// The module's start-up: credits, card search, chip set-up, piano on every channel.
void INITSBDRIVE();
// The card's address as at program start.
void SBDRIVEPOWERON();
