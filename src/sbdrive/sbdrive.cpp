// The Sound Blaster card's hardware. Placeholder: the card is not probed yet, so none is
// found and the game runs without music.
#include "sbdrive/sbdrive.h"

uint16_t FINDIOADDR() { return 0; }
