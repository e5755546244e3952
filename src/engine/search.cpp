#include "engine/search.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <limits>
#include <thread>

#include "engine/evaluate.h"
#include "engine/laser.h"

namespace engine {
namespace {

constexpr int QUIET_GRACE = 30, QUIET_END = 130;  // plies without a piece taken: see judge
constexpr int GENTLE_PLIES = 200;  // a gentle level judges as well as the others after this many
constexpr int MAX_PLY = 96;
constexpr int INF = 1000000;
constexpr int QUIESCENCE_PLIES = 4;
constexpr int MAX_THREADS = 64;

// A turn of the engine's own whose shot destroys both kings ends the game with no winner.
// It is scored below every position that is not lost, so that it is played only when every
// other turn loses; it stays above WIN / 2, so it never reads as a lost game.
constexpr int OWN_DRAWN_SHOT = -WIN / 4;

// A turn in 18 bits, for the table: type, from, to, facing, fire; bit 18 says there is one.
uint32_t pack(const Turn& t) {
  return uint32_t(t.type) | uint32_t(t.from) << 2 | uint32_t(t.to) << 8 | uint32_t(t.facing & 7) << 14 |
         uint32_t(t.fire) << 17 | 1u << 18;
}
Turn unpack(uint32_t p) {
  Turn t;
  t.type = uint8_t(p & 3);
  t.from = uint8_t(p >> 2 & 63);
  t.to = uint8_t(p >> 8 & 63);
  t.facing = uint8_t(p >> 14 & 7);
  t.fire = (p >> 17 & 1) != 0;
  return t;
}

// One entry of the table, shared by every search thread without a lock: the data word
// (score, depth, bound, turn) and the key XOR the data. An entry written by two threads at
// once, or half read while another writes it, fails the key check and is no entry at all.
enum Bound : uint8_t { EXACT, LOWER, UPPER };
struct Slot {
  std::atomic<uint64_t> check{0};
  std::atomic<uint64_t> data{0};
};
struct Entry {
  int score = 0, depth = -1, bound = EXACT;
  uint32_t turn = 0;
};
uint64_t entry_data(int score, int depth, int bound, uint32_t turn) {
  return uint64_t(uint32_t(score)) | uint64_t(uint8_t(depth + 1)) << 32 | uint64_t(bound & 3) << 40 |
         uint64_t(turn) << 42;
}
Entry entry_of(uint64_t data) {
  Entry e;
  e.score = int32_t(uint32_t(data));
  e.depth = int(data >> 32 & 255) - 1;
  e.bound = int(data >> 40 & 3);
  e.turn = uint32_t(data >> 42 & 0x7FFFF);
  return e;
}

struct Scored {
  Turn turn;
  int score;
};

// Ordering classes, highest first. Every turn of KILLER and above is searched before the
// quiet ones, which are ordered by their history.
constexpr int KING_SHOT = 1 << 29, GOOD_SHOT = 1 << 28, CAPTURE = 1 << 27, KILLER = 1 << 26;

// Whether `t`, a turn out of the table, can be played on `b`: the table's key check leaves
// a collision of two positions possible, however rarely.
bool playable(const Board& b, const Turn& t) {
  const uint8_t me = b.side;
  switch (t.type) {
    case Turn::SHOT: return !t.fire;
    case Turn::PASS: return !t.fire && b.kings[me] != 0;  // a king can always turn full circle
    case Turn::ROTATE: {
      const uint8_t kind = b.kind[t.from];
      return t.from == t.to && kind != EMPTY && kind != QUEEN && b.owner[t.from] == me &&
             t.facing != b.rotation[t.from] && (reachable_facings(kind, b.rotation[t.from]) >> t.facing & 1);
    }
    case Turn::MOVE: {
      const uint8_t kind = b.kind[t.from];
      if (kind == EMPTY || b.owner[t.from] != me || !legal_destination(b, t.from, t.to)) return false;
      return kind == QUEEN ? t.facing == b.rotation[t.to] : (reachable_facings(kind, b.rotation[t.from]) >> t.facing & 1) != 0;
    }
  }
  return false;
}

int piece_count(const Board& b) { return __builtin_popcountll(b.pieces[1] | b.pieces[2]); }

// What the threads of one search share: the table, the signal to stop, the nodes of all.
struct Shared {
  std::vector<Slot> table;
  uint64_t mask;
  int threads = 1;
  std::atomic<bool> stop_all{false};
  std::atomic<uint64_t> nodes_all{0};
  // The game's positions before the root, and a filter of 4096 bits over them that spares
  // most nodes the look through the list.
  std::vector<uint64_t> history;
  uint64_t history_filter[64] = {};

  explicit Shared(int bits) : table(size_t(1) << bits), mask((uint64_t(1) << bits) - 1) {}

  void clear() {
    for (Slot& s : table) {
      s.check.store(0, std::memory_order_relaxed);
      s.data.store(0, std::memory_order_relaxed);
    }
  }
  bool probe(uint64_t key, Entry& e) const {
    const Slot& s = table[key & mask];
    const uint64_t data = s.data.load(std::memory_order_relaxed);
    if ((s.check.load(std::memory_order_relaxed) ^ data) != key || data == 0) return false;
    e = entry_of(data);
    return true;
  }
  void store(uint64_t key, int score, int depth, int bound, uint32_t turn) {
    Slot& s = table[key & mask];
    const uint64_t data = entry_data(score, depth, bound, turn);
    s.data.store(data, std::memory_order_relaxed);
    s.check.store(key ^ data, std::memory_order_relaxed);
  }
  void set_history(const std::vector<uint64_t>& hashes) {
    history = hashes;
    std::memset(history_filter, 0, sizeof history_filter);
    for (uint64_t h : history) history_filter[h >> 52 & 63] |= uint64_t(1) << (h >> 46 & 63);
  }
  bool in_history(uint64_t h) const {
    if (!(history_filter[h >> 52 & 63] >> (h >> 46 & 63) & 1)) return false;
    return std::find(history.begin(), history.end(), h) != history.end();
  }
};

// One search thread: its own killers, history, turn lists and line; the main one decides.
struct Worker {
  Shared* shared = nullptr;
  Turn killers[MAX_PLY][2];
  int history[3][64][64];
  Scored moves[MAX_PLY][MAX_TURNS * 2];
  Scored quiet_moves[MAX_TURNS * 2];
  TurnList lists[MAX_PLY];
  // The line being searched: the hash and the number of pieces of each position, for
  // repetitions (a position with fewer pieces never comes back).
  uint64_t path[MAX_PLY];
  int counts[MAX_PLY];
  // The principal variation found below each ply (a triangle: pv[ply][ply..pv_len[ply])).
  Turn pv[MAX_PLY][MAX_PLY];
  int pv_len[MAX_PLY];

  uint64_t nodes = 0, node_limit = 0;
  int quiet_plies = 0;  // at the root: plies since a piece was last destroyed or taken
  int root_pieces[3] = {};  // each player's, at the root
  int margin = 0;       // a gentle level's: positions judged up to this much better or worse
  uint64_t seed = 0;
  uint8_t root_side = 1;
  int contempt = 0;
  std::chrono::steady_clock::time_point deadline;
  bool timed = false;
  const std::atomic<bool>* stop = nullptr;
  bool stopped = false;

  void clear() {
    std::memset(killers, 0, sizeof killers);
    std::memset(history, 0, sizeof history);
  }

  // The judgement of a position; at a gentle level shifted by a random amount that is the
  // same every time the position comes up, so that turns near the best one tie with it.
  int judge(const Board& b, int ply) const {
    int value = evaluate(b);
    if (margin) {
      uint64_t z = (b.hash ^ seed) * 0x9E3779B97F4A7C15ULL;
      z ^= z >> 31;
      value += int(z % uint64_t(2 * margin + 1)) - margin;
    }
    // A game in which nothing has been destroyed or taken for long is going nowhere: what
    // either side is ahead counts for less and less, so that the side ahead looks for the
    // line that takes something rather than turning its pieces round.
    // Only a piece the side behind lost in the line counts: one's own shot away does not.
    const int quiet = quiet_plies + ply;
    const uint8_t behind = value > 0 ? opponent(b.side) : b.side;
    if (quiet > QUIET_GRACE && __builtin_popcountll(b.pieces[behind]) == root_pieces[behind])
      value = value * std::max(0, QUIET_END - quiet) / (QUIET_END - QUIET_GRACE);
    return value;
  }

  // The score of a board whose game is over, for its player to move, `ply` plies from the
  // root. Both kings gone: the player who just moved fired the shot. Fired by the side
  // searched for, it is OWN_DRAWN_SHOT for that side; fired by the other, it is the other's
  // escape from a game it would lose, which the searched side takes as a little worse than
  // an even game (the contempt): so it keeps out of reach of such a shot when ahead.
  int final_score(const Board& b, int ply) const {
    const bool mine = b.kings[b.side] != 0, theirs = b.kings[opponent(b.side)] != 0;
    if (mine && !theirs) return WIN - ply;
    if (!mine && theirs) return -(WIN - ply);
    const int for_root = opponent(b.side) == root_side ? OWN_DRAWN_SHOT : -contempt;
    return b.side == root_side ? for_root : -for_root;
  }

  bool out_of_time() {
    if (stopped) return true;
    if ((nodes & 1023) == 0) {
      if (shared->threads > 1) {
        const uint64_t all = shared->nodes_all.fetch_add(1024, std::memory_order_relaxed) + 1024;
        if (shared->stop_all.load(std::memory_order_relaxed) || (node_limit && all >= node_limit)) stopped = true;
      }
      if ((stop && stop->load(std::memory_order_relaxed)) ||
          (timed && std::chrono::steady_clock::now() >= deadline))
        stopped = true;
    }
    if (shared->threads == 1 && node_limit && nodes >= node_limit) stopped = true;
    if (stopped) shared->stop_all.store(true, std::memory_order_relaxed);
    return stopped;
  }

  // Whether `b`, `ply` plies into the line, is a position of the line or of the game
  // before it; it is noted in the line either way.
  bool repeats(const Board& b, int ply) {
    const int count = piece_count(b);
    path[ply] = b.hash;
    counts[ply] = count;
    if (counts[0] != count) return false;  // something was destroyed since the root
    for (int j = ply - 2; j >= 0; j -= 2)
      if (path[j] == b.hash) return true;
    return shared->in_history(b.hash);
  }

  // The ordering score of a shot by `me` on `after`: taking the other king (and not one's
  // own) first, then by the material it wins; shooting one's own king or losing material
  // last.
  static int shot_score(const Board& after, const Shot& s, uint8_t me) {
    const uint8_t other = opponent(me);
    if (s.destroyed & after.kings[me]) return -KILLER;
    if (s.destroyed & after.kings[other]) return KING_SHOT;
    const int gain = value_of(after, s.destroyed, other) - value_of(after, s.destroyed, me);
    return gain > 0 ? GOOD_SHOT + gain : gain - KILLER;
  }

  // A capture: the most valuable victim by the least valuable piece; the king above all.
  static int capture_score(uint8_t victim, uint8_t attacker) {
    return victim == KING ? KING_SHOT + 1 : CAPTURE + VALUE[victim] * 8 - VALUE[attacker] / 8;
  }

  // The turns of `b` but `skip`, each with its ordering score: the quiet turns, and those
  // that end with a shot where the shot changes the board. The turns of KILLER and above
  // come first, `*good` of them, the quiet ones after. A shot is traced again after a turn
  // only when the turn changes a square its beams cross (or the king's own), and once for
  // all the facings of a move whose shot does not reach the moved piece.
  int order(const Board& b, int ply, const Turn& skip, int* good) {
    const uint8_t me = b.side, other = opponent(me);
    const Shot base = trace_shot(b, me);
    const int king = b.firing_king(me);
    const uint64_t sensitive = base.reached | (king >= 0 ? bit(king) : 0);
    const int base_score = base.destroyed ? shot_score(b, base, me) : -KILLER;
    const uint64_t skip_code = skip.code(), killer0 = killers[ply][0].code(), killer1 = killers[ply][1].code();
    Scored* out = moves[ply];
    // The good ones go to `out`, the quiet ones to a buffer of their own (the same for every
    // ply, so it stays in the cache) and after the good ones at the end.
    int front = 0, quiet_count = 0;
    // `code`: the turn's code(), made from what the loops below know.
    auto add = [&](const Turn& t, uint64_t code, int score) {
      if (code == skip_code) return;
      if (score >= KILLER)
        out[front++] = {t, score};
      else
        quiet_moves[quiet_count++] = {t, score};
    };
    Board after = b;  // the board after a turn, put back square by square
    // The turn `t` (a move or a turn in place touching `touched`) ended with Fire, where the
    // shot destroys something. `known`: the shot traced for the last facing holds for this.
    Shot shot;
    int shot_value = 0;
    constexpr uint64_t FIRED = uint64_t(1) << 32;
    auto add_fired = [&](const Turn& t, uint64_t code, uint64_t touched, bool& known) {
      if (!(touched & sensitive)) {
        if (base.destroyed) add(Turn{t.type, t.from, t.to, t.facing, true}, code | FIRED, base_score);
        return;
      }
      if (!known) {
        make_quiet(after, t);
        shot = trace_shot(after, me);
        shot_value = shot.destroyed ? shot_score(after, shot, me) : 0;
        for (uint64_t d = touched; d; d &= d - 1) {
          const int sq = __builtin_ctzll(d);
          after.kind[sq] = b.kind[sq];
          after.owner[sq] = b.owner[sq];
          after.rotation[sq] = b.rotation[sq];
        }
        std::memcpy(after.pieces, b.pieces, sizeof b.pieces);
        std::memcpy(after.kings, b.kings, sizeof b.kings);
        after.hash = b.hash;
        // A king's facing may start the shot; another piece's counts only where a beam reaches it.
        known = t.type == Turn::MOVE && b.kind[t.from] != KING && !(shot.reached & bit(t.to));
      }
      if (shot.destroyed) add(Turn{t.type, t.from, t.to, t.facing, true}, code | FIRED, shot_value);
    };
    auto quiet_score = [&](uint64_t code, int from, int to) {
      return code == killer0 || code == killer1 ? KILLER : history[me][from][to];
    };

    // The turns in the order generate_quiet makes them.
    add(Turn{Turn::SHOT, 0, 0, 0, false}, Turn{Turn::SHOT, 0, 0, 0, false}.code(), base_score);
    bool can_pass = false;
    for (uint64_t p = b.pieces[me]; p; p &= p - 1) {
      const int s = __builtin_ctzll(p);
      const uint8_t kind = b.kind[s], now = b.rotation[s];
      const uint8_t facings = reachable_facings(kind, now);
      if (kind != QUEEN) {
        if (!can_pass && turns_between(kind, next_facing(kind, now), now) >= 0) can_pass = true;
        for (uint8_t f = 0; f < 8; ++f) {
          if (f == now || !(facings >> f & 1)) continue;
          const Turn t{Turn::ROTATE, uint8_t(s), uint8_t(s), f, false};
          const uint64_t code = Turn::ROTATE | uint64_t(s) << 8 | uint64_t(s) << 16 | uint64_t(f) << 24;
          bool known = false;
          add_fired(t, code, bit(s), known);
          add(t, code, quiet_score(code, s, s));
        }
      }
      for (uint64_t d = destinations(b, s); d; d &= d - 1) {
        const int to = __builtin_ctzll(d);
        const int jumped = kind == PAWN ? jumped_square(b, s, to) : -1;
        const bool capture = b.owner[to] == other || jumped >= 0;
        const int capture_value = capture ? capture_score(b.kind[b.owner[to] == other ? to : jumped], kind) : 0;
        const uint64_t touched = bit(s) | bit(to) | (jumped >= 0 ? bit(jumped) : 0);
        const uint64_t move_code = Turn::MOVE | uint64_t(s) << 8 | uint64_t(to) << 16;
        const int history_value = history[me][s][to];
        bool known = false;
        for (uint8_t f = 0; f < 8; ++f) {
          if (kind == QUEEN ? f != 0 : !(facings >> f & 1)) continue;
          const uint8_t facing = kind == QUEEN ? b.rotation[to] : f;
          const Turn t{Turn::MOVE, uint8_t(s), uint8_t(to), facing, false};
          const uint64_t code = move_code | uint64_t(facing) << 24;
          add_fired(t, code, touched, known);
          add(t, code, capture ? capture_value : code == killer0 || code == killer1 ? KILLER : history_value);
        }
      }
    }
    if (can_pass) add(Turn{Turn::PASS, 0, 0, 0, false}, Turn{Turn::PASS, 0, 0, 0, false}.code(), -KILLER);
    std::copy(quiet_moves, quiet_moves + quiet_count, out + front);
    *good = front;
    return front + quiet_count;
  }

  // What the quiescence search looks at: the shot, the king turned to shoot, and captures
  // in the piece's own facing, each also with the shot after it where that destroys.
  int noisy(const Board& b, int ply) {
    const uint8_t me = b.side, other = opponent(me);
    const Shot base = trace_shot(b, me);
    const int king = b.firing_king(me);
    const uint64_t sensitive = base.reached | (king >= 0 ? bit(king) : 0);
    Scored* out = moves[ply];
    int n = 0;
    if (base.destroyed) out[n++] = {Turn{Turn::SHOT, 0, 0, 0, false}, shot_score(b, base, me)};
    if (king >= 0) {
      const uint8_t facings = reachable_facings(KING, b.rotation[king]);
      for (uint8_t f = 1; f <= 4; ++f) {
        if (f == b.rotation[king] || !(facings >> f & 1)) continue;
        Board after = b;
        after.set_rotation(king, f);
        const Shot shot = trace_shot(after, me);
        if (shot.destroyed) out[n++] = {Turn{Turn::ROTATE, uint8_t(king), uint8_t(king), f, true}, shot_score(after, shot, me)};
      }
    }
    for (uint64_t p = b.pieces[me]; p; p &= p - 1) {
      const int from = __builtin_ctzll(p);
      const uint8_t kind = b.kind[from];
      for (uint64_t d = destinations(b, from); d; d &= d - 1) {
        const int to = __builtin_ctzll(d);
        const int jumped = kind == PAWN ? jumped_square(b, from, to) : -1;
        if (b.owner[to] != other && jumped < 0) continue;
        const int victim = jumped >= 0 ? jumped : to;
        const Turn t{Turn::MOVE, uint8_t(from), uint8_t(to), kind == QUEEN ? b.rotation[to] : b.rotation[from], false};
        out[n++] = {t, capture_score(b.kind[victim], kind)};
        if ((bit(from) | bit(to) | (jumped >= 0 ? bit(jumped) : 0)) & sensitive) {
          Board after = b;
          make_quiet(after, t);
          const Shot shot = trace_shot(after, me);
          if (shot.destroyed) out[n++] = {Turn{t.type, t.from, t.to, t.facing, true}, shot_score(after, shot, me)};
        }
      }
    }
    return n;
  }

  // The best of m[i..end) to m[i]: chosen one by one for the first few, which most often
  // end the search of a node; the rest sorted at once when the search gets that far.
  // `begin` is where the range starts.
  static void pick(Scored* m, int begin, int i, int end) {
    constexpr int PICKED = 3;
    if (i - begin == PICKED) {
      std::sort(m + i, m + end, [](const Scored& a, const Scored& b) { return a.score > b.score; });
      return;
    }
    if (i - begin > PICKED) return;
    int best = i;
    for (int j = i + 1; j < end; ++j)
      if (m[j].score > m[best].score) best = j;
    std::swap(m[i], m[best]);
  }

  int quiesce(const Board& b, int alpha, int beta, int ply, int q) {
    pv_len[ply] = ply;
    ++nodes;
    if (out_of_time()) return 0;
    const int stand = judge(b, ply);
    if (stand >= beta || q >= QUIESCENCE_PLIES || ply >= MAX_PLY - 1) return stand;
    alpha = std::max(alpha, stand);
    const int n = noisy(b, ply);
    Scored* m = moves[ply];
    for (int i = 0; i < n; ++i) {
      pick(m, 0, i, n);
      if (m[i].score < CAPTURE) break;  // only what gains
      Board c = b;
      make(c, m[i].turn);
      const int score = c.over() ? -final_score(c, ply + 1) : -quiesce(c, -beta, -alpha, ply + 1, q + 1);
      if (stopped) return 0;
      if (score >= beta) return score;
      alpha = std::max(alpha, score);
    }
    return alpha;
  }

  void extend_line(int ply, const Turn& t, bool child_searched) {
    pv[ply][ply] = t;
    const int end = child_searched ? pv_len[ply + 1] : ply + 1;
    for (int j = ply + 1; j < end; ++j) pv[ply][j] = pv[ply + 1][j];
    pv_len[ply] = end;
  }

  int negamax(const Board& b, int depth, int alpha, int beta, int ply, bool pv_node, bool allow_pass) {
    // A position seen before makes no progress: no side gains by coming back to it. Such a
    // score depends on the line, so it is never stored in the table.
    if (repeats(b, ply)) {
      pv_len[ply] = ply;
      ++nodes;
      out_of_time();
      return 0;
    }
    if (depth <= 0) return quiesce(b, alpha, beta, ply, 0);
    pv_len[ply] = ply;
    ++nodes;
    if (out_of_time()) return 0;
    if (ply >= MAX_PLY - 1) return judge(b, ply);

    Entry e;
    Turn table_turn{Turn::PASS, 63, 63, 7, true};  // none
    bool has_table_turn = false;
    if (shared->probe(b.hash, e) && e.turn) {
      if (!pv_node && e.depth >= depth) {
        if (e.bound == EXACT) return e.score;
        if (e.bound == LOWER && e.score >= beta) return e.score;
        if (e.bound == UPPER && e.score <= alpha) return e.score;
      }
      table_turn = unpack(e.turn);
      has_table_turn = playable(b, table_turn);
      if (!has_table_turn) table_turn = Turn{Turn::PASS, 63, 63, 7, true};
    }

    // A pass is a turn of its own in this game: when even passing keeps the score above
    // beta, the position is good enough without searching it fully.
    if (!pv_node && allow_pass && depth >= 3 && std::abs(beta) < WIN / 2 && judge(b, ply) >= beta) {
      Board c = b;
      c.pass_turn();
      const int score = -negamax(c, depth - 3, -beta, -beta + 1, ply + 1, false, false);
      if (stopped) return 0;
      if (score >= beta) return score;
    }

    const int alpha0 = alpha;
    int best = -INF;
    Turn best_turn{};
    int searched = 0;
    // Searches `t`; true when it ends the node (a cut). `quiet`: a candidate for less depth
    // and for the killers and the history.
    auto visit = [&](const Turn& t, bool quiet) {
      const int i = searched++;
      Board c = b;
      make(c, t);
      int score;
      bool child = true;
      if (c.over()) {
        score = -final_score(c, ply + 1);
        child = false;
      } else if (i == 0) {
        score = -negamax(c, depth - 1, -beta, -alpha, ply + 1, pv_node, true);
      } else {
        int reduction = 0;
        if (depth >= 3 && i >= 3 && quiet) reduction = 1 + (i >= 12) + (depth >= 6 && i >= 40);
        score = -negamax(c, depth - 1 - reduction, -alpha - 1, -alpha, ply + 1, false, true);
        if (score > alpha && reduction) score = -negamax(c, depth - 1, -alpha - 1, -alpha, ply + 1, false, true);
        if (score > alpha && score < beta) score = -negamax(c, depth - 1, -beta, -alpha, ply + 1, true, true);
      }
      if (stopped) return true;
      if (score > best) {
        best = score;
        best_turn = t;
      }
      if (score > alpha) {
        alpha = score;
        if (pv_node) extend_line(ply, t, child);
      }
      if (alpha >= beta) {
        if (quiet) {
          if (killers[ply][0] != t) {
            killers[ply][1] = killers[ply][0];
            killers[ply][0] = t;
          }
          int& h = history[b.side][t.from][t.to];
          h = std::min(h + depth * depth, KILLER - 1);
        }
        return true;
      }
      return false;
    };

    // The table's turn first, before the others are generated: it often ends the node.
    bool cut = has_table_turn && visit(table_turn, false);
    // Near the leaves, away from the principal line and with the king out of the other's
    // sight, late quiet turns are not searched two and three plies from the leaves (one ply
    // from them every turn is: those nodes are cheap, and more of them were measured to buy
    // more than they cost in time); where the position is too far below alpha for a quiet
    // turn to bring it back, only what the quiescence search would look at is.
    bool near_leaves = false, futile = false;
    int late = 0, futile_best = -INF;
    if (!cut && !pv_node && depth <= 3 && std::abs(alpha) < WIN / 2 &&
        !(trace_shot(b, opponent(b.side)).destroyed & b.kings[b.side])) {
      constexpr int LATE[4] = {0, MAX_TURNS * 2, 16, 28};
      constexpr int FUTILITY[4] = {0, 300, 550, 0};
      near_leaves = true;
      late = LATE[depth];
      if (depth <= 2) {
        futile_best = judge(b, ply) + FUTILITY[depth];
        futile = futile_best <= alpha;
      }
    }
    if (!cut && futile) {
      const int n = noisy(b, ply);
      Scored* m = moves[ply];
      for (int i = 0; i < n && !cut; ++i) {
        pick(m, 0, i, n);
        if (m[i].score < CAPTURE) break;
        if (m[i].turn == table_turn) continue;
        cut = visit(m[i].turn, false);
      }
      best = std::max(best, futile_best);  // what the turns left out might have reached
    } else if (!cut) {
      int good = 0;
      const int n = order(b, ply, table_turn, &good);
      Scored* m = moves[ply];
      const int quiet_limit = near_leaves ? good + late : n;
      for (int i = 0; i < n && !cut; ++i) {
        if (i < good) {
          pick(m, 0, i, good);
        } else {
          if (searched > 0 && i >= quiet_limit) break;
          pick(m, good, i, n);
        }
        cut = visit(m[i].turn, m[i].score < KILLER);
      }
    }
    if (stopped) return 0;
    shared->store(b.hash, best, depth, best >= beta ? LOWER : best > alpha0 ? EXACT : UPPER, pack(best_turn));
    return best;
  }

  // The root: the turns of `b` searched to `depth`, the best of the last depth first;
  // `scored` tells whether a turn was searched whole. The best turn and its line go to
  // `result`.
  int root(const Board& b, int depth, Result& result, bool& scored) {
    int alpha = -INF, beta = INF;
    int good = 0;
    const int n = order(b, 0, Turn{Turn::PASS, 63, 63, 7, true}, &good);
    std::vector<Scored> m(moves[0], moves[0] + n);
    for (Scored& s : m)
      if (s.turn == result.best) s.score = std::numeric_limits<int>::max();  // the best turn of the last depth first
    std::stable_sort(m.begin(), m.end(), [](const Scored& a, const Scored& c) { return a.score > c.score; });
    scored = false;
    int best = -INF;
    for (size_t i = 0; i < m.size(); ++i) {
      const Turn t = m[i].turn;
      Board c = b;
      make(c, t);
      ++nodes;
      int score;
      bool child = true;
      if (c.over()) {
        score = -final_score(c, 1);
        child = false;
      } else if (i == 0) {
        score = -negamax(c, depth - 1, -beta, -alpha, 1, true, true);
      } else {
        score = -negamax(c, depth - 1, -alpha - 1, -alpha, 1, false, true);
        if (score > alpha && !stopped) score = -negamax(c, depth - 1, -beta, -alpha, 1, true, true);
      }
      if (stopped) break;
      scored = true;
      if (score > best) {
        best = score;
        extend_line(0, t, child);
        result.best = t;
        result.score = score;
        result.line.assign(pv[0], pv[0] + pv_len[0]);
      }
      alpha = std::max(alpha, score);
    }
    return best;
  }

  // Iterative deepening from `first_depth`; `result` keeps the last depth that finished,
  // or the turns a depth cut short searched whole.
  void iterate(const Board& b, const Limits& limits, int first_depth, Result& result) {
    path[0] = b.hash;
    counts[0] = piece_count(b);
    for (int depth = first_depth; depth <= limits.depth; ++depth) {
      Result trial = result;
      bool scored = false;
      root(b, depth, trial, scored);
      if (stopped && depth > 1) {
        if (scored) {
          result.best = trial.best;
          result.score = trial.score;
          result.line = trial.line;
        }
        break;
      }
      result.best = trial.best;
      result.score = trial.score;
      result.line = trial.line;
      result.depth = depth;
      if (std::abs(result.score) > WIN / 2) break;  // a won or lost game needs no deeper look
      if (stopped) break;
    }
  }

  void prepare(Shared* s, const Board& b, const Limits& limits, const std::atomic<bool>* outside,
               std::chrono::steady_clock::time_point end) {
    shared = s;
    nodes = 0;
    node_limit = limits.nodes;
    timed = limits.seconds > 0;
    deadline = end;
    stop = outside;
    stopped = false;
    // A gentle level's error fades as the game goes on: its random judgement would
    // otherwise keep two gentle players turning pieces round for ever.
    const int played = int(std::min<size_t>(s->history.size(), GENTLE_PLIES));
    margin = limits.margin * (GENTLE_PLIES - played) / GENTLE_PLIES;
    seed = limits.seed;
    contempt = limits.contempt;
    root_side = b.side;
    quiet_plies = limits.quiet_plies;
    for (int p = 1; p <= 2; ++p) root_pieces[p] = __builtin_popcountll(b.pieces[p]);
  }
};

}  // namespace

struct Search::State {
  Shared shared;
  Worker main;
  std::vector<std::unique_ptr<Worker>> helpers;
  uint8_t last_side = 0;  // the side of the last search: draws are scored for it
  // The positions this search was asked about since it was cleared, for a caller that gives
  // no history of its own: the engine's own positions of the game. A position with more
  // pieces than the last one asked about is of another game, and starts them afresh.
  std::vector<uint64_t> asked;
  int last_count = 0;

  explicit State(int bits) : shared(bits) { clear(); }
  void clear() {
    shared.clear();
    main.clear();
    for (auto& h : helpers) h->clear();
    asked.clear();
    last_count = 0;
  }
};

Search::Search(int table_bits) : state_(std::make_unique<State>(table_bits)) {}
Search::~Search() = default;
void Search::clear() { state_->clear(); }

namespace {

// The line as far as each turn is one the game allows.
void keep_legal(const Board& start, std::vector<Turn>& line) {
  Board b = start;
  TurnList turns;
  for (size_t i = 0; i < line.size(); ++i) {
    bool legal = false;
    if (!b.over()) {
      generate_all(b, turns);
      for (int j = 0; j < turns.size && !legal; ++j) legal = turns.turn[j] == line[i];
    }
    if (!legal) {
      line.resize(i);
      return;
    }
    make(b, line[i]);
  }
}

}  // namespace

Result Search::run(const Board& b, const Limits& limits, const std::atomic<bool>* stop) {
  State& s = *state_;
  const auto start = std::chrono::steady_clock::now();
  // The table's scores of a game ended by a shot through both kings are for the side it
  // searched for: another side's search starts afresh.
  if (s.last_side && s.last_side != b.side) s.clear();
  s.last_side = b.side;
  const int threads = std::clamp(limits.threads, 1, MAX_THREADS);
  s.shared.threads = threads;
  s.shared.stop_all.store(false);
  s.shared.nodes_all.store(0);
  if (limits.history.empty()) {
    const int count = piece_count(b);
    if (count > s.last_count) s.asked.clear();
    s.last_count = count;
    s.shared.set_history(s.asked);
    s.asked.push_back(b.hash);
  } else {
    s.shared.set_history(limits.history);
  }
  const auto end = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                               std::chrono::duration<double>(limits.seconds));
  s.main.prepare(&s.shared, b, limits, stop, end);

  Result result;
  TurnList all;
  generate_quiet(b, all);
  result.best = all.turn[0];
  result.line = {result.best};

  // Helpers search the same position over the same table, every other one a depth ahead,
  // until the main thread is done.
  std::vector<std::thread> pool;
  std::vector<Result> helper_results(size_t(threads - 1), result);
  while (int(s.helpers.size()) < threads - 1) {
    s.helpers.push_back(std::make_unique<Worker>());
    s.helpers.back()->clear();
  }
  for (int i = 0; i < threads - 1; ++i) {
    Worker& w = *s.helpers[size_t(i)];
    w.prepare(&s.shared, b, limits, stop, end);
    w.node_limit = 0;  // the nodes of them all count against the main thread's limit
    pool.emplace_back([&w, &b, &limits, &helper_results, i] { w.iterate(b, limits, 1 + (i + 1) % 2, helper_results[size_t(i)]); });
  }
  s.main.iterate(b, limits, 1, result);
  s.shared.stop_all.store(true);
  for (std::thread& t : pool) t.join();

  result.nodes = s.main.nodes;
  for (int i = 0; i < threads - 1; ++i) result.nodes += s.helpers[size_t(i)]->nodes;
  if (result.line.empty() || result.line[0] != result.best) result.line = {result.best};
  keep_legal(b, result.line);
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return result;
}

}  // namespace engine
