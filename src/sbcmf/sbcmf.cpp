// Music through the resident FM driver. Placeholder: the driver is not looked for yet,
// so nothing plays.
#include "sbcmf/sbcmf.h"

uint16_t PLAYCMFFILE(std::string_view /*FNAME*/) { return 1; }  // no resident driver

uint16_t STOPMUSIC() { return 1; }  // nothing was playing
