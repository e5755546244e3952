// The laser shot: first traced on the board model, then shown.
#include "lumjoust/firelaser.h"

#include "lasgraph/state.h"
#include "lumjoust/beamtable.h"
#include "lumjoust/laserdisplay.h"
#include "lumjoust/tracing.h"
#include "mouselib/mouselib.h"

void FIRELASER() {
  BEAMTABLE TABLE;
  HIDEMOUSEPOINTER();
  // No king, no beam: nothing to show, not even the sound.
  if (TRACESHOT(TABLE)) SHOWLASERS(TABLE);
  FIRE = false;
  SHOWMOUSEPOINTER();
}
