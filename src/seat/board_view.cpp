#include "seat/board_view.h"

#include "lasgraph/state.h"
#include "pc/machine/devices/video.h"

namespace seat {

engine::Board game_board() {
  engine::Board b;
  for (int s = 0; s < 64; ++s) {
    const CELLTYPE& cell = PIECEDATA[engine::column(s)][engine::row(s)];
    if (cell.PIECE != 0) b.put(s, cell.PLAYER, cell.PIECE, cell.ROTATION);
  }
  if (CURRENTPLAYER == 2) b.pass_turn();
  return b;
}

// In graphics mode the game shows the board, the editor or the game-over screen; the
// last two have flags of their own. A request to end the game (HALTPROGRAM) stands until
// the next input of the turn loop clears it, so it too means "not waiting for a turn".
// A shown move that takes a king sets GAMEOVER before it is confirmed: within a turn
// being typed, GAMEOVER alone does not end it.
bool board_waits_for(uint8_t player, bool typing) {
  return machine::video().graphics && !EDIT && (!GAMEOVER || typing) && !HALTPROGRAM &&
         CURRENTPLAYER == player;
}

}  // namespace seat
