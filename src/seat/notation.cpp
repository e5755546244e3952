/*
 * Puts an engine turn into words, as a short notation or as an upper-case sentence for the player.
 * Both forms look up the moving piece at the turn's starting square, so the board passed in must
 * be the one before the turn is made.
 */
#include "seat/notation.h"

#include <cctype>

namespace seat {
namespace {

int quarter_turns(const engine::Board& b, int from, uint8_t facing) {
  // A queen counts as unturned whatever facing the turn carries, so her move gets neither " rN"
  // nor " FACING".
  if (b.kind[from] == engine::QUEEN) return 0;
  const int n = engine::turns_between(b.kind[from], b.rotation[from], facing);
  // A negative count becomes 0, so callers can test the result as yes or no.
  return n > 0 ? n : 0;
}

std::string upper(std::string s) {
  // toupper is undefined for negative values other than EOF, which a plain char may hold, hence
  // the cast.
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

const char* piece_name(uint8_t kind) {
  static const char* const NAMES[] = {"", "PAWN", "ROOK", "KNIGHT", "BISHOP", "QUEEN", "KING"};
  return kind <= engine::KING ? NAMES[kind] : "";
}

const char* facing_name(uint8_t facing) {
  static const char* const NAMES[] = {"", "UP", "RIGHT", "DOWN", "LEFT"};
  return facing <= 4 ? NAMES[facing] : "";
}

}  // namespace

std::string square_name(int s) { return std::string(1, char('a' + engine::column(s))) + char('0' + engine::row(s)); }

std::string compact(const engine::Turn& t, const engine::Board& b) {
  std::string text;
  switch (t.type) {
    case engine::Turn::SHOT: return "shot";
    case engine::Turn::PASS: return "pass";
    case engine::Turn::ROTATE: text = square_name(t.from); break;
    case engine::Turn::MOVE: text = square_name(t.from) + "-" + square_name(t.to); break;
  }
  // Zero turns add nothing: "b2-b4", not "b2-b4 r0".
  if (const int n = quarter_turns(b, t.from, t.facing)) text += " r" + std::to_string(n);
  return t.fire ? text + " f" : text;
}

std::string hint_sentence(const engine::Turn& t, const engine::Board& b, int pass_square) {
  const std::string fire = t.fire ? ", THEN FIRE" : "";
  const auto piece_on = [&](int s) { return std::string("THE ") + piece_name(b.kind[s]) + " ON " + upper(square_name(s)); };
  switch (t.type) {
    case engine::Turn::SHOT:
      return "HINT: FIRE YOUR LASER";
    case engine::Turn::PASS:
      // A negative square means no piece to name, so the pass reads like a shot.
      if (pass_square < 0) return "HINT: FIRE YOUR LASER";
      return "HINT: TURN " + piece_on(pass_square) + " FULL CIRCLE";
    case engine::Turn::ROTATE:
      return "HINT: TURN " + piece_on(t.from) + " TO FACE " + facing_name(t.facing) + fire;
    case engine::Turn::MOVE:
      return "HINT: " + piece_on(t.from) + " TO " + upper(square_name(t.to)) +
             (quarter_turns(b, t.from, t.facing) ? std::string(" FACING ") + facing_name(t.facing) : "") + fire;
  }
  return "";
}

}  // namespace seat
