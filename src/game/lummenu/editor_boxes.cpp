// The boxes of spare pieces: their counts in the tally (KILLS), the pieces beyond a full
// box, and drawing a piece as the editor does.
#include "lasgraph/figures.h"
#include "lasgraph/graphics.h"
#include "lasgraph/panels.h"
#include "lasgraph/state.h"
#include "lummenu/editor.h"
#include "lummenu/editor_boxes.h"

// Pieces on the board beyond a full box, by box and kind; set up by DOEDITBOARD.
static KILLSTYPE SURPLUS;

uint8_t OPP(uint8_t SIDE) { return SIDE == 1 ? 2 : 1; }

uint8_t OWNERCOLOR(uint8_t OWNER) { return OWNER == 1 ? PLAYER1COLOR : PLAYER2COLOR; }

void DRAWEDITPIECE(uint8_t KIND, int16_t X, int16_t Y, uint8_t ROTATION, uint8_t COLOR,
                   uint8_t OWNER) {
  DRAWFIGURE(KIND, X, Y, ROTATION, COLOR, OWNER);
  EDIT = true;
}

void GIVEBACK(uint8_t KIND, uint8_t OWNER) {
  if (KIND == 0) return;
  const uint8_t SIDE = OPP(OWNER);
  if (SURPLUS[SIDE][KIND] > 0) {
    SURPLUS[SIDE][KIND]--;
    return;
  }
  UPDATEKILLS(KIND, SIDE, false, false);
  EDIT = true;
}

bool TAKEFROMBOX(uint8_t KIND, uint8_t SIDE) {
  if (KIND == 0) return false;
  if (KILLS[SIDE][KIND] == 0) {
    SURPLUS[SIDE][KIND]++;
    return false;
  }
  UPDATEKILLS(KIND, SIDE, true, false);
  EDIT = true;
  if (KILLS[SIDE][KIND] != 0) return false;
  // The bar that clears an emptied row reaches into the top of the row below, where the
  // figure starts on the smaller screens: the rows below are drawn again, on cleared
  // squares (a fill stops at what is left of the old figure).
  for (uint8_t BELOW = uint8_t(KIND + 1); BELOW <= 6; BELOW++) {
    ERASEGRID(BOXCOLUMN(SIDE), BOXROW(BELOW), 0);
    UPDATEKILLS(BELOW, SIDE, false, true);
    EDIT = true;
  }
  return true;
}

void EMPTYSURPLUS() { SURPLUS = {}; }

void EDITBOXESPOWERON() { SURPLUS = {}; }
