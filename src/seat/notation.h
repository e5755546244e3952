// Turns in words of ours: the compact notation of the analysis ("b2-b4 r1 f", "b2 r3",
// "shot", "pass") and the hint's sentence for the message strip. Squares are named as the
// engine names them: the column a to h from the left, the row 0 to 7 from the top.
#pragma once
#include <string>

#include "engine/board.h"
#include "engine/turns.h"

namespace seat {

std::string square_name(int s);
// `t` on `b`: the square of the piece, "-" and its destination for a move; " rN" for N
// quarter turns (Rotate) the piece is given; " f" when Fire ends the turn.
std::string compact(const engine::Turn& t, const engine::Board& b);
// The hint in the game's style, e.g. "HINT: THE PAWN ON B1 TO B3, THEN FIRE". `pass_square`:
// the piece a pass turns full circle.
std::string hint_sentence(const engine::Turn& t, const engine::Board& b, int pass_square);

}  // namespace seat
