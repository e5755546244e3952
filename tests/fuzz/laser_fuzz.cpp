// The computer's laser against the game's on any board: 64 bytes, one a square (kind,
// owner and facing byte packed, facings 0 to 7 so that bytes outside 1..4 come up too),
// then the shooting player. Both must destroy the same pieces with as many beams and
// agree on a fallen king; neither may crash or run for ever.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/board.h"
#include "engine/laser.h"
#include "lasgraph/panels.h"
#include "lasgraph/state.h"
#include "lumjoust/beamtable.h"
#include "lumjoust/tracing.h"
#include "pc/graph/graph.h"

// The game's tally and screen size are not part of the beam: the target keeps no tally
// and takes the VGA screen's width.
void UPDATEKILLS(uint8_t, uint8_t, bool, bool) {}
namespace graph {
int GETMAXX() { return 639; }
}  // namespace graph

namespace {

void require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "laser: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 65) return 0;
  engine::Board b;
  for (int s = 0; s < 64; ++s) {
    const uint8_t kind = uint8_t(data[s] % 7);
    if (kind != engine::EMPTY) b.put(s, uint8_t(1 + (data[s] >> 3 & 1)), kind, uint8_t(data[s] >> 4 & 7));
  }
  const uint8_t player = uint8_t(1 + (data[64] & 1));

  engine::Board fired = b;
  const engine::Shot shot = engine::fire(fired, player);

  for (int s = 0; s < 64; ++s)
    PIECEDATA[engine::column(s)][engine::row(s)] = {b.owner[s], b.kind[s], b.rotation[s]};
  CURRENTPLAYER = player;
  GAMEOVER = false;
  BOXSIZE = 47;
  GRIDSTARTX = 128;
  GRIDSTARTY = 20;
  BEAMTABLE table;
  const bool shot_fired = TRACESHOT(table);
  require(shot_fired == (b.firing_king(player) >= 0), "one of them shot without a king");
  if (!shot_fired) return 0;
  require(shot.beams == table.LASERS, "a different number of beams");
  require(shot.destroys_king(b) == GAMEOVER, "they disagree on a fallen king");
  for (int s = 0; s < 64; ++s)
    require(fired.kind[s] == PIECEDATA[engine::column(s)][engine::row(s)].PIECE, "a different piece destroyed");
  return 0;
}
