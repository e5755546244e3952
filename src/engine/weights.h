// The terms of the computer's evaluation and the weight of each, in hundredths of a pawn
// per unit of the term. The evaluation is the sum of term times weight, so that a tuning
// program can fit the weights to the results of games (tools/tune); the table below is
// what that fit gave (docs/COMPUTER.md, "Tuning").
//
// "Mover" is the player to move, "waiter" the other; a term without either is the mover's
// count less the waiter's.
#pragma once

namespace engine {

enum Term {
  PAWNS, ROOKS, KNIGHTS, BISHOPS, QUEENS,  // material
  SHOT_GAIN_MOVER,   // tenths of a pawn the mover's shot would destroy of the waiter's, less its own
  SHOT_GAIN_WAITER,  // the same for the waiter's shot
  KING_SHOT_MOVER,   // 1 when the mover's shot would take the waiter's king
  KING_SHOT_WAITER,  // 1 when the waiter's shot would take the mover's king
  SELF_SHOT,         // 1 when a player's own shot would take its own king
  REACH,             // squares the laser crosses
  CLOSENESS,         // 7 when the laser passes next to the other's king, less as it passes farther
  COVER,             // own pieces next to the own king
  EXPOSURE,          // squares from which a beam would run straight into the own king
  AIMED,             // own rooks and bishops first in line from the other's king: a mirror to turn the beam onto it
  CROSSING_MOVER,    // squares where the mover's beam crosses an open line to the waiter's king (none when it takes the king)
  CROSSING_WAITER,   // the same for the waiter's beam and the mover's king
  TURN_MOVER,        // aimed pieces of the mover that its beam reaches: one turn of them and the beam takes the king
  TURN_WAITER,       // the same for the waiter
  ADVANCE_MIRRORS,   // rooks and bishops: 7 less the distance to the other's king, summed
  ADVANCE_OTHERS,    // pawns, knights and queens: the same
  TEMPO,             // 1: the move itself
  TERMS
};

constexpr const char* TERM_NAMES[TERMS] = {
    "pawns",           "rooks",          "knights",         "bishops",     "queens",
    "shot_gain_mover", "shot_gain_waiter", "king_shot_mover", "king_shot_waiter", "self_shot",
    "reach",           "closeness",      "cover",           "exposure",    "aimed",
    "crossing_mover",  "crossing_waiter", "turn_mover",     "turn_waiter", "advance_mirrors",
    "advance_others",  "tempo",
};

struct Weights {
  int w[TERMS];
};

// The weights the computer plays with.
constexpr Weights WEIGHTS = {{
    31, 384, 240, 445, 783,   // material
    5, 0,                     // shot gains
    450, -387, -21,           // king shots
    -5, 12, -2, -2, 65,       // reach, closeness, cover, exposure, aimed
    -62, 26, 60, -388,        // crossings, turns
    38, -2, 6,                // advance, tempo
}};

}  // namespace engine
